#!/usr/bin/env bash
# Cross-builds the Windows programs and runs the window tests under Wine on
# an X server of their own: the Win32 windows in process, driven by messages.
set -euo pipefail
source "$(dirname "$0")/windows_test_support.sh"
require_mingw
require_wine
command -v xvfb-run >/dev/null || skip "no xvfb-run (xvfb)"
cross_build "$1"
tests=build/windows/tests/windows/win32_window_tests.exe
[ -e "$tests" ] || skip "no window tests: the Windows build found no GoogleTest sources"
new_wine_prefix
# The prefix's first start made a desktop without a display; the tests want
# theirs on the X server.
wineserver -w
xvfb-run -a -s "-screen 0 1024x768x24" wine "$tests" 2>&1 | tr -d '\r'
