#!/usr/bin/env bash
# Cross-builds the 32-bit Windows mirabex-cli and runs it under Wine on Wine's
# own live registry, through the Win32 calls: the report must come out of the
# 64-bit view although the program is a 32-bit one.
set -euo pipefail
source_dir=$1

skip() { echo "SKIPPED: $*"; exit 77; }
command -v i686-w64-mingw32-g++-posix >/dev/null || skip "no MinGW-w64 compiler (g++-mingw-w64-i686-posix)"
command -v wine >/dev/null || skip "no Wine"
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' || skip "no 32-bit Wine (wine32:i386)"

cd "$source_dir"
cmake --preset windows >/dev/null
cmake --build --preset windows --target mirabex-cli >/dev/null

prefix=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1
version='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
wine reg add "$version" /v RegisteredOwner /d sixtyfour /reg:64 /f >/dev/null 2>&1
wine reg add "$version" /v RegisteredOwner /d thirtytwo /reg:32 /f >/dev/null 2>&1

report=$(wine build/windows/cli/mirabex-cli.exe report --json 2>/dev/null | tr -d '\r')
echo "$report"
expect() {
  grep -qF -- "$1" <<<"$report" || { echo "FAILED: the report lacks $1"; exit 1; }
}
expect '"source": "live registry"'
expect '"Windows Version:": "Microsoft Windows 7"'
expect '"Service Pack:": "Service Pack 1"'
expect '"Product ID:": "12345-oem-0000001-54321"'
expect '"Owner:": "sixtyfour"'
expect '"Product Key:": "BBBBB-BBBBB-BBBBB-BBBBB-BBBBB"'
echo "The Windows build read the live registry's 64-bit view."
