#include "registry/hive/regf_format.h"

#include <algorithm>
#include <cstring>

#include "core/unicode_text.h"
#include "registry/hive/regf_layout.h"

namespace mirabex::registry {
namespace {

using namespace regf;

struct RecordLayout {
  const char* signature;
  std::size_t nameLengthAt;
  std::size_t flagsAt;
  std::uint16_t compressedFlag;  // the name is stored one byte per character (Latin-1)
  std::size_t nameAt;
};

constexpr RecordLayout kKeyRecord{"nk", kKeyNameLengthAt, kKeyFlagsAt, kKeyLatin1Name, kKeyFixedSize};
constexpr RecordLayout kValueRecord{"vk", kValueNameLengthAt, kValueFlagsAt, kValueLatin1Name, kValueFixedSize};
const RecordLayout& LayoutOf(RegfRecord kind) { return kind == RegfRecord::Key ? kKeyRecord : kValueRecord; }

void NameFromStored(std::string_view stored, bool compressed, std::string& name) {
  name.clear();
  if (!compressed) {
    unicode::AppendUtf8FromUtf16Bytes(name, stored);
    return;
  }
  // Latin-1, and mostly ASCII, which UTF-8 keeps as it is.
  if (unicode::AsciiPrefixLength(stored) == stored.size()) {
    name.resize(stored.size());
    std::memcpy(name.data(), stored.data(), stored.size());
    return;
  }
  name.reserve(stored.size() * 2);
  for (char byte : stored) unicode::AppendUtf8(name, static_cast<unsigned char>(byte));
}

std::string DescribeHeaderDamage(std::string_view header) {
  std::uint32_t checksum = 0;
  for (std::size_t at = 0; at < kChecksumAt; at += 4) checksum ^= RegfNumber(header, at, 4);
  if (checksum != RegfNumber(header, kChecksumAt, 4)) return "its header is damaged: the checksum does not match";
  if (const std::uint32_t major = RegfNumber(header, kMajorVersionAt, 4); major != 1) {
    return "it is of an unknown regf version, " + std::to_string(major);
  }
  return {};
}

// Empty for a hive that is not cut short.
std::string DescribeCutShort(std::string_view hive) {
  const std::uint64_t announced = kRegfHeaderSize + RegfNumber(hive, kDataSizeAt, 4);
  if (announced <= hive.size()) return {};
  return "it is cut short: its header announces " + std::to_string(announced) + " bytes, the file holds " +
         std::to_string(hive.size());
}

}  // namespace

bool LooksLikeHive(std::string_view head) { return head.starts_with("regf"); }

std::optional<std::string> ReadRegfRecordName(std::string_view hive, std::uint64_t offset, RegfRecord kind) {
  const RecordLayout& layout = LayoutOf(kind);
  if (offset > hive.size() || hive.size() - offset < layout.nameAt) return std::nullopt;
  const std::string_view head = hive.substr(static_cast<std::size_t>(offset), layout.nameAt);
  if (head.compare(4, 2, layout.signature) != 0) return std::nullopt;
  // A cell in use holds its size negated.
  const std::int64_t cellSize = -static_cast<std::int64_t>(static_cast<std::int32_t>(RegfNumber(head, 0, 4)));
  if (cellSize < static_cast<std::int64_t>(layout.nameAt)) return std::nullopt;
  const std::uint64_t inFile = std::min<std::uint64_t>(static_cast<std::uint64_t>(cellSize), hive.size() - offset);
  std::optional<std::string> name(std::in_place);
  if (!RegfRecordName(hive.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(inFile)), kind, *name)) {
    name.reset();
  }
  return name;
}

bool RegfRecordName(std::string_view record, RegfRecord kind, std::string& name) {
  const RecordLayout& layout = LayoutOf(kind);
  const std::uint32_t nameLength = RegfNumber(record, layout.nameLengthAt, 2);
  if (record.size() - layout.nameAt < nameLength) return false;
  NameFromStored(record.substr(layout.nameAt, nameLength),
                 (RegfNumber(record, layout.flagsAt, 2) & layout.compressedFlag) != 0, name);
  return true;
}

std::uint64_t RegfPagesEnd(std::string_view hive) {
  if (hive.size() < kRegfHeaderSize) return 0;
  return std::min<std::uint64_t>(hive.size(), kRegfHeaderSize + RegfNumber(hive, kDataSizeAt, 4));
}

RegfCheck CheckRegf(std::string_view hive) {
  if (hive.size() < kSmallestHive) return {"it is too short to be a hive: " + std::to_string(hive.size()) + " bytes"};
  if (!LooksLikeHive(hive)) return {"it is not a regf hive"};
  if (std::string damage = DescribeHeaderDamage(hive); !damage.empty()) return {damage};
  // The pages a cut hive still holds are read.
  return {DescribeCutShort(hive), true};
}

}  // namespace mirabex::registry
