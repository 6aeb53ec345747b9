#!/usr/bin/env bash
# Cross-builds core, vudodu-cli and the core test programs for 64-bit Windows
# with mingw-w64 and runs them under Wine, in a throw-away Wine prefix. With
# the path of a Linux vudodu-cli it also checks that both programs print the
# same for the real captures.
#   scripts/windows-test.sh [BUILD_FOLDER [LINUX_CLI]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
linux_cli=${2:-}
jobs=$(nproc)
start=$SECONDS

# -O1: the tests run in moments either way, and the build is much quicker.
# ccache, when the machine has it, keeps what earlier runs compiled.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DVUDODU_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j"$jobs"
built=$SECONDS

wine_home=$(mktemp -d)
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$wine_home"
}
trap cleanup EXIT
# The Windows user of the prefix has a German locale, the one the program's
# texts and the tests' expected dates are written for. Wine takes it from
# LC_ALL, and the code page of Linux file names from the locale's character
# set: a machine without a compiled de_DE.UTF-8 would leave that at ASCII, and
# Wine would refuse every file name beyond it. So the locale is compiled
# here, for Wine alone.
localedef -i de_DE -f UTF-8 "$wine_home/de_DE.UTF-8"
german=(env LOCPATH="$wine_home" LC_ALL=de_DE.UTF-8)
export WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export PATH="$PATH:/usr/lib/wine"  # where Debian's wine64 keeps wine64 and wineserver
"${german[@]}" wine64 wineboot -i >/dev/null 2>&1
booted=$SECONDS
"${german[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs"
if [ -n "$linux_cli" ]; then
  "${german[@]}" bash scripts/windows-cli-compare.sh "$linux_cli" "$build/src/cli/vudodu-cli.exe"
fi
echo "Windows step: build $((built - start)) s, Wine prefix $((booted - built)) s," \
  "tests under Wine $((SECONDS - booted)) s"
