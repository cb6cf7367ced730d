#!/usr/bin/env bash
# Runs the file tests of the Windows build under Wine: the file replacement
# when the system fails a write, a flush or a move.
set -euo pipefail
source "$(dirname "$0")/windows_test_support.sh"
require_mingw
require_wine
use_windows_build "$1"
tests=build/windows/tests/windows/win32_file_tests.exe
[ -e "$tests" ] || skip "no file tests: the Windows build found no GoogleTest sources"
new_wine_prefix
wine "$tests" 2>&1 | tr -d '\r'
