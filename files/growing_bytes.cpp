#include "files/growing_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace mirabex::files {
namespace {

constexpr std::size_t kLeastRoom = std::size_t{64} << 10;

}  // namespace

GrowingBytes::GrowingBytes(std::size_t capacity) { Reserve(capacity); }

// Small room takes small pages: a large one would be mostly empty.
bool GrowingBytes::Reserve(std::size_t capacity) {
  ReservedMemory room(capacity);
  if (capacity != 0 && !room.Data()) return false;
  if (capacity >= ReservedMemory::kLargePageSize) room.PreferLargePages(0, capacity);
  if (size_ != 0) std::memcpy(room.Data(), room_.Data(), size_);
  room_ = std::move(room);
  return true;
}

char* GrowingBytes::Extend(std::size_t count) {
  const std::size_t capacity = room_.Size();
  if (count > capacity - size_) {
    if (count > SIZE_MAX / 2 - size_) return nullptr;
    if (!Reserve(std::max({kLeastRoom, 2 * capacity, size_ + count}))) return nullptr;
  }
  return room_.Data() + size_;
}

bool GrowingBytes::Append(std::string_view bytes) {
  if (bytes.empty()) return true;
  char* const end = Extend(bytes.size());
  if (!end) return false;
  std::memcpy(end, bytes.data(), bytes.size());
  Commit(bytes.size());
  return true;
}

}  // namespace mirabex::files
