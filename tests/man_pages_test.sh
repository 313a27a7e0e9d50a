#!/usr/bin/env bash
# Installs the build to a temporary prefix and renders each installed manual page, as groff
# with every warning turned on and as man shows it: nothing may come out on standard error.
# The installed pages and their sources, read as they stand, give the project's version in
# their footer. Exits 77 (skipped) when groff or man is not installed.
#
#   bash tests/man_pages_test.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
source=$(cd "$3" && pwd)
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "man pages test: $tool is not installed, skipped"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() { echo "man pages test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for program in horoscope changes; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -s "$page" ] || fail "no installed page share/man/man1/$program.1.gz"

  # groff's own warnings, all of them (-ww), without output (-z).
  messages=$(gzip -dc "$page" | groff -man -ww -z 2>&1 >/dev/null) || fail "groff failed on $program.1"
  [ -z "$messages" ] || fail "groff warns on $program.1:"$'\n'"$messages"

  # What a reader sees, to a pipe, in a UTF-8 and a plain ASCII locale; --warnings gives the
  # formatter's warnings as lintian asks for them.
  for locale in C.UTF-8 C; do
    out=$prefix/$program.$locale.txt
    messages=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$out") ||
      fail "man -l failed on $program.1 ($locale)"
    [ -z "$messages" ] || fail "man -l warns on $program.1 ($locale):"$'\n'"$messages"
    grep -q "^NAME" "$out" || fail "man -l of $program.1 shows no NAME section ($locale)"
    grep -q "^ *$program - " "$out" || fail "man -l of $program.1 has no name line ($locale)"
    ! grep -q '@PROJECT_VERSION@' "$out" || fail "$program.1 was installed without its version"
    tail -n 1 "$out" | grep -q "^$program $version " || fail "$program.1 does not end in '$program $version'"
  done
  # The source, as man -l shows it to whoever reads it in the tree.
  tail -n 1 <(MANWIDTH=80 man -l "$source/$program/doc/$program.1" 2>/dev/null) |
    grep -q "^$program $version " || fail "$program/doc/$program.1 does not show '$program $version'"
done
echo "manual pages installed in share/man/man1 render without a warning"
