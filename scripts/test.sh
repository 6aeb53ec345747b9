#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the unit tests of a normal
# build (gcc, warnings as errors, the benchmarks compiled but not run), the
# unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), the whole program cross-built for
# Windows with its tests run under Wine and its start folder checked, and a
# short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# Rebuilds of an unchanged tree come from the compiler cache when there is one,
# wherever the tree was cloned: paths inside it are hashed relative to it.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
fuzz_seconds=${VUDODU_FUZZ_SECONDS:-10}

# The benchmarks are built here so that they cannot rot; they run apart from
# the suite, on a Release build (README).
echo "== $(date -u +%T) normal build with benchmarks (built, not run)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUDODU_WARNINGS_AS_ERRORS=ON \
  -DVUDODU_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== $(date -u +%T) sanitizer build (ASan + UBSan) with fuzz targets"
cmake -S . -B build/sanitize -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVUDODU_WARNINGS_AS_ERRORS=ON -DVUDODU_SANITIZE=ON -DVUDODU_BUILD_FUZZERS=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"

echo "== $(date -u +%T) Windows build (mingw-w64), run under Wine"
bash scripts/windows-test.sh build/windows build/test/src/cli/vudodu-cli build/test/src/gui/vudodu-screenshot

# A fixed seed makes the suite's fuzzing repeatable: what passed here passes
# on the next machine. Longer campaigns with fresh seeds run apart from it.
echo "== $(date -u +%T) fuzzing, ${fuzz_seconds}s per target"
VUDODU_FUZZ_SEED=${VUDODU_FUZZ_SEED:-1} bash scripts/fuzz.sh build/sanitize "$fuzz_seconds"
echo "== $(date -u +%T) done"
