#!/usr/bin/env bash
# Checks the Windows start folder under Wine, on a virtual X display: a copy
# of it in a folder whose name has a blank and an umlaut starts vudodu.exe
# with the folder's own Qt and Windows platform plugin (nothing of the build
# on the search path), a second start with a sample recording hands the file
# to it and ends, and vudodu-cli.exe of the copy reads the recording. Then
# vudodu-screenshot.exe, put beside the copy's DLLs, draws the main window
# with that recording; with a Linux vudodu-screenshot its picture is compared
# in size with the Linux one drawn on the same display (at most a tenth apart
# in each direction).
# Runs inside the Wine prefix that WINEPREFIX names.
#   scripts/windows-start-check.sh FOLDER BUILD_FOLDER SCRATCH_FOLDER [LINUX_SCREENSHOT]
set -euo pipefail
usage="usage: windows-start-check.sh FOLDER BUILD_FOLDER SCRATCH_FOLDER [LINUX_SCREENSHOT]"
folder=${1:?$usage}
build=${2:?$usage}
scratch=${3:?$usage}
linux_screenshot=${4:-}

copy="$scratch/Programme/KV Info ä"
rm -rf "$scratch/Programme" && mkdir -p "$scratch/Programme"
cp -r "$folder" "$copy"
samples=$scratch/samples
rm -rf "$samples" && mkdir -p "$samples"
wine64 "$build/tools/samplegen/vudodu-samplegen.exe" "$samples" >/dev/null
sample=$samples/quen-wend-satellit.rec

display=:$((100 + $$ % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
first=
stop() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
export DISPLAY=$display
unset WINEPATH QT_QPA_PLATFORM QT_PLUGIN_PATH
sleep 2

wine64 "$copy/vudodu.exe" >/dev/null 2>&1 &
first=$!
# The first program needs a while under Wine before it listens; a second
# start before that would become a first program itself.
sleep 20
kill -0 "$first" 2>/dev/null || { echo "windows-start-check: vudodu.exe did not start from $copy" >&2; exit 1; }
if ! timeout 120 wine64 "$copy/vudodu.exe" "$sample" >/dev/null 2>&1; then
  echo "windows-start-check: a second vudodu.exe did not hand its file over and end" >&2
  exit 1
fi
kill -0 "$first" 2>/dev/null || { echo "windows-start-check: the first vudodu.exe ended" >&2; exit 1; }
echo "vudodu.exe starts from the folder and takes a second start's file"
# Read whole before it is searched: a reader that stops at the first match
# would close the pipe while vudodu-cli.exe still writes, which it reports as
# a failed output.
info=$(wine64 "$copy/vudodu-cli.exe" info "$sample") && grep -q 'Tatort' <<<"$info" ||
  { echo "windows-start-check: vudodu-cli.exe of the folder does not read the sample" >&2; exit 1; }

cp "$build/src/gui/vudodu-screenshot.exe" "$copy/"
picture=$(dirname "$folder")/windows-main-window.png
rm -f "$picture"
timeout 300 wine64 "$copy/vudodu-screenshot.exe" "$picture" "$sample" >/dev/null 2>&1
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }
read -r width height < <(png_size "$picture")
echo "main window under Wine: $width x $height ($picture)"
if [ -n "$linux_screenshot" ]; then
  linux_picture=$scratch/linux-main-window.png
  # On the same virtual display: the offscreen platform would fit the
  # window into its small screen.
  QT_QPA_PLATFORM=xcb "$linux_screenshot" "$linux_picture" "$sample" >/dev/null 2>&1
  read -r linux_width linux_height < <(png_size "$linux_picture")
  echo "main window on Linux: $linux_width x $linux_height"
  if (( width * 10 < linux_width * 9 || width * 10 > linux_width * 11 ||
        height * 10 < linux_height * 9 || height * 10 > linux_height * 11 )); then
    echo "windows-start-check: the Windows main window's size is far from the Linux one's" >&2
    exit 1
  fi
fi
