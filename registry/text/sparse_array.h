#pragma once

// An array of which few elements are set, in pages made as they are first
// written to: a walk sets elements that lie together, and pays for their
// pages only, where a hash map would take a block of the heap for each.

#include <cstddef>
#include <memory>
#include <vector>

namespace mirabex::registry {

template <typename T, std::size_t kPageBits = 8>
class SparseArray {
 public:
  // Null where no element of its page was written to; otherwise the element,
  // as built by default where it was not written to itself.
  const T* Find(std::size_t at) const {
    const std::size_t page = at >> kPageBits;
    return page < pages_.size() && pages_[page] ? &pages_[page][at & (kPage - 1)] : nullptr;
  }
  T& operator[](std::size_t at) {
    const std::size_t page = at >> kPageBits;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<T[]>(kPage);
    return pages_[page][at & (kPage - 1)];
  }

 private:
  static constexpr std::size_t kPage = std::size_t{1} << kPageBits;

  std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace mirabex::registry
