#!/usr/bin/env bash
# Sets everything up, builds a Release, writes the bundled sample recordings
# and opens them in the main window. Without a display it prints their header
# information and renders the main window into build/main-window.png instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVUDODU_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
samples=build/samples
rm -rf "$samples" && mkdir -p "$samples"
mapfile -t recordings < <(build/release/tools/samplegen/vudodu-samplegen "$samples")
# The Quen/Wend satellite sample fills every group; the window opens on it.
mapfile -t recordings < <(printf '%s\n' "${recordings[@]}" | grep 'quen-wend-satellit'; \
                          printf '%s\n' "${recordings[@]}" | grep -v 'quen-wend-satellit')

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec build/release/src/gui/vudodu "${recordings[@]}"
fi
echo "No display found: the header information as text, and the main window as a picture."
build/release/src/cli/vudodu-cli info "${recordings[@]}"
QT_QPA_PLATFORM=offscreen build/release/src/gui/vudodu-screenshot build/main-window.png "${recordings[@]}" 2>/dev/null
echo "The main window with the first recording: build/main-window.png"
