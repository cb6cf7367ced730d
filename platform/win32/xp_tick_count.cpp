// The thread library of the MinGW-w64 tool chain counts time with
// GetTickCount64, which Windows XP lacks: a program importing it does not
// start there. This stands in for the import: the real call where Windows
// has it, the 32-bit count elsewhere (it wraps after 49.7 days, which at
// worst ends one timed wait early).

#include <windows.h>

namespace {

ULONGLONG WINAPI TickCount64() {
  using TickCount64Function = ULONGLONG(WINAPI*)();
  const HMODULE kernel32 = ::GetModuleHandleA("kernel32.dll");
  // Through the one function type that matches every other.
  const auto found = reinterpret_cast<void (*)()>(kernel32 ? ::GetProcAddress(kernel32, "GetTickCount64") : nullptr);
  if (found) return reinterpret_cast<TickCount64Function>(found)();
  return ::GetTickCount();
}

}  // namespace

// The import's own address slot, so that the linker takes this one and puts
// no GetTickCount64 into the import table.
extern "C" ULONGLONG(WINAPI* const kImportedTickCount64)() __asm__("__imp__GetTickCount64@0");
extern "C" ULONGLONG(WINAPI* const kImportedTickCount64)() = TickCount64;
