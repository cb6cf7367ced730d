#include "tests/support/vhd_child.h"

#include <cstdint>

namespace mirabex::test {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kPage = 8 * kSector;
constexpr std::size_t kFooterSize = 512;
constexpr std::size_t kHeaderAt = 512;  // the dynamic header, after the footer's copy
constexpr std::size_t kHeaderSize = 1024;
constexpr std::size_t kTableAt = kHeaderAt + kHeaderSize;
// The fields used, as the format lays them out.
constexpr std::size_t kFooterTimeStamp = 0x18, kFooterDiskType = 0x3c, kFooterChecksum = 0x40, kFooterId = 0x44;
constexpr std::size_t kHeaderTableAt = 0x10, kHeaderChecksum = 0x24, kHeaderBlockSize = 0x20, kHeaderEntries = 0x1c;
constexpr std::size_t kHeaderParentId = 0x28, kHeaderParentTime = 0x38, kHeaderParentName = 0x40;
constexpr std::size_t kParentNameSize = 512;
constexpr std::uint32_t kDifferencing = 4;

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) value = value << 8 | static_cast<unsigned char>(bytes[at + index]);
  return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t index = 0; index < 4; ++index) bytes[at + index] = static_cast<char>(value >> (24 - 8 * index));
}

// The ones' complement of the sum of the bytes, the checksum's own left out.
void PutChecksum(std::string& bytes, std::size_t at) {
  PutBigEndian(bytes, at, 0);
  std::uint32_t sum = 0;
  for (const char byte : bytes) sum += static_cast<unsigned char>(byte);
  PutBigEndian(bytes, at, ~sum);
}

std::string Padded(std::string bytes) {
  bytes.resize((bytes.size() + kSector - 1) / kSector * kSector, '\0');
  return bytes;
}

}  // namespace

std::string VhdChildOf(const std::string& parentVhd, const std::string& parentDisk, const std::string& changedDisk,
                       const std::u16string& parentName) {
  const std::string parentFooter = parentVhd.substr(parentVhd.size() - kFooterSize);
  std::string footer = parentFooter;
  PutBigEndian(footer, kFooterDiskType, kDifferencing);
  footer[kFooterId] = static_cast<char>(footer[kFooterId] ^ 0xff);  // an identifier of its own
  PutChecksum(footer, kFooterChecksum);

  std::string header = parentVhd.substr(kHeaderAt, kHeaderSize);
  header.replace(kHeaderParentId, 16, parentFooter, kFooterId, 16);
  header.replace(kHeaderParentTime, 4, parentFooter, kFooterTimeStamp, 4);
  std::string name(kParentNameSize, '\0');
  for (std::size_t index = 0; index < parentName.size() && 2 * index + 1 < kParentNameSize; ++index) {
    name[2 * index] = static_cast<char>(parentName[index] >> 8);
    name[2 * index + 1] = static_cast<char>(parentName[index] & 0xff);
  }
  header.replace(kHeaderParentName, kParentNameSize, name);
  PutBigEndian(header, kHeaderTableAt, 0);
  PutBigEndian(header, kHeaderTableAt + 4, kTableAt);
  PutChecksum(header, kHeaderChecksum);

  const std::uint32_t entries = BigEndianAt(header, kHeaderEntries);
  const std::size_t blockSize = BigEndianAt(header, kHeaderBlockSize);
  const std::size_t sectorsPerBlock = blockSize / kSector;
  std::string table(std::size_t{entries} * 4, '\xff');
  std::string blocks;
  const std::size_t firstBlockAt = kTableAt + Padded(table).size();
  for (std::size_t block = 0; block < entries && block * blockSize < changedDisk.size(); ++block) {
    std::string bitmap(sectorsPerBlock / 8, '\0');
    std::string data(blockSize, '\0');
    bool any = false;
    // A page of 8 sectors, one byte of the bitmap, at a time, as Windows writes them.
    for (std::size_t page = 0; page < sectorsPerBlock / 8; ++page) {
      const std::size_t at = block * blockSize + page * kPage;
      if (at >= changedDisk.size() || changedDisk.compare(at, kPage, parentDisk, at, kPage) == 0) continue;
      bitmap[page] = '\xff';
      data.replace(page * kPage, kPage, changedDisk, at, kPage);
      any = true;
    }
    if (!any) continue;
    PutBigEndian(table, block * 4, static_cast<std::uint32_t>((firstBlockAt + blocks.size()) / kSector));
    blocks += Padded(bitmap) + data;
  }
  return footer + header + Padded(table) + blocks + footer;
}

}  // namespace mirabex::test
