#pragma once

// A hive file read into pages of our own, each the first time a part of it
// is asked for, with pread. A mapping of the file would cost no copy, but a
// file that another program cuts short while it is mapped ends the program
// with SIGBUS, and a walk of a subtree through a mapping's small pages was
// found slower than the copy into large pages; read this way, it only stops
// giving bytes, and says it changed. Pages never asked for are never read
// and cost no memory; where the reading runs densely through a part of the
// file, as a walk of a subtree does, the rest of a large page's worth and
// the one beside it are read in one go each, the latter into a large page,
// while a scattered reading still costs only its pages. Nothing is shared
// between two of them, so that several sources can be read on several
// threads. The bytes may also come from elsewhere than a file of their own,
// such as a file inside a disk image, through a read function.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/reserved_memory.h"

namespace mirabex::registry {

class HiveFile {
 public:
  // Empty when the file cannot be read (or is empty); Error then holds the
  // errno of the failure (0 for an empty file).
  explicit HiveFile(const std::filesystem::path& file);
  // A hive recovered in memory from a file and its transaction logs: all of
  // it present, and no file read again.
  explicit HiveFile(std::string recovered);
  // Reads `length` bytes at `offset` into `into`, all of them or false.
  using ReadFunction = std::function<bool(std::uint64_t offset, std::size_t length, char* into)>;
  // The `size` bytes that `read` gives, which never change.
  HiveFile(std::uint64_t size, ReadFunction read);
  ~HiveFile();
  HiveFile(const HiveFile&) = delete;
  HiveFile& operator=(const HiveFile&) = delete;

  // All of the file's bytes as it was opened; only those that Load made
  // present may be read.
  std::string_view Bytes() const { return {base_, size_}; }
  int Error() const { return error_; }

  // Makes the `length` bytes at `offset` present. False when they lie outside
  // the file as it was opened, and, from then on for good, once the file no
  // longer is as it was opened: cut short, grown or written over.
  bool Load(std::uint64_t offset, std::uint64_t length);
  // Whether Load made the `length` bytes at `offset` present, whatever
  // happened to the file since: they stay as they were read.
  bool Present(std::uint64_t offset, std::uint64_t length) const;
  // Where the present bytes around `length` bytes at `offset`, which Load
  // made present, begin and end.
  std::pair<std::uint64_t, std::uint64_t> PresentAround(std::uint64_t offset, std::uint64_t length) const;

  // The `length` bytes at `offset`, read for one look and not kept; nothing
  // where Load would give false. The view lasts until the next Peek.
  std::optional<std::string_view> Peek(std::uint64_t offset, std::size_t length);

  // Whether the file was seen to change while it was read.
  bool Changed() const { return changed_; }

 private:
  // The pages from `first` up to `end` that hold `length` bytes at
  // `offset`; none where the bytes lie outside the file.
  struct PageSpan {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  std::optional<PageSpan> PagesHolding(std::uint64_t offset, std::uint64_t length) const;
  bool LoadPages(std::size_t first, std::size_t end);
  // Where a read of the page `first` up to the page `last` begins and ends.
  std::size_t ReadFrom(std::size_t first) const;
  std::size_t ReadUpTo(std::size_t last) const;
  bool ReadWhole(std::size_t region) const;
  bool Dense(std::size_t region) const;
  bool ReadAt(std::size_t offset, std::size_t length, char* into);
  bool Unchanged();
  bool Reserve(std::uint64_t size);

  int fd_ = -1;
  ReadFunction read_;  // in place of the descriptor
  files::ReservedMemory memory_;  // the file's room, unless it is held
  char* base_ = nullptr;
  std::size_t size_ = 0;
  std::int64_t modifiedNs_ = 0;
  std::vector<bool> loaded_;  // one for each page
  // For each large page of the file, how many of its pages were read in.
  std::vector<std::uint8_t> regionLoads_;
  std::string held_;          // all of a recovered hive
  std::string peeked_;        // what Peek read last, and from where
  std::uint64_t peekedAt_ = 0;
  bool changed_ = false;
  int error_ = 0;
};

}  // namespace mirabex::registry
