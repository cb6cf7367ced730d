#include "tests/support/exfat_volume.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "core/little_endian.h"
#include "tests/support/temp_dir.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

// Where the boot sector keeps the layout, and an entry its first cluster.
constexpr std::size_t kBootSectorSize = 512;
constexpr std::size_t kHeapOffsetAt = 0x58, kClusterCountAt = 0x5c, kRootClusterAt = 0x60;
constexpr std::size_t kSectorShiftAt = 0x6c, kClusterShiftAt = 0x6d, kEntryClusterAt = 20;
constexpr std::size_t kEntrySize = 32;
constexpr std::size_t kNameCharsPerEntry = 15;
constexpr std::uint8_t kFileEntry = 0x85, kStreamEntry = 0xc0, kNameEntry = 0xc1, kBitmapEntry = 0x81;
constexpr std::uint16_t kDirectory = 0x10, kArchive = 0x20;
constexpr std::uint8_t kAllocatedWithoutChain = 0x03;  // AllocationPossible and NoFatChain
constexpr std::uint32_t kFirstOf2020 = (2020u - 1980u) << 25 | 1u << 21 | 1u << 16;

// The format's rotating sum, of `bytes` but for those at `skipFrom` and the next.
std::uint16_t RotatingSum(std::string_view bytes, std::size_t skipFrom = std::string_view::npos) {
  std::uint16_t sum = 0;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    if (skipFrom != std::string_view::npos && (index == skipFrom || index == skipFrom + 1)) continue;
    sum = static_cast<std::uint16_t>(((sum & 1) ? 0x8000 : 0) + (sum >> 1) + static_cast<unsigned char>(bytes[index]));
  }
  return sum;
}

class ExfatVolume {
 public:
  explicit ExfatVolume(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < kBootSectorSize || bytes_.compare(3, 8, "EXFAT   ") != 0) return;
    const auto sectorShift = static_cast<unsigned>(static_cast<unsigned char>(bytes_[kSectorShiftAt]));
    const auto clusterShift = static_cast<unsigned>(static_cast<unsigned char>(bytes_[kClusterShiftAt]));
    clusterSize_ = std::size_t{1} << (sectorShift + clusterShift);
    heapAt_ = std::size_t{Number(kHeapOffsetAt)} << sectorShift;
    clusterCount_ = Number(kClusterCountAt);
    rootAt_ = ClusterAt(Number(kRootClusterAt));
    if (rootAt_ + clusterSize_ > bytes_.size() || heapAt_ + clusterCount_ * clusterSize_ > bytes_.size()) return;
    for (std::size_t entry = rootAt_; entry < rootAt_ + clusterSize_; entry += kEntrySize) {
      if (static_cast<std::uint8_t>(bytes_[entry]) == kBitmapEntry) {
        bitmapAt_ = ClusterAt(Number(entry + kEntryClusterAt));
      }
    }
    if (bitmapAt_ == 0) return;
    // After what mkfs.exfat allocated: the bitmap, the up-case table and the root folder.
    while (next_ < clusterCount_ + 2 && Allocated(next_)) ++next_;
  }

  bool Valid() const { return bitmapAt_ != 0; }
  const std::string& Bytes() const { return bytes_; }

  // Adds the entries of `folder` to the root directory's first cluster.
  std::string FillRoot(const fs::path& folder) {
    const std::string entries = EntriesOf(folder);
    std::size_t free = rootAt_;
    while (free < rootAt_ + clusterSize_ && bytes_[free] != 0) free += kEntrySize;
    if (free + entries.size() > rootAt_ + clusterSize_) return "too many entries for the root folder";
    bytes_.replace(free, entries.size(), entries);
    return overflow_ ? "the folder does not fit in the volume" : "";
  }

 private:
  std::uint32_t Number(std::size_t at) const {
    return LittleEndian32({reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()}, at);
  }
  std::size_t ClusterAt(std::uint32_t cluster) const { return heapAt_ + (cluster - 2) * clusterSize_; }
  bool Allocated(std::uint32_t cluster) const {
    return (static_cast<unsigned char>(bytes_[bitmapAt_ + (cluster - 2) / 8]) >> ((cluster - 2) % 8)) & 1;
  }

  // `size` bytes of clusters, one after another, marked in the bitmap; their first.
  std::uint32_t Allocate(std::size_t size) {
    const auto count = static_cast<std::uint32_t>((size + clusterSize_ - 1) / clusterSize_);
    if (next_ + count > clusterCount_ + 2) {
      overflow_ = true;
      return 0;
    }
    const std::uint32_t first = next_;
    for (; next_ < first + count; ++next_) {
      char& bits = bytes_[bitmapAt_ + (next_ - 2) / 8];
      bits = static_cast<char>(bits | 1 << ((next_ - 2) % 8));
    }
    return first;
  }

  // Writes `data` into clusters of its own; its first cluster (0 when empty).
  std::uint32_t Store(const std::string& data) {
    if (data.empty()) return 0;
    const std::uint32_t first = Allocate(data.size());
    if (first != 0) bytes_.replace(ClusterAt(first), data.size(), data);
    return first;
  }

  // The entry set naming a file or folder of `size` bytes at `cluster`: the
  // file entry (its attributes at 4, its times at 8, 12 and 16, the set's
  // checksum at 2), the stream entry (flags at 1, the name's length at 3 and
  // hash at 4, the sizes at 8 and 24, the first cluster at 20), the names.
  static std::string EntrySet(const std::string& name, std::uint16_t attributes, std::uint32_t cluster,
                              std::uint64_t size) {
    const std::size_t nameEntries = (name.size() + kNameCharsPerEntry - 1) / kNameCharsPerEntry;
    std::string set((2 + nameEntries) * kEntrySize, '\0');
    set[0] = static_cast<char>(kFileEntry);
    set[1] = static_cast<char>(1 + nameEntries);
    PutLittleEndian(set, 4, attributes, sizeof(attributes));
    for (const std::size_t stamp : {8u, 12u, 16u}) PutLittleEndian(set, stamp, kFirstOf2020, sizeof(kFirstOf2020));
    std::string upcased;  // as UTF-16LE
    for (std::size_t index = 0; index < name.size(); ++index) {
      const std::size_t at =
          2 * kEntrySize + (index / kNameCharsPerEntry) * kEntrySize + 2 + (index % kNameCharsPerEntry) * 2;
      set[at] = name[index];
      upcased += {static_cast<char>(std::toupper(static_cast<unsigned char>(name[index]))), '\0'};
    }
    for (std::size_t entry = 0; entry < nameEntries; ++entry)
      set[(2 + entry) * kEntrySize] = static_cast<char>(kNameEntry);
    set[kEntrySize] = static_cast<char>(kStreamEntry);
    set[kEntrySize + 1] = static_cast<char>(cluster == 0 ? 0x01 : kAllocatedWithoutChain);
    set[kEntrySize + 3] = static_cast<char>(name.size());
    PutLittleEndian(set, kEntrySize + 4, RotatingSum(upcased), sizeof(std::uint16_t));
    PutLittleEndian(set, kEntrySize + 8, size, sizeof(size));
    PutLittleEndian(set, kEntrySize + kEntryClusterAt, cluster, sizeof(cluster));
    PutLittleEndian(set, kEntrySize + 24, size, sizeof(size));
    PutLittleEndian(set, 2, RotatingSum(set, 2), sizeof(std::uint16_t));
    return set;
  }

  // The entry sets of what `folder` holds, each stored in the volume.
  std::string EntriesOf(const fs::path& folder) {
    std::vector<fs::path> children;
    for (const auto& entry : fs::directory_iterator(folder)) children.push_back(entry.path());
    std::sort(children.begin(), children.end());
    std::string entries;
    for (const fs::path& child : children) {
      const std::string name = child.filename().string();
      if (fs::is_directory(child)) {
        std::string inside = EntriesOf(child);
        inside.resize((inside.size() / clusterSize_ + 1) * clusterSize_, '\0');  // room for its end
        entries += EntrySet(name, kDirectory, Store(inside), inside.size());
      } else {
        const std::string data = ReadFileBytes(child);
        entries += EntrySet(name, kArchive, Store(data), data.size());
      }
    }
    return entries;
  }

  std::string bytes_;
  std::size_t clusterSize_ = 0;
  std::size_t heapAt_ = 0;
  std::uint32_t clusterCount_ = 0;
  std::size_t rootAt_ = 0;
  std::size_t bitmapAt_ = 0;
  std::uint32_t next_ = 2;
  bool overflow_ = false;
};

}  // namespace

std::string FillExfatVolume(const fs::path& volume, const fs::path& folder) {
  ExfatVolume exfat(ReadFileBytes(volume));
  if (!exfat.Valid()) return volume.string() + ": not an empty exFAT volume";
  if (std::string error = exfat.FillRoot(folder); !error.empty()) return volume.string() + ": " + error;
  WriteFileBytes(volume, exfat.Bytes());
  return {};
}

}  // namespace mirabex::test
