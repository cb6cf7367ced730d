#!/usr/bin/env bash
# Cross-builds the 32-bit Windows mirabex-cli and checks that it can start on
# Windows XP SP3: it imports only from libraries XP has, and none of the calls
# that came later (the firmware-table call above all, which the program looks
# up when it needs it). Then, under Wine, whose firmware tables are not the
# machine's, asks it for the firmware's key: a clear reason and exit 1.
set -euo pipefail
source_dir=$1

skip() { echo "SKIPPED: $*"; exit 77; }
command -v i686-w64-mingw32-g++-posix >/dev/null || skip "no MinGW-w64 compiler (g++-mingw-w64-i686-posix)"
command -v i686-w64-mingw32-objdump >/dev/null || skip "no MinGW-w64 objdump (binutils-mingw-w64-i686)"
command -v wine >/dev/null || skip "no Wine"
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' || skip "no 32-bit Wine (wine32:i386)"

cd "$source_dir"
cmake --preset windows >/dev/null
cmake --build --preset windows --target mirabex-cli >/dev/null
program=build/windows/cli/mirabex-cli.exe

failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The import table: "DLL Name: X" lines, then one line per imported call.
imports=$(i686-w64-mingw32-objdump -p "$program" | sed -n '/^The Import Tables/,/^The Export Tables\|^PE File Base Relocations/p')
xp_libraries='^(kernel32|advapi32|msvcrt|user32|gdi32|shell32|ole32|oleaut32|comdlg32|comctl32|shlwapi|winspool\.drv)\.dll$'
while read -r library; do
  grep -qiE "$xp_libraries" <<<"$library" || fail "imports from $library, which Windows XP lacks"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$imports")

# Calls of these libraries that Windows Vista or later brought.
later_calls=(
  GetSystemFirmwareTable EnumSystemFirmwareTables GetTickCount64 GetSystemTimePreciseAsFileTime
  InitializeSRWLock AcquireSRWLockExclusive AcquireSRWLockShared ReleaseSRWLockExclusive ReleaseSRWLockShared
  TryAcquireSRWLockExclusive TryAcquireSRWLockShared InitializeConditionVariable SleepConditionVariableCS
  SleepConditionVariableSRW WakeConditionVariable WakeAllConditionVariable InitOnceExecuteOnce
  InitOnceBeginInitialize InitOnceComplete InitializeCriticalSectionEx FlsAlloc FlsFree FlsGetValue FlsSetValue
  CreateSymbolicLinkA CreateSymbolicLinkW GetFinalPathNameByHandleA GetFinalPathNameByHandleW
  GetFileInformationByHandleEx SetFileInformationByHandle CompareStringEx LCMapStringEx GetLocaleInfoEx
  GetUserDefaultLocaleName LocaleNameToLCID QueryFullProcessImageNameA QueryFullProcessImageNameW CancelIoEx
  GetErrorMode GetThreadErrorMode SetThreadErrorMode CreateEventExA CreateEventExW CreateMutexExA CreateMutexExW
  CreateSemaphoreExA CreateSemaphoreExW WaitOnAddress WakeByAddressSingle WakeByAddressAll
  GetCurrentProcessorNumber RegGetValueA RegGetValueW RegDeleteKeyExA RegDeleteKeyExW RegDeleteTreeA
  RegDeleteTreeW RegSetKeyValueA RegSetKeyValueW RegCopyTreeA RegCopyTreeW
)
for call in "${later_calls[@]}"; do
  if grep -qE "^\s+[0-9a-f]+\s+[0-9]+\s+$call\$" <<<"$imports"; then
    fail "imports $call, which Windows XP lacks"
  fi
done
[ "$failed" = 0 ] || exit 1
echo "The Windows build imports nothing Windows XP SP3 lacks."

prefix=$(mktemp -d)
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1

status=0
errors=$(wine "$program" firmware-key 2>&1 >/dev/null | tr -d '\r') || status=$?
echo "$errors"
[ "$status" = 1 ] || { echo "FAILED: firmware-key under Wine ended with $status, not 1"; exit 1; }
[ "$(wc -l <<<"$errors")" = 1 ] || { echo "FAILED: not one line of reason"; exit 1; }
grep -qE '^mirabex-cli firmware-key: .*MSDM table' <<<"$errors" || { echo "FAILED: no reason naming the table"; exit 1; }
echo "Under Wine the Windows build says why there is no firmware key."
