#!/usr/bin/env bash
# Builds libxlsxwriter for 64-bit Windows with mingw-w64, as a static library
# with Debian's libz-mingw-w64-dev, from Debian's own source package (the
# version the Linux build links). Does nothing when PREFIX already holds it.
#   scripts/windows-xlsxwriter.sh PREFIX WORK_FOLDER
# The source comes through apt with a deb-src list of its own in WORK_FOLDER,
# made from the machine's package sources; the machine's apt setup stays as
# it is.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(realpath -m "${1:?usage: windows-xlsxwriter.sh PREFIX WORK_FOLDER}")
work=$(realpath -m "${2:?usage: windows-xlsxwriter.sh PREFIX WORK_FOLDER}")
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
[ -f "$prefix/lib/libxlsxwriter.a" ] && [ -f "$prefix/include/xlsxwriter.h" ] && exit 0

apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$work/download"
# Every "deb" source of the machine, once more as "deb-src".
: >"$apt_dir/sources.list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
fi
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
done
for list in /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root" -qq)

cd "$work/download"
if ! ls libxlsxwriter_*.orig.tar.* >/dev/null 2>&1; then
  apt-get "${apt_options[@]}" update
  apt-get "${apt_options[@]}" source --download-only libxlsxwriter
fi
rm -rf "$work/source" && mkdir -p "$work/source"
tar -xf libxlsxwriter_*.orig.tar.* -C "$work/source" --strip-components=1 \
  --exclude='*/test' --exclude='*/docs' --exclude='*/examples' --exclude='*/cocoapods'
cd "$work/source"
# With MinGW the library opens files through the C runtime's fopen, which
# takes file names in the ANSI code page: a workbook in a folder such as
# "Aufnahmen für Oma" could not be written. Its Windows branches take UTF-8
# names as UTF-16 (_wfopen, and minizip's Win32 file functions, which its
# build compiles only for MSVC); mingw-w64 has everything they need.
sed -i '/^#ifdef __MINGW32__$/,/^#endif$/d' src/packager.c src/utility.c
perl -0pi -e 's/if\(MSVC\)(\s*list\(APPEND LXW_SOURCES third_party\/minizip\/iowin32\.c\))/if(WIN32)$1/' CMakeLists.txt
grep -q '__MINGW32__' src/packager.c src/utility.c && { echo "libxlsxwriter: the MinGW branches were not removed" >&2; exit 1; }
grep -B1 'iowin32.c' CMakeLists.txt | grep -q 'if(WIN32)' || { echo "libxlsxwriter: iowin32.c is not built" >&2; exit 1; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a >/dev/null
cmake --build "$work/build" -j"$(nproc)" >/dev/null
cmake --install "$work/build" >/dev/null
echo "libxlsxwriter for Windows installed in $prefix"
