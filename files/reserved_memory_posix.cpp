#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/mman.h>

#include "files/reserved_memory.h"

namespace mirabex::files {
namespace {

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

}  // namespace

// The mapping is made a large page longer and cut down to start on one, so
// that every large page of the range can be given whole.
ReservedMemory::ReservedMemory(std::size_t size) {
  if (size == 0) return;
  if (size > SIZE_MAX - 2 * kLargePageSize) {
    error_ = ENOMEM;
    return;
  }
  const std::size_t length = RoundUp(size, kLargePageSize);
  void* mapped = ::mmap(nullptr, length + kLargePageSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) {
    error_ = errno;
    return;
  }
  char* const start = static_cast<char*>(mapped);
  char* const aligned = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), kLargePageSize));
  if (aligned != start) ::munmap(start, static_cast<std::size_t>(aligned - start));
  const std::size_t tail = kLargePageSize - static_cast<std::size_t>(aligned - start);
  if (tail != 0) ::munmap(aligned + length, tail);
  base_ = aligned;
  size_ = size;
}

void ReservedMemory::Release() {
  if (base_) ::munmap(base_, RoundUp(size_, kLargePageSize));
  base_ = nullptr;
  size_ = 0;
}

void ReservedMemory::AskForLargePages(std::size_t offset, std::size_t length) {
  if (!base_ || offset >= size_) return;
  const std::size_t begin = RoundUp(offset, kLargePageSize);
  // A range that reaches the end takes the last large page too: the
  // reservation holds it whole.
  const std::size_t end = length >= size_ - offset ? RoundUp(size_, kLargePageSize)
                                                   : (offset + length) / kLargePageSize * kLargePageSize;
  if (end > begin) ::madvise(base_ + begin, end - begin, MADV_HUGEPAGE);
}

void ReservedMemory::Populate(std::size_t offset, std::size_t length) {
  if (!base_ || offset >= size_ || length == 0) return;
  // Where the system cannot, the faults do it as the bytes are written.
  ::madvise(base_ + offset, std::min(length, size_ - offset), MADV_POPULATE_WRITE);
}

}  // namespace mirabex::files
