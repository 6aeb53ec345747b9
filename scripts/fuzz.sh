#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build from its seeds for a bounded time.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# A crash, a sanitizer report, a leak or a timeout fails the run; the
# reproducer is kept in BUILD_DIR/fuzz-runs/TARGET/ and printed in hex.
set -uo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < "$build/fuzz/fuzzers.txt"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  work="$build/fuzz-runs/$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/seeds"
  VUDODU_FUZZ_SEEDS="$work/seeds" "$build/fuzz/$target" >/dev/null || { failed+=("$target (seeds)"); continue; }
  echo "== $target: ${seconds}s"
  if ! (cd "$work" && "../../fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 corpus seeds > log.txt 2>&1); then
    failed+=("$target")
    tail -n 60 "$work/log.txt"
    for reproducer in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -f "$reproducer" ] || continue
      echo "-- reproducer $reproducer:"
      od -A x -t x1z -v "$reproducer" | head -n 64
    done
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$work/log.txt" | tail -n 2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets ran without a finding"
