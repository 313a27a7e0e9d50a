#!/usr/bin/env bash
# Installs the build to a temporary prefix, or unpacks a Debian package of it into a scratch
# root, and runs both programs from unrelated directories, so they must find their data through
# the installed layout alone. changes runs in a pseudo-terminal driven by the end-to-end
# harness of its tests.
#
#   bash tests/install_test.sh BUILD_DIR               (cmake --install)
#   bash tests/install_test.sh BUILD_DIR --deb FILE    (dpkg -x FILE; the programs in usr/bin)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
root=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$root" "$elsewhere"' EXIT
unset HOROSCOPE_DATA CHANGES_DATA HOROSCOPE_PRINTER CHANGES_PRINTER

fail() { echo "install test: $*"; exit 1; }

if [ "${2:-}" = --deb ]; then
  dpkg -x "$3" "$root"
  prefix=$root/usr
else
  prefix=$root
  cmake --install "$build" --prefix "$prefix" >/dev/null
fi

# The data files, where the programs look for them beside their bin/.
for f in JUDGES.DAT SEEK1.DAT SEEK2.DAT INSTRUCT.DAT GLOSS.DAT; do
  [ -s "$prefix/share/changes/$f" ] || fail "missing installed data file share/changes/$f"
done
for animal in Rat Ox Tiger Hare Dragon Snake Horse Sheep Monkey Cock Dog Pig; do
  for f in "$animal.SGN" "m$animal.CHT" "f$animal.CHT"; do
    [ -s "$prefix/share/horoscope/$f" ] || fail "missing installed data file share/horoscope/$f"
  done
done
[ -s "$prefix/share/horoscope/SIGNS/KEY.CHT" ] || fail "missing share/horoscope/SIGNS/KEY.CHT"

# The shell completions, where bash-completion, fish and zsh read them: zsh's vendor folder in
# the system's /usr (the package), its site folder under another prefix.
zsh_dir=site-functions
[ "${2:-}" = --deb ] && zsh_dir=vendor-completions
for program in horoscope changes; do
  for f in "bash-completion/completions/$program" "fish/vendor_completions.d/$program.fish" \
    "zsh/$zsh_dir/_$program"; do
    [ -s "$prefix/share/$f" ] || fail "missing the shell completion share/$f"
  done
  bash --norc --noprofile -c 'source "$0" && complete -p "$1"' \
    "$prefix/share/bash-completion/completions/$program" "$program" >/dev/null ||
    fail "the installed bash completion of $program does not load"
done

# horoscope: the quick flow from a directory of its own, with the printed horoscope filed
# there (it closes with the chart key), and again from the root directory.
cd "$elsewhere"
status=0
printf 'Ann\nf\n20/7/70\n0815\nkkkkkk' |
  "$prefix/bin/horoscope" --print printout.txt >out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat out.txt; fail "horoscope exited with $status"; }
grep -q 'Date of birth in days past 1 Jan 1900 is 25769' out.txt || fail "horoscope: no day number"
if grep -q 'Unable to' out.txt; then
  grep 'Unable to' out.txt
  fail "horoscope did not find its data"
fi
[ -s printout.txt ] || fail "horoscope wrote no printout"
status=0
(cd / && printf 'Bob\nm\n1/1/02\n0\nkkkkkk' | "$prefix/bin/horoscope" >"$elsewhere/root.txt" 2>&1) ||
  status=$?
[ "$status" -eq 0 ] || { cat root.txt; fail "horoscope from / exited with $status"; }
! grep -q 'Unable to' root.txt || fail "horoscope from / did not find its data"

# changes: its options, then a run in a pseudo-terminal.
"$prefix/bin/changes" --version | grep -q '^changes ' || fail "changes --version failed"
/usr/bin/python3 -c 'import pyte' 2>/dev/null || fail "needs /usr/bin/python3 with python3-pyte"
/usr/bin/python3 "$source_dir/common/testing/tty_harness.py" \
  "$source_dir/tests/changes_installed.txt" --binary "$prefix/bin/changes" ||
  fail "changes in a terminal"
echo "installed programs run from $elsewhere and /"
