#include "registry/hive/regf_pages.h"

#include <algorithm>

#include "core/hex_text.h"
#include "registry/hive/regf_format.h"
#include "registry/hive/regf_layout.h"

namespace mirabex::registry {
namespace {

using regf::kPageHeaderSize;
using regf::kPageOffsetAt;
using regf::kPageSizeAt;
using text::PrefixedHex;

}  // namespace

RegfPages::RegfPages(std::uint64_t fileSize, std::uint64_t pagesEnd, HeaderReader read)
    : fileSize_(fileSize),
      read_(std::move(read)),
      blocks_(pagesEnd > kFirstPage ? static_cast<std::size_t>((pagesEnd - kFirstPage + kBlock - 1) / kBlock) : 0,
              State::Unchecked) {}

bool RegfPages::Check(std::uint64_t offset) {
  if (offset < kFirstPage) return false;
  const std::uint64_t block = (offset - kFirstPage) / kBlock;
  if (block >= blocks_.size()) return false;
  switch (blocks_[static_cast<std::size_t>(block)]) {
    case State::Sound: return true;
    case State::Damaged: return false;
    case State::Unchecked: break;
  }
  return Find(static_cast<std::size_t>(block));
}

std::pair<std::uint64_t, std::uint64_t> RegfPages::SoundAround(std::uint64_t offset, std::uint64_t begin,
                                                               std::uint64_t end) const {
  const auto block = static_cast<std::size_t>((offset - kFirstPage) / kBlock);
  std::size_t first = block;
  while (first > 0 && OffsetOf(first - 1) >= begin && blocks_[first - 1] == State::Sound) --first;
  std::size_t last = block + 1;
  while (last < blocks_.size() && OffsetOf(last) < end && blocks_[last] == State::Sound) ++last;
  return {std::max(OffsetOf(first), begin), std::min(OffsetOf(last), end)};
}

void RegfPages::CheckEvery() {
  for (std::size_t block = 0; block < blocks_.size(); ++block) Sound(OffsetOf(block));
}

// The page holding `block` begins on it or on one before it: the blocks are
// looked at downwards until a page's header or a page already checked. Each
// block is looked at once, however the hive is read.
bool RegfPages::Find(std::size_t block) {
  for (std::size_t at = block;; --at) {
    // A checked page ends just above it, where another should have begun.
    if (blocks_[at] == State::Sound) return Damaged(at + 1, block, at + 1);
    if (blocks_[at] == State::Damaged) return Damaged(at, block, at);
    if (OffsetOf(at) + kPageHeaderSize > fileSize_) return Damaged(at, block, at);
    const std::optional<std::string_view> header = read_(OffsetOf(at), kPageHeaderSize);
    if (!header) return false;  // the file changed, which its reader says
    if (header->starts_with("hbin") && RegfNumber(*header, kPageOffsetAt, 4) + kFirstPage == OffsetOf(at)) {
      const std::uint64_t size = RegfNumber(*header, kPageSizeAt, 4);
      if (size < kBlock || size % kBlock != 0 || OffsetOf(at) + size > fileSize_) return Damaged(at, block, at);
      const std::size_t end = at + static_cast<std::size_t>(size / kBlock);
      Mark(at, std::min(end, blocks_.size()), State::Sound);
      return end > block || Damaged(end, block, end);
    }
    if (at == 0) return Damaged(0, block, 0);
  }
}

// Marks the blocks from `from` up to and with `to` damaged, `at` naming where.
bool RegfPages::Damaged(std::size_t from, std::size_t to, std::size_t at) {
  Mark(from, to + 1, State::Damaged);
  damagedAt_ = std::min(damagedAt_.value_or(OffsetOf(at)), OffsetOf(at));
  return false;
}

std::string RegfPages::Damage() const {
  return damagedAt_ ? "a page of it is damaged at offset " + PrefixedHex(*damagedAt_) : std::string();
}

void RegfPages::Mark(std::size_t from, std::size_t to, State state) {
  std::fill(blocks_.begin() + static_cast<std::ptrdiff_t>(from), blocks_.begin() + static_cast<std::ptrdiff_t>(to),
            state);
}

}  // namespace mirabex::registry
