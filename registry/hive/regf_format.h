#pragma once

// The base facts of the regf hive format: its header and pages, whether a
// file is a readable hive and what is wrong with it, and the stored name of a
// key or value record (kept as stored, an unpaired surrogate included, which
// Windows allows).

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace mirabex::registry {

// The header before the first page.
inline constexpr std::size_t kRegfHeaderSize = 0x1000;

// True when the bytes start with the regf signature.
bool LooksLikeHive(std::string_view head);

enum class RegfRecord { Key, Value };

// The UTF-8 name of the key ("nk") or value ("vk") record whose cell starts
// at `offset` in the bytes of a hive file, converted from its stored UTF-16LE
// or Latin-1 form as it is. Nothing when the offset holds no such record, or
// the record does not fit in its cell and in the file.
std::optional<std::string> ReadRegfRecordName(std::string_view hive, std::uint64_t offset, RegfRecord kind);
// The same of a record's cell whose signature and fixed fields were checked
// already, written over `name`, where it is kept: false, and `name` as it
// was, when the name runs past the cell.
bool RegfRecordName(std::string_view record, RegfRecord kind, std::string& name);

// The unsigned little-endian number of `width` bytes (at most 4) at `at`,
// which the caller has checked lie within `bytes`.
// Inline, and one load where the machine is little-endian: the reader asks
// it for every field it reads.
inline std::uint32_t RegfNumber(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, bytes.data() + at, std::min<std::size_t>(width, sizeof value));
  } else {
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Where the pages of a hive end in its bytes: where its header says, or
// where the file ends if it is cut short; 0 for bytes too short for a header.
std::uint64_t RegfPagesEnd(std::string_view hive);

struct RegfCheck {
  // What is wrong with the hive as a whole: too short, a damaged header, cut
  // short. Empty when its header checks out; its pages are checked as their
  // cells are read (see RegfPages).
  std::string damage;
  // Its keys may be read: it is whole, or only cut short.
  bool readable = false;
};

// Checks the header only, so that the cost does not depend on the hive's
// size. The header must be in `hive`.
RegfCheck CheckRegf(std::string_view hive);

}  // namespace mirabex::registry
