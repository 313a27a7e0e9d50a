#!/usr/bin/env bash
# Fuzz smoke runs: builds the fuzz targets of both programs with clang (libFuzzer, ASan, UBSan)
# in build-fuzz and runs each one for a fixed number of inputs, starting from its seed inputs.
# New inputs go to a scratch directory; the seed directories in the repository stay as they are.
# A crash, a hang (an input taking over 10 s), a leak or a sanitizer report fails the step; the
# input that caused it is kept in build-fuzz/artifacts/. A target's NAME.options file beside
# its sources may give other libFuzzer flags (a slow target runs fewer inputs).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runs=${FUZZ_RUNS:-20000}
build=$root/build-fuzz

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUITE_FUZZ=ON -DSUITE_SANITIZE=ON -DSUITE_TESTS=OFF -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target horoscope_fuzz changes_fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
failed=0
for program in horoscope changes; do
  for seeds in "$root/$program/fuzz/corpus"/*/; do
    name=$(basename "$seeds")
    target=$build/fuzz/${program}_fuzz_$name
    [ -x "$target" ] || { echo "no fuzz target for $program/fuzz/corpus/$name"; failed=1; continue; }
    mkdir -p "$scratch/$program-$name"
    flags=(-runs="$runs" -seed=1 -timeout=10 -max_total_time=60)
    options=$root/$program/fuzz/$name.options
    # shellcheck disable=SC2207
    [ -f "$options" ] && flags+=($(cat "$options"))
    start=$SECONDS
    if "$target" "${flags[@]}" \
        -artifact_prefix="$build/artifacts/${program}_$name-" \
        "$scratch/$program-$name" "$seeds" >"$scratch/$program-$name.log" 2>&1; then
      echo "$program $name: $(grep -o 'Done [0-9]* runs' "$scratch/$program-$name.log" || echo done)" \
        "in $((SECONDS - start)) s"
    else
      echo "$program $name: FAILED"
      tail -n 40 "$scratch/$program-$name.log"
      failed=1
    fi
  done
done
exit $failed
