#pragma once

// The pages of a regf hive, each checked the first time a cell in it is
// read rather than all of them when the hive opens, so that opening costs
// the same whatever the hive's size. A page's header must name its own
// place, and its size must keep it within the file. What is found damaged
// stays so, and the damaged page that comes first in the file is named.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirabex::registry {

class RegfPages {
 public:
  // The `length` bytes at `offset`, for a look that does not keep them;
  // nothing when they cannot be read.
  using HeaderReader = std::function<std::optional<std::string_view>(std::uint64_t offset, std::size_t length)>;

  RegfPages() = default;
  // The cells lie before `pagesEnd` in a file of `fileSize` bytes.
  RegfPages(std::uint64_t fileSize, std::uint64_t pagesEnd, HeaderReader read);

  // Whether the page holding `offset` is sound, checking it the first time.
  // Inline for a page checked already: every cell read asks.
  bool Sound(std::uint64_t offset) {
    const std::uint64_t block = (offset - kFirstPage) / kBlock;
    if (offset >= kFirstPage && block < blocks_.size() && blocks_[block] == State::Sound) return true;
    return Check(offset);
  }

  // Where the sound blocks around `offset`, whose page Sound found sound,
  // begin and end, looked for from `begin` up to `end` only.
  std::pair<std::uint64_t, std::uint64_t> SoundAround(std::uint64_t offset, std::uint64_t begin,
                                                      std::uint64_t end) const;

  // Checks every page, for a hive to be known whole at once.
  void CheckEvery();

  // The first damaged page in the file of those found; empty while none was.
  std::string Damage() const;

 private:
  static constexpr std::uint64_t kFirstPage = 0x1000;  // after the hive's header
  static constexpr std::uint64_t kBlock = 0x1000;      // pages are made of such blocks, and begin on one
  enum class State : std::uint8_t { Unchecked, Sound, Damaged };
  static std::uint64_t OffsetOf(std::size_t block) { return kFirstPage + block * kBlock; }
  bool Check(std::uint64_t offset);
  bool Find(std::size_t block);
  bool Damaged(std::size_t from, std::size_t to, std::size_t at);
  void Mark(std::size_t from, std::size_t to, State state);

  std::uint64_t fileSize_ = 0;
  HeaderReader read_;
  std::vector<State> blocks_;  // one for each 4 KiB of the pages, the unit of their sizes
  std::optional<std::uint64_t> damagedAt_;
};

}  // namespace mirabex::registry
