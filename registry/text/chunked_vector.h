#pragma once

// A vector that grows in chunks of a fixed power of two: what it holds never
// moves, so that it grows without a copy and without holding the old and the
// new room at once, and an element is found with a shift and a mask, where a
// deque divides by its block size on every access.

#include <cstddef>
#include <memory>
#include <vector>

namespace mirabex::registry {

template <typename T, std::size_t kChunkBits = 12>
class ChunkedVector {
 public:
  void push_back(const T& value) {
    if (size_ == chunks_.size() << kChunkBits) chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
    (*this)[size_++] = value;
  }
  T& operator[](std::size_t at) { return chunks_[at >> kChunkBits][at & (kChunk - 1)]; }
  const T& operator[](std::size_t at) const { return chunks_[at >> kChunkBits][at & (kChunk - 1)]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace mirabex::registry
