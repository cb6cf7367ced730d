#include "registry/hive/hive_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mirabex::registry {
namespace {

// Large enough that a key, its lists and its values mostly come in one
// read, small enough that a key read costs little more than its records.
constexpr std::size_t kPageSize = 16 << 10;
constexpr std::size_t kPeekSize = 64 << 10;
// The rest of a large page of the file is read at once when a quarter of
// its pages were read, and all of it, into a large page, when the one before
// or after it was: a walk through a subtree reads densely, a scattered
// reading never comes near that.
constexpr std::size_t kRegionPages = files::ReservedMemory::kLargePageSize / kPageSize;
constexpr std::size_t kDensePages = kRegionPages / 4;
static_assert(kRegionPages <= 255, "a region's count of pages read fits in a byte");

std::int64_t ModifiedNs(const struct stat& status) {
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

}  // namespace

HiveFile::HiveFile(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0) {
    error_ = errno;
    return;
  }
  if (status.st_size > 0 && Reserve(static_cast<std::uint64_t>(status.st_size))) modifiedNs_ = ModifiedNs(status);
}

HiveFile::HiveFile(std::uint64_t size, ReadFunction read) : read_(std::move(read)) {
  if (size > 0) Reserve(size);
}

// Room for the whole file, whose pages take memory only once they are read.
bool HiveFile::Reserve(std::uint64_t size) {
  if (size > SIZE_MAX) {
    error_ = EFBIG;
    return false;
  }
  memory_ = files::ReservedMemory(static_cast<std::size_t>(size));
  if (!memory_.Data()) {
    error_ = memory_.Error();
    return false;
  }
  base_ = memory_.Data();
  size_ = memory_.Size();
  loaded_.assign((size_ + kPageSize - 1) / kPageSize, false);
  regionLoads_.assign((loaded_.size() + kRegionPages - 1) / kRegionPages, 0);
  return true;
}

HiveFile::HiveFile(std::string recovered) : held_(std::move(recovered)) {
  base_ = held_.data();
  size_ = held_.size();
  loaded_.assign((size_ + kPageSize - 1) / kPageSize, true);
}

HiveFile::~HiveFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<HiveFile::PageSpan> HiveFile::PagesHolding(std::uint64_t offset, std::uint64_t length) const {
  if (offset > size_ || length > size_ - offset) return std::nullopt;
  if (length == 0) return PageSpan{};
  return PageSpan{static_cast<std::size_t>(offset / kPageSize),
                  static_cast<std::size_t>((offset + length - 1) / kPageSize) + 1};
}

bool HiveFile::Load(std::uint64_t offset, std::uint64_t length) {
  const std::optional<PageSpan> pages = changed_ ? std::nullopt : PagesHolding(offset, length);
  if (!pages) return false;
  return pages->first == pages->end || LoadPages(ReadFrom(pages->first), ReadUpTo(pages->end - 1));
}

bool HiveFile::Dense(std::size_t region) const {
  return region < regionLoads_.size() && regionLoads_[region] >= kDensePages;
}

// Whether a read in a large page of the file takes all of it that is not
// read yet: a good part of it was read, or none of it yet and a neighbour
// densely, which a walk through the file then reaches.
bool HiveFile::ReadWhole(std::size_t region) const {
  if (region >= regionLoads_.size()) return false;
  const std::uint8_t loads = regionLoads_[region];
  const std::size_t pages = std::min(kRegionPages, loaded_.size() - region * kRegionPages);
  return (Dense(region) && loads < pages) ||
         (loads == 0 && ((region > 0 && Dense(region - 1)) || Dense(region + 1)));
}

std::size_t HiveFile::ReadFrom(std::size_t page) const {
  return ReadWhole(page / kRegionPages) ? page - page % kRegionPages : page;
}

std::size_t HiveFile::ReadUpTo(std::size_t page) const {
  return ReadWhole(page / kRegionPages) ? std::min(page - page % kRegionPages + kRegionPages, loaded_.size())
                                        : page + 1;
}

// Reads the pages from `first` up to `end` that are not read yet, each run
// of them in one read, and checks once that the file is unchanged.
bool HiveFile::LoadPages(std::size_t first, std::size_t end) {
  bool read = false;
  for (std::size_t page = first; page < end;) {
    if (loaded_[page]) {
      ++page;
      continue;
    }
    std::size_t runEnd = page + 1;
    while (runEnd < end && !loaded_[runEnd]) ++runEnd;
    const std::size_t start = page * kPageSize;
    const std::size_t length = std::min(runEnd * kPageSize, size_) - start;
    // A large page read whole is given as one before any of it is written.
    if (page % kRegionPages == 0 && runEnd - page >= std::min(kRegionPages, loaded_.size() - page)) {
      memory_.PopulateLarge(start, length);
    } else {
      memory_.Populate(start, length);
    }
    if (!ReadAt(start, length, base_ + start)) return false;
    read = true;
    page = runEnd;
  }
  if (!read) return true;
  // A file written over in place, as cp does, holds as many bytes as before.
  if (!Unchanged()) return false;
  for (std::size_t page = first; page < end; ++page) {
    if (!loaded_[page]) {
      loaded_[page] = true;
      ++regionLoads_[page / kRegionPages];
    }
  }
  return true;
}

bool HiveFile::Present(std::uint64_t offset, std::uint64_t length) const {
  const std::optional<PageSpan> pages = PagesHolding(offset, length);
  return pages &&
         std::all_of(loaded_.begin() + static_cast<std::ptrdiff_t>(pages->first),
                     loaded_.begin() + static_cast<std::ptrdiff_t>(pages->end), [](bool loaded) { return loaded; });
}

std::pair<std::uint64_t, std::uint64_t> HiveFile::PresentAround(std::uint64_t offset, std::uint64_t length) const {
  if (!held_.empty()) return {0, size_};
  const std::uint64_t begin = offset / kPageSize * kPageSize;
  const std::uint64_t end = (offset + std::max<std::uint64_t>(length, 1) + kPageSize - 1) / kPageSize * kPageSize;
  return {begin, std::min<std::uint64_t>(end, size_)};
}

std::optional<std::string_view> HiveFile::Peek(std::uint64_t offset, std::size_t length) {
  if (changed_ || offset > size_ || length > size_ - offset) return std::nullopt;
  if (!held_.empty()) return std::string_view(held_).substr(static_cast<std::size_t>(offset), length);
  if (offset < peekedAt_ || offset + length > peekedAt_ + peeked_.size()) {
    peeked_.resize(std::max(length, std::min<std::size_t>(kPeekSize, size_ - offset)));
    peekedAt_ = offset;
    if (!ReadAt(static_cast<std::size_t>(offset), peeked_.size(), peeked_.data())) {
      peeked_.clear();
      return std::nullopt;
    }
  }
  return std::string_view(peeked_).substr(static_cast<std::size_t>(offset - peekedAt_), length);
}

// All of them, or false, the file then taken for changed: it no longer
// holds what it held.
bool HiveFile::ReadAt(std::size_t offset, std::size_t length, char* into) {
  if (read_) {
    changed_ = !read_(offset, length, into);
    return !changed_;
  }
  for (std::size_t read = 0; read < length;) {
    const ssize_t got = ::pread(fd_, into + read, length - read, static_cast<off_t>(offset + read));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      changed_ = true;
      return false;
    }
    read += static_cast<std::size_t>(got);
  }
  return true;
}

bool HiveFile::Unchanged() {
  if (read_) return true;
  struct stat status {};
  changed_ = ::fstat(fd_, &status) != 0 || static_cast<std::uint64_t>(status.st_size) != size_ ||
             ModifiedNs(status) != modifiedNs_;
  return !changed_;
}

}  // namespace mirabex::registry
