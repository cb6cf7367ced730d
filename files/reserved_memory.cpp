#include "files/reserved_memory.h"

#include <atomic>
#include <chrono>
#include <utility>

namespace mirabex::files {
namespace {

// About twice what its small pages cost on a slow machine.
constexpr std::chrono::microseconds kDearLargePage{2000};
// A large page costs a tenth of its small pages where the system has one
// free, and several times them where it must first move memory to make one;
// once it had to, it will have to again.
std::atomic<bool> largePagesCheap{true};

}  // namespace

ReservedMemory::ReservedMemory(ReservedMemory&& other) noexcept
    : base_(std::exchange(other.base_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      error_(std::exchange(other.error_, 0)) {}

ReservedMemory& ReservedMemory::operator=(ReservedMemory&& other) noexcept {
  if (this != &other) {
    Release();
    base_ = std::exchange(other.base_, nullptr);
    size_ = std::exchange(other.size_, 0);
    error_ = std::exchange(other.error_, 0);
  }
  return *this;
}

ReservedMemory::~ReservedMemory() { Release(); }

void ReservedMemory::PreferLargePages(std::size_t offset, std::size_t length) {
  if (largePagesCheap.load(std::memory_order_relaxed)) AskForLargePages(offset, length);
}

void ReservedMemory::PopulateLarge(std::size_t offset, std::size_t length) {
  if (!largePagesCheap.load(std::memory_order_relaxed)) {
    Populate(offset, length);
    return;
  }
  AskForLargePages(offset, length);
  const auto began = std::chrono::steady_clock::now();
  Populate(offset, length);
  if (std::chrono::steady_clock::now() - began >= kDearLargePage) {
    largePagesCheap.store(false, std::memory_order_relaxed);
  }
}

}  // namespace mirabex::files
