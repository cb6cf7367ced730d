#pragma once

// MSDM tables built at test time, laid out field by field as firmware
// vendors publish them, so that a test can break one field at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirabex::test {

// An invented key that uses the letter N, as the keys in firmware do.
inline constexpr std::string_view kFirmwareTestKey = "NBCDF-GHJKM-PQRTV-WXY23-4N789";

// Offsets of the fields a test breaks.
inline constexpr std::size_t kMsdmLengthOffset = 4;
inline constexpr std::size_t kMsdmChecksumOffset = 9;
inline constexpr std::size_t kMsdmVersionOffset = 36;
inline constexpr std::size_t kMsdmDataTypeOffset = 44;
inline constexpr std::size_t kMsdmDataLengthOffset = 52;
inline constexpr std::size_t kMsdmDataOffset = 56;

struct MsdmTable {
  std::string data{kFirmwareTestKey};
  std::string oemId = "DELL  ";            // padded as firmware pads them:
  std::string oemTableId{"CBX3   \0", 8};  // with spaces, or a NUL and spaces
  std::size_t trailingBytes = 0;           // zeros after the data, counted in the length

  // The whole table with its length and checksum filled in.
  std::vector<std::uint8_t> Bytes() const;
};

void PutLittleEndian32(std::vector<std::uint8_t>& table, std::size_t offset, std::uint32_t value);

// Sets the checksum byte so that all bytes sum to 0 modulo 256.
void FixChecksum(std::vector<std::uint8_t>& table);

// The bytes as a file's content.
std::string AsFileContent(const std::vector<std::uint8_t>& table);

}  // namespace mirabex::test
