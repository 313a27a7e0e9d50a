#!/usr/bin/env bash
# Every floor reaches the floors below it only through its library target's include folders;
# an include that climbs with "../" would get round that, so none may.
set -euo pipefail
root=${1:?usage: includes_test.sh SOURCE_DIR}
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' \
          --include='*.cpp' --include='*.h' "$root/common" "$root/horoscope" "$root/changes" || true)
if [ -n "$found" ]; then
  echo "includes that climb out of their folder:"
  echo "$found"
  exit 1
fi
