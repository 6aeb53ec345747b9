#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need; does
# nothing when they are all present. Runs apt-get as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libicu-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  clang-14 libclang-rt-14-dev llvm-14
  qt6-base-dev qt6-translations-l10n fonts-liberation
  fonts-dejavu-core fonts-freefont-ttf
  libreoffice-writer-nogui
  g++-mingw-w64-x86-64-posix wine64 googletest locales
  qt6-base-dev-tools libz-mingw-w64-dev xz-utils xvfb
  libxlsxwriter-dev python3-openpyxl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
