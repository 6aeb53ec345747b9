#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build from its seeds for a bounded time.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# Targets run two at a time (VUDODU_FUZZ_JOBS sets how many). VUDODU_FUZZ_SEED
# fixes libFuzzer's random seed so a run can be repeated; without it every run
# explores differently. A crash, a sanitizer report, a leak or a timeout fails
# the run; the log and the reproducer stay in BUILD_DIR/fuzz-runs/TARGET/ and
# are printed.
set -uo pipefail
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-20}
shift $(( $# >= 2 ? 2 : 1 ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < "$build/fuzz/fuzzers.txt"
jobs=${VUDODU_FUZZ_JOBS:-2}
seed_option=()
[ -z "${VUDODU_FUZZ_SEED:-}" ] || seed_option=(-seed="$VUDODU_FUZZ_SEED")
build=$(cd "$build" && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The resident memory a target may use. The scanner must keep any stream
# within 64 MB; a small quarantine keeps AddressSanitizer's hold on freed
# buffers from counting against it.
rss_limit() { case $1 in fuzz-ts-scan) echo 64 ;; *) echo 2048 ;; esac; }
asan_extra() { case $1 in fuzz-ts-scan) echo ":quarantine_size_mb=4" ;; esac; }

# Runs one target; its result is the file "result" in its folder.
run_target() {
  local target=$1 work="$build/fuzz-runs/$1"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/seeds"
  if ! VUDODU_FUZZ_SEEDS="$work/seeds" "$build/fuzz/$target" >/dev/null 2>"$work/log.txt"; then
    echo "seeds failed" > "$work/result"
    return
  fi
  if (cd "$work" && ASAN_OPTIONS="$ASAN_OPTIONS$(asan_extra "$target")" "$build/fuzz/$target" \
        -max_total_time="$seconds" "${seed_option[@]}" -timeout=10 -rss_limit_mb="$(rss_limit "$target")" \
        -print_final_stats=1 corpus seeds > log.txt 2>&1); then
    echo ok > "$work/result"
  else
    echo failed > "$work/result"
  fi
}

running=0
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  echo "== $target: ${seconds}s"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=()
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  work="$build/fuzz-runs/$target"
  if [ "$(cat "$work/result" 2>/dev/null)" = ok ]; then
    echo "$target: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" | awk '{print $2}') runs, no finding"
    continue
  fi
  failed+=("$target")
  echo "-- $target: $(cat "$work/result" 2>/dev/null || echo 'no result')"
  tail -n 60 "$work/log.txt"
  for reproducer in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -f "$reproducer" ] || continue
    echo "-- reproducer $reproducer:"
    od -A x -t x1z -v "$reproducer" | head -n 64
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: ${#targets[@]} targets ran without a finding"
