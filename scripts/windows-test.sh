#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows with mingw-w64 and runs
# every test program under Wine, in a throw-away Wine prefix; the window tests
# run on Qt's offscreen platform. Qt for Windows is unpacked from
# ../shared/qt6-mingw into the build folder (without that archive only core,
# vudodu-cli and their tests are built); libxlsxwriter is built from Debian's
# source (scripts/windows-xlsxwriter.sh). Then it makes the start folder a
# Windows user copies (BUILD_FOLDER/VUDodu, scripts/windows-folder.sh) and
# checks that vudodu.exe starts from a copy of it and takes over a second
# start's file. With the path of a Linux vudodu-cli it also checks that both
# programs print the same for the real captures; with a Linux
# vudodu-screenshot, that both draw the main window at the same size.
#   scripts/windows-test.sh [BUILD_FOLDER [LINUX_CLI [LINUX_SCREENSHOT]]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/windows}
linux_cli=${2:-}
linux_screenshot=${3:-}
jobs=$(nproc)
start=$SECONDS
mkdir -p "$build"
build_path=$(realpath "$build")

qt_archive=${VUDODU_QT_ARCHIVE:-../shared/qt6-mingw/qt6.4.2-mingw-w64-x86_64.tar.xz}
qt=$build_path/qt6-mingw
with_gui=OFF
if [ -f "$qt_archive" ]; then
  with_gui=ON
  if [ ! -f "$qt/.unpacked" ] || [ "$qt_archive" -nt "$qt/.unpacked" ]; then
    rm -rf "$qt"
    tar -xJf "$qt_archive" -C "$build_path"
    # Qt's German texts (Debian's, for the same version) where Qt looks for them.
    mkdir -p "$qt/translations"
    cp /usr/share/qt6/translations/qtbase_de.qm "$qt/translations/"
    touch "$qt/.unpacked"
  fi
else
  echo "windows-test: no Qt for Windows ($qt_archive): the window is not built"
fi
xlsxwriter=$build_path/xlsxwriter
bash scripts/windows-xlsxwriter.sh "$xlsxwriter" "$build_path/xlsxwriter-work"

# -O1: the tests run in moments either way, and the build is much quicker.
# ccache, when the machine has it, keeps what earlier runs compiled.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DVUDODU_WARNINGS_AS_ERRORS=ON \
  -DVUDODU_BUILD_GUI="$with_gui" -DCMAKE_PREFIX_PATH="$qt;$xlsxwriter" -DQT_HOST_PATH=/usr >/dev/null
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
# The test programs find Qt's DLLs and the mingw-w64 runtime they need on the
# Windows search path (Wine's drive Z: is the Linux root).
windows_path() { local path; path=$(realpath "$1"); echo "Z:${path//\//\\}"; }
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")")"
WINEPATH="$WINEPATH;$(windows_path "$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libwinpthread-1.dll)")")"
export WINEPATH
"${german[@]}" wine64 wineboot -i >/dev/null 2>&1
booted=$SECONDS
"${german[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs"
if [ -n "$linux_cli" ]; then
  "${german[@]}" bash scripts/windows-cli-compare.sh "$linux_cli" "$build/src/cli/vudodu-cli.exe"
fi
tested=$SECONDS

if [ "$with_gui" = ON ]; then
  folder=$build_path/VUDodu
  bash scripts/windows-folder.sh "$build" "$qt" "$folder"
  "${german[@]}" bash scripts/windows-start-check.sh "$folder" "$build" "$wine_home/start" "$linux_screenshot"
fi
echo "Windows step: build $((built - start)) s, Wine prefix $((booted - built)) s," \
  "tests under Wine $((tested - booted)) s, start folder $((SECONDS - tested)) s"
