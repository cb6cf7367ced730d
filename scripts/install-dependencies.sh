#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Mirabex need,
# skipping those already present. Runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkgconf git xz-utils
  qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core fonts-freefont-ttf fonts-wine
  libhivex-dev libcli11-dev nlohmann-json3-dev libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  reglookup wine wine64 wine32:i386 xvfb xauth openbox locales
  g++-mingw-w64-i686-win32 gcc-mingw-w64-i686-win32 binutils-mingw-w64-i686 googletest
  poppler-utils python3-hivex xdotool
  # Disk images: read through The Sleuth Kit, libqcow, libvhdi and libvmdk (whose header needs
  # libbfio's), built for the tests without root.
  libtsk-dev libqcow-dev libvhdi-dev libvmdk-dev libbfio-dev ntfs-3g wimtools gdisk qemu-utils ewf-tools
  dosfstools mtools exfatprogs
  # The Debian package and its checks, the icons, the manual pages, the zip's test.
  dpkg-dev file lintian librsvg2-bin appstream desktop-file-utils mandoc man-db unzip
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
# The Windows build of the command-line tool is tested under 32-bit Wine.
if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
