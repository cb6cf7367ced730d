#pragma once

// Address space for bytes the program reads in bulk (a text source whole, a
// hive's pages), taking memory only where it is written. A range that is to
// be filled densely can ask for large pages (2 MiB) first: one fault and one
// clearing for what would be 512 faults of small pages, which on a virtual
// machine cost several times the copy that fills them. Where the system has
// no large pages, or refuses them, small pages serve as before; and once one
// was slow to come, as where the system must first move memory to make one,
// every range of the process takes small pages from then on.

#include <cstddef>

namespace mirabex::files {

class ReservedMemory {
 public:
  static constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

  ReservedMemory() = default;
  // `size` bytes of address space, starting on a large page; empty (Data()
  // null, Error() the errno) where the system cannot give them.
  explicit ReservedMemory(std::size_t size);
  ~ReservedMemory();
  ReservedMemory(ReservedMemory&& other) noexcept;
  ReservedMemory& operator=(ReservedMemory&& other) noexcept;
  ReservedMemory(const ReservedMemory&) = delete;
  ReservedMemory& operator=(const ReservedMemory&) = delete;

  char* Data() const { return base_; }
  std::size_t Size() const { return size_; }
  int Error() const { return error_; }

  // Asks for large pages over the large pages that lie wholly within the
  // range, before any of their bytes is first written, while they come
  // quickly in this process.
  void PreferLargePages(std::size_t offset, std::size_t length);
  // Gives the range its memory now, in one call rather than a fault for
  // each of its pages as it is written.
  void Populate(std::size_t offset, std::size_t length);
  // Both, for a range about to be written whole; how long the large pages
  // took to be given decides whether they are asked for again.
  void PopulateLarge(std::size_t offset, std::size_t length);

 private:
  void AskForLargePages(std::size_t offset, std::size_t length);
  void Release();

  char* base_ = nullptr;
  std::size_t size_ = 0;
  int error_ = 0;
};

}  // namespace mirabex::files
