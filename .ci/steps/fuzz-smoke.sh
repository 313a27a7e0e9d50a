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

# One fuzz run; its log and its verdict go to the scratch directory.
run_target() {
  local program=$1 name=$2 seeds=$3
  local target=$build/fuzz/${program}_fuzz_$name log=$scratch/$program-$name.log
  local flags=(-runs="$runs" -seed=1 -timeout=10 -max_total_time=60)
  local options=$root/$program/fuzz/$name.options
  # shellcheck disable=SC2207
  [ -f "$options" ] && flags+=($(cat "$options"))
  mkdir -p "$scratch/$program-$name"
  local start=$SECONDS
  if "$target" "${flags[@]}" -artifact_prefix="$build/artifacts/${program}_$name-" \
      "$scratch/$program-$name" "$seeds" >"$log" 2>&1; then
    echo "$program $name: $(grep -o 'Done [0-9]* runs' "$log" || echo done) in $((SECONDS - start)) s" \
      >"$log.verdict"
  else
    echo "$program $name: FAILED" >"$log.verdict"
  fi
}

# The targets run side by side, as many at a time as there are processors.
jobs=$(nproc)
names=()
for program in horoscope changes; do
  for seeds in "$root/$program/fuzz/corpus"/*/; do
    name=$(basename "$seeds")
    [ -x "$build/fuzz/${program}_fuzz_$name" ] || {
      echo "no fuzz target for $program/fuzz/corpus/$name"
      exit 1
    }
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_target "$program" "$name" "$seeds" &
    names+=("$program-$name")
  done
done
wait

failed=0
for n in "${names[@]}"; do
  cat "$scratch/$n.log.verdict"
  if grep -q FAILED "$scratch/$n.log.verdict"; then
    tail -n 40 "$scratch/$n.log"
    failed=1
  fi
done
exit $failed
