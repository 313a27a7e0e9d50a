#!/usr/bin/env bash
# The licence is stated alike everywhere: the MIT licence of LICENSE is, word for word, the
# Expat licence of the package's DEP-5 copyright file, which puts every file under it, and
# both programs name it with --version.
#
#   bash tests/licence_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
copyright=$source_dir/packaging/copyright

fail() { echo "licence test: $*"; exit 1; }

# Files: * is under Expat, and the Expat paragraph is there in full.
awk '/^Files: \*$/ { files = 1; next } files && /^License:/ { print; exit }' "$copyright" |
  grep -qx 'License: Expat' || fail "Files: * is not under License: Expat in packaging/copyright"
# The stand-alone Expat paragraph (after an empty line), its lines unindented and "." lines
# made empty.
awk 'body && !/^ / { exit }
     body { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }
     /^License: Expat$/ && blank { body = 1 }
     { blank = ($0 == "") }' "$copyright" >"$build/expat.txt"
# LICENSE from its permission notice on.
sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" >"$build/mit.txt"
[ -s "$build/mit.txt" ] || fail "LICENSE holds no MIT permission notice"
diff -u "$build/mit.txt" "$build/expat.txt" || fail "packaging/copyright's Expat text is not LICENSE's"
grep -q '^Copyright (c) 2026 The Tavrel Programming Group$' "$source_dir/LICENSE" ||
  fail "LICENSE lacks the copyright line"

for program in horoscope changes; do
  "$build/bin/$program" --version | grep -qx 'License MIT (Expat): <https://opensource.org/licenses/MIT>.' ||
    fail "$program --version does not name the MIT licence"
done
echo "licence test: LICENSE, packaging/copyright and --version agree"
