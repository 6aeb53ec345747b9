#!/usr/bin/env bash
# Sets everything up, builds a Release, writes the bundled sample recordings
# and shows them with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVUDODU_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
samples=build/samples
rm -rf "$samples" && mkdir -p "$samples"
mapfile -t recordings < <(build/release/tools/samplegen/vudodu-samplegen "$samples")
build/release/src/cli/vudodu-cli info "${recordings[@]}"
