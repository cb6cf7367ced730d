// On Windows large pages need a right that users are not given, so small
// pages serve, committed as they are first written.

#include <windows.h>

#include <cerrno>

#include "files/reserved_memory.h"

namespace mirabex::files {

ReservedMemory::ReservedMemory(std::size_t size) {
  if (size == 0) return;
  void* reserved = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!reserved) {
    error_ = ENOMEM;
    return;
  }
  base_ = static_cast<char*>(reserved);
  size_ = size;
}

void ReservedMemory::Release() {
  if (base_) ::VirtualFree(base_, 0, MEM_RELEASE);
  base_ = nullptr;
  size_ = 0;
}

void ReservedMemory::AskForLargePages(std::size_t, std::size_t) {}
void ReservedMemory::Populate(std::size_t, std::size_t) {}

}  // namespace mirabex::files
