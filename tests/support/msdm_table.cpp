#include "tests/support/msdm_table.h"

#include <numeric>

namespace mirabex::test {
namespace {

void PutText(std::vector<std::uint8_t>& table, std::size_t offset, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width && i < text.size(); ++i) table[offset + i] = static_cast<std::uint8_t>(text[i]);
}

}  // namespace

std::vector<std::uint8_t> MsdmTable::Bytes() const {
  std::vector<std::uint8_t> table(kMsdmDataOffset + data.size() + trailingBytes, 0);
  PutText(table, 0, "MSDM", 4);
  PutLittleEndian32(table, kMsdmLengthOffset, static_cast<std::uint32_t>(table.size()));
  table[8] = 3;  // revision
  PutText(table, 10, oemId, 6);
  PutText(table, 16, oemTableId, 8);
  PutLittleEndian32(table, 24, 0x06222004);  // OEM revision
  PutText(table, 28, "AMI ", 4);             // creator ID
  PutLittleEndian32(table, 32, 0x00010013);  // creator revision
  PutLittleEndian32(table, kMsdmVersionOffset, 1);
  PutLittleEndian32(table, kMsdmDataTypeOffset, 1);
  PutLittleEndian32(table, kMsdmDataLengthOffset, static_cast<std::uint32_t>(data.size()));
  PutText(table, kMsdmDataOffset, data, data.size());
  FixChecksum(table);
  return table;
}

void PutLittleEndian32(std::vector<std::uint8_t>& table, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) table[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void FixChecksum(std::vector<std::uint8_t>& table) {
  table[kMsdmChecksumOffset] = 0;
  const unsigned sum = std::accumulate(table.begin(), table.end(), 0u);
  table[kMsdmChecksumOffset] = static_cast<std::uint8_t>(256 - sum % 256);
}

std::string AsFileContent(const std::vector<std::uint8_t>& table) { return std::string(table.begin(), table.end()); }

}  // namespace mirabex::test
