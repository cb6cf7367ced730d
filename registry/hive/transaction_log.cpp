#include "registry/hive/transaction_log.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <system_error>

#include "core/hex_text.h"
#include "core/little_endian.h"
#include "registry/hive/regf_format.h"
#include "registry/hive/regf_layout.h"
#include "registry/tree/key_node.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

// A log starts with a copy of the hive's base block, whose fields recovery
// reads and writes.
using regf::kChecksumAt;
using regf::kDataSizeAt;
using regf::kFileTypeAt;
using regf::kPrimarySequenceAt;
using regf::kSecondarySequenceAt;
using regf::kTimestampAt;
constexpr std::size_t kFirstPageTimestampAt = kRegfHeaderSize + 20;

constexpr std::uint32_t kPrimaryType = 0;
constexpr std::uint32_t kOldLogTypes[] = {1, 2};
constexpr std::uint32_t kNewLogType = 6;

constexpr std::size_t kSector = 512;  // logs are written in sectors; the old format's pages are sectors too
constexpr std::size_t kPage = 4096;   // the new format's pages, and the unit the hive grows by

// An entry of the newer format.
constexpr std::string_view kEntrySignature = "HvLE";
constexpr std::size_t kEntrySizeAt = 4;
constexpr std::size_t kEntrySequenceAt = 12;
constexpr std::size_t kEntryDataSizeAt = 16;
constexpr std::size_t kEntryPageCountAt = 20;
constexpr std::size_t kEntryHashOfPagesAt = 24;
constexpr std::size_t kEntryHashOfHeaderAt = 32;
constexpr std::size_t kEntryHeaderSize = 40;
constexpr std::size_t kPageReferenceSize = 8;

// The older format: the dirty-page bitmap follows the base block's sector.
constexpr std::string_view kBitmapSignature = "DIRT";

constexpr std::uint64_t kMarvinSeed = 0x82EF4D887A4E55C5;

using text::PrefixedHex;

std::uint32_t Number(std::string_view bytes, std::size_t at) { return RegfNumber(bytes, at, 4); }

std::uint64_t Number64(std::string_view bytes, std::size_t at) {
  return Number(bytes, at) | std::uint64_t{Number(bytes, at + 4)} << 32;
}

std::uint32_t ChecksumOf(std::string_view block) {
  std::uint32_t checksum = 0;
  for (std::size_t at = 0; at < kChecksumAt; at += 4) checksum ^= Number(block, at);
  return checksum;
}

bool HasSoundBaseBlock(std::string_view bytes) {
  return bytes.size() >= kSector && LooksLikeHive(bytes) && ChecksumOf(bytes) == Number(bytes, kChecksumAt);
}

bool IsNewLog(std::string_view log) { return log.size() >= kSector && Number(log, kFileTypeAt) == kNewLogType; }

bool IsOldLog(std::string_view log) {
  return log.size() >= kSector && std::find(std::begin(kOldLogTypes), std::end(kOldLogTypes),
                                            Number(log, kFileTypeAt)) != std::end(kOldLogTypes);
}

// The hive being recovered: its header and pages, grown or cut to the size
// the logs give.
class Recovery {
 public:
  // No log can make the hive larger than the hive and all its logs together
  // could fill: a size beyond would only cost memory.
  Recovery(std::string_view hive, std::uint64_t largest, HiveRecovery& result)
      : image_(hive), result_(result), largest_(largest) {}

  std::string TooLarge(std::uint32_t dataSize) const {
    if (dataSize <= largest_) return {};
    return "its hive size, " + PrefixedHex(dataSize) + ", is larger than the hive and its logs could fill";
  }

  void Resize(std::uint32_t dataSize) { image_.resize(kRegfHeaderSize + dataSize); }
  void Write(std::uint64_t offset, std::string_view bytes) {
    image_.replace(static_cast<std::size_t>(kRegfHeaderSize + offset), bytes.size(), bytes);
  }
  void CountPages(std::size_t pages) { result_.pages += pages; }
  void TakeHeaderOf(std::string_view log) {
    image_.replace(0, kSector, log.substr(0, kSector));
    PutLittleEndian(image_, kFileTypeAt, kPrimaryType);
  }
  void Applied(const fs::path& log, std::uint32_t sequence) {
    if (result_.applied.empty() || result_.applied.back() != log) result_.applied.push_back(log);
    sequence_ = sequence;
  }
  void Warn(const fs::path& log, const std::string& why) { result_.warnings.push_back(log.string() + ": " + why); }
  bool AnyApplied() const { return !result_.applied.empty(); }

  // The hive as the logs left it, its header telling its new size.
  std::string Finish() {
    PutLittleEndian(image_, kDataSizeAt, static_cast<std::uint32_t>(image_.size() - kRegfHeaderSize));
    MarkHiveClean(image_, sequence_);
    return std::move(image_);
  }

 private:
  std::string image_;
  HiveRecovery& result_;
  std::uint64_t largest_;
  std::uint32_t sequence_ = 0;
};

// Why the entry at the start of `entry` (its size checked) cannot be
// applied to a hive; empty when it can.
std::string EntryFault(std::string_view entry, const Recovery& recovery) {
  const std::uint32_t dataSize = Number(entry, kEntryDataSizeAt);
  if (dataSize == 0 || dataSize % kPage != 0) {
    return "its hive size, " + PrefixedHex(dataSize) + ", is no multiple of 4 KiB";
  }
  if (std::string tooLarge = recovery.TooLarge(dataSize); !tooLarge.empty()) return tooLarge;
  const std::uint32_t count = Number(entry, kEntryPageCountAt);
  if (count > (entry.size() - kEntryHeaderSize) / kPageReferenceSize) return "it lists more pages than it holds";
  if (Marvin32(entry.substr(kEntryHeaderSize)) != Number64(entry, kEntryHashOfPagesAt) ||
      Marvin32(entry.substr(0, kEntryHashOfHeaderAt)) != Number64(entry, kEntryHashOfHeaderAt)) {
    return "its hash does not match";
  }
  std::uint64_t held = kEntryHeaderSize + std::uint64_t{count} * kPageReferenceSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t offset = Number(entry, kEntryHeaderSize + i * kPageReferenceSize);
    const std::uint32_t size = Number(entry, kEntryHeaderSize + i * kPageReferenceSize + 4);
    if (size == 0 || offset % kPage != 0 || size % kPage != 0 || offset > dataSize || size > dataSize - offset) {
      return "a page of it lies outside the hive (at offset " + PrefixedHex(offset) + ", " + PrefixedHex(size) +
             " bytes)";
    }
    held += size;
    if (held > entry.size()) return "its pages run past its end";
  }
  return {};
}

void ApplyEntry(std::string_view entry, Recovery& recovery) {
  recovery.Resize(Number(entry, kEntryDataSizeAt));
  const std::uint32_t count = Number(entry, kEntryPageCountAt);
  std::size_t at = kEntryHeaderSize + std::size_t{count} * kPageReferenceSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t offset = Number(entry, kEntryHeaderSize + i * kPageReferenceSize);
    const std::uint32_t size = Number(entry, kEntryHeaderSize + i * kPageReferenceSize + 4);
    recovery.Write(offset, entry.substr(at, size));
    at += size;
  }
  recovery.CountPages(count);
}

// Applies the entries of a log of the newer format numbered `from` on
// (all of them without it), each numbered one above the last, and returns
// the number that would follow; nothing when it applied none. The entries
// after the last one written are older ones, or nothing: where the numbers
// stop following, the log ends. Entries older than `from` are passed over;
// what is wrong with them is no loss, as the hive holds them already.
std::optional<std::uint32_t> ApplyNewLog(const TransactionLog& log, std::optional<std::uint32_t> from,
                                         Recovery& recovery) {
  const std::string_view bytes = log.bytes;
  std::uint32_t expected = Number(bytes, kPrimarySequenceAt);
  bool any = false;
  for (std::size_t at = kSector; bytes.size() - at >= kEntryHeaderSize; ++expected) {
    if (bytes.substr(at, kEntrySignature.size()) != kEntrySignature) break;
    const bool older = from && expected < *from;
    const std::uint32_t sequence = Number(bytes, at + kEntrySequenceAt);
    if (sequence != expected) {
      // An older entry ends the log; a missing first one, or a gap, leaves the rest unused.
      if (!older && (at == kSector || sequence > expected)) {
        recovery.Warn(log.file, "its entry at offset " + PrefixedHex(at) + " has sequence number " +
                                    std::to_string(sequence) + " where " + std::to_string(expected) +
                                    " was to follow; it and the entries after it were left unused");
      }
      break;
    }
    const std::uint32_t size = Number(bytes, at + kEntrySizeAt);
    std::string fault;
    if (size < kEntryHeaderSize || size % kSector != 0 || size > bytes.size() - at) {
      fault = "its size, " + PrefixedHex(size) + ", does not fit the log";
    } else {
      fault = EntryFault(bytes.substr(at, size), recovery);
    }
    if (!fault.empty()) {
      if (!older) {
        recovery.Warn(log.file, "its entry with sequence number " + std::to_string(sequence) +
                                    " cannot be used: " + fault + "; it and the entries after it were left unused");
      }
      break;
    }
    if (!older) {
      ApplyEntry(bytes.substr(at, size), recovery);
      recovery.Applied(log.file, sequence);
      any = true;
    }
    at += size;
  }
  return any ? std::optional(expected) : std::nullopt;
}

// The logs of the newer format that continue one another from `from` on,
// the earliest first. Of a hive whose header is damaged only the latest
// log is used: where the hive stood is unknown.
void ApplyNewLogs(std::vector<const TransactionLog*> logs, std::optional<std::uint32_t> from, Recovery& recovery) {
  std::sort(logs.begin(), logs.end(), [](const TransactionLog* a, const TransactionLog* b) {
    return Number(a->bytes, kPrimarySequenceAt) < Number(b->bytes, kPrimarySequenceAt);
  });
  if (!from && !logs.empty()) logs.erase(logs.begin(), logs.end() - 1);
  std::optional<std::uint32_t> next;
  for (const TransactionLog* log : logs) {
    const std::uint32_t first = Number(log->bytes, kPrimarySequenceAt);
    if (next && first > *next) {
      recovery.Warn(log->file, "its entries start at sequence number " + std::to_string(first) +
                                   ", but the last one applied was " + std::to_string(*next - 1) +
                                   "; it was left unused");
      break;
    }
    if (const std::optional<std::uint32_t> after = ApplyNewLog(*log, next ? next : from, recovery)) next = after;
  }
}

// Why a log of the older format cannot be applied to the hive; empty when it can.
std::string OldLogFault(std::string_view log, std::string_view hive, bool headerSound, const Recovery& recovery) {
  const std::size_t stamp = headerSound ? kTimestampAt : kFirstPageTimestampAt;
  if (hive.size() < stamp + 8 || log.substr(kTimestampAt, 8) != hive.substr(stamp, 8)) {
    return "it was written at another time than the hive";
  }
  const std::uint32_t dataSize = Number(log, kDataSizeAt);
  if (dataSize == 0 || dataSize % kPage != 0) {
    return "its hive size, " + PrefixedHex(dataSize) + ", is no multiple of 4 KiB";
  }
  if (std::string tooLarge = recovery.TooLarge(dataSize); !tooLarge.empty()) return tooLarge;
  const std::size_t bitmapBytes = (dataSize / kSector + 7) / 8;
  if (log.substr(kSector, kBitmapSignature.size()) != kBitmapSignature ||
      log.size() - kSector - kBitmapSignature.size() < bitmapBytes) {
    return "it holds no bitmap of its dirty pages";
  }
  std::uint64_t dirty = 0;
  for (char byte : log.substr(kSector + kBitmapSignature.size(), bitmapBytes)) {
    dirty += std::popcount(static_cast<unsigned char>(byte));
  }
  const std::size_t pagesAt = (kSector + kBitmapSignature.size() + bitmapBytes + kSector - 1) / kSector * kSector;
  if (pagesAt > log.size() || dirty > (log.size() - pagesAt) / kSector) {
    return "it holds fewer pages than its bitmap names";
  }
  return {};
}

void ApplyOldLog(const TransactionLog& log, Recovery& recovery) {
  const std::string_view bytes = log.bytes;
  const std::uint32_t dataSize = Number(bytes, kDataSizeAt);
  const std::size_t bitmapAt = kSector + kBitmapSignature.size();
  const std::size_t bitmapBytes = (dataSize / kSector + 7) / 8;
  std::size_t pageAt = (bitmapAt + bitmapBytes + kSector - 1) / kSector * kSector;
  recovery.Resize(dataSize);
  // A page of 4 KiB is dirty when any of its sectors is, as one byte of the bitmap says.
  std::size_t pages = 0;
  for (std::size_t bit = 0; bit < dataSize / kSector; ++bit) {
    if ((static_cast<unsigned char>(bytes[bitmapAt + bit / 8]) >> (bit % 8) & 1) == 0) continue;
    recovery.Write(bit * kSector, bytes.substr(pageAt, kSector));
    pageAt += kSector;
    if (bit % 8 == 0 || (static_cast<unsigned char>(bytes[bitmapAt + bit / 8]) & ((1u << (bit % 8)) - 1)) == 0) {
      ++pages;
    }
  }
  recovery.CountPages(pages);
  recovery.Applied(log.file, Number(bytes, kPrimarySequenceAt));
}

// Of the logs of the older format, the one written with the hive's last
// write: Windows keeps one such log, and switches to another after a failed
// write.
void ApplyOldLogs(const std::vector<const TransactionLog*>& logs, std::string_view hive, bool headerSound,
                  Recovery& recovery) {
  const TransactionLog* chosen = nullptr;
  for (const TransactionLog* log : logs) {
    if (std::string fault = OldLogFault(log->bytes, hive, headerSound, recovery); !fault.empty()) {
      recovery.Warn(log->file, fault + "; it was left unused");
    } else if (!chosen || Number(log->bytes, kPrimarySequenceAt) > Number(chosen->bytes, kPrimarySequenceAt)) {
      chosen = log;
    }
  }
  if (chosen) ApplyOldLog(*chosen, recovery);
}

// Every sequence number a log holds, entries already applied or left
// unused included: the hive written back must be above them all.
std::uint32_t HighestSequenceIn(std::string_view log) {
  std::uint32_t highest = std::max(Number(log, kPrimarySequenceAt), Number(log, kSecondarySequenceAt));
  if (!IsNewLog(log)) return highest;
  for (std::size_t at = kSector; log.size() - at >= kEntryHeaderSize; at += kSector) {
    if (log.substr(at, kEntrySignature.size()) == kEntrySignature) {
      highest = std::max(highest, Number(log, at + kEntrySequenceAt));
    }
  }
  return highest;
}

bool IsDirty(std::string_view header) {
  return !HasSoundBaseBlock(header) || Number(header, kPrimarySequenceAt) != Number(header, kSecondarySequenceAt);
}

}  // namespace

std::uint64_t Marvin32(std::string_view data) {
  auto low = static_cast<std::uint32_t>(kMarvinSeed);
  auto high = static_cast<std::uint32_t>(kMarvinSeed >> 32);
  const auto mix = [&low, &high] {
    high ^= low;
    low = std::rotl(low, 20);
    low += high;
    high = std::rotl(high, 9);
    high ^= low;
    low = std::rotl(low, 27);
    low += high;
    high = std::rotl(high, 19);
  };
  std::size_t at = 0;
  for (; at + 4 <= data.size(); at += 4) {
    low += Number(data, at);
    mix();
  }
  const std::size_t tail = data.size() - at;
  low += (std::uint32_t{0x80} << (8 * tail)) | RegfNumber(data, at, tail);
  mix();
  mix();
  return std::uint64_t{high} << 32 | low;
}

std::vector<fs::path> TransactionLogsOf(const fs::path& hive) {
  const std::string name = hive.filename().string();
  std::vector<fs::path> logs;
  for (const char* suffix : kTransactionLogSuffixes) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(hive.parent_path().empty() ? "." : hive.parent_path(), error)) {
      if (NamesEqual(entry.path().filename().string(), name + suffix) && entry.is_regular_file(error)) {
        logs.push_back(hive.parent_path() / entry.path().filename());
        break;
      }
    }
  }
  return logs;
}

bool MayNeedLogs(std::string_view hiveHeader, const std::vector<std::string>& logHeads) {
  if (hiveHeader.size() < kSector) return false;
  const bool dirty = IsDirty(hiveHeader);
  return std::any_of(logHeads.begin(), logHeads.end(), [&](const std::string& head) {
    if (!HasSoundBaseBlock(head)) return dirty && LooksLikeHive(head);
    return dirty || (IsNewLog(head) && Number(head, kPrimarySequenceAt) >= Number(hiveHeader, kSecondarySequenceAt));
  });
}

HiveRecovery RecoverHive(std::string_view hive, const std::vector<TransactionLog>& logs) {
  HiveRecovery result;
  if (hive.size() < kRegfHeaderSize) return result;
  const bool headerSound = HasSoundBaseBlock(hive);
  result.highestSequence = std::max(Number(hive, kPrimarySequenceAt), Number(hive, kSecondarySequenceAt));
  std::vector<const TransactionLog*> newLogs;
  std::vector<const TransactionLog*> oldLogs;
  for (const TransactionLog& log : logs) {
    // An empty log, or one never written, is what Windows leaves beside most hives.
    if (log.bytes.size() < kSector || !LooksLikeHive(log.bytes)) continue;
    result.highestSequence = std::max(result.highestSequence, HighestSequenceIn(log.bytes));
    if (!HasSoundBaseBlock(log.bytes) ||
        Number(log.bytes, kPrimarySequenceAt) != Number(log.bytes, kSecondarySequenceAt)) {
      result.warnings.push_back(log.file.string() +
                                ": its header is damaged or was not written whole; it was left "
                                "unused");
    } else if (IsNewLog(log.bytes)) {
      newLogs.push_back(&log);
    } else if (IsOldLog(log.bytes)) {
      oldLogs.push_back(&log);
    }
  }

  std::uint64_t largest = hive.size();
  for (const TransactionLog& log : logs) largest += log.bytes.size();
  Recovery recovery(hive, largest, result);
  // Of a hive whose header is damaged, the logs' copy of it stands in.
  const std::vector<const TransactionLog*>& sources = newLogs.empty() ? oldLogs : newLogs;
  if (!headerSound && !sources.empty()) {
    recovery.TakeHeaderOf(
        (*std::max_element(sources.begin(), sources.end(), [](const TransactionLog* a, const TransactionLog* b) {
          return Number(a->bytes, kPrimarySequenceAt) < Number(b->bytes, kPrimarySequenceAt);
        }))->bytes);
  }
  const bool dirty = IsDirty(hive);
  ApplyNewLogs(newLogs, headerSound ? std::optional(Number(hive, kSecondarySequenceAt)) : std::nullopt, recovery);
  if (!recovery.AnyApplied() && dirty) ApplyOldLogs(oldLogs, hive, headerSound, recovery);
  if (!recovery.AnyApplied()) return result;

  std::string recovered = recovery.Finish();
  if (RegfCheck check = CheckRegf(recovered); !check.damage.empty()) {
    for (const fs::path& log : result.applied) {
      result.warnings.push_back(log.string() + ": the hive with it applied is damaged (" + check.damage +
                                "); it was left unused");
    }
    result.applied.clear();
    result.pages = 0;
    return result;
  }
  result.hive = std::move(recovered);
  return result;
}

void MarkHiveClean(std::string& hive, std::uint32_t sequence) {
  PutLittleEndian(hive, kPrimarySequenceAt, sequence);
  PutLittleEndian(hive, kSecondarySequenceAt, sequence);
  PutLittleEndian(hive, kChecksumAt, ChecksumOf(hive));
}

}  // namespace mirabex::registry
