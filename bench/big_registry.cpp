#include "bench/big_registry.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "bench/child_process.h"
#include "core/little_endian.h"
#include "tests/support/product_key_encoder.h"

namespace mirabex::bench {
namespace {

namespace fs = std::filesystem;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

std::uint32_t NumberAt(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// `hive` with empty pages appended, each one free cell, to `times` its size;
// its header then announces them, with its checksum made anew.
bool Pad(const fs::path& hive, const fs::path& padded, std::uintmax_t times) {
  constexpr std::size_t kHeader = 0x1000, kPage = 0x1000, kDataSizeAt = 0x28, kChecksumAt = 0x1FC;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(hive, error);
  if (error || !fs::copy_file(hive, padded, fs::copy_options::overwrite_existing, error)) return false;
  std::fstream file(padded, std::ios::in | std::ios::out | std::ios::binary);
  std::string header(kHeader, '\0');
  file.read(header.data(), static_cast<std::streamsize>(header.size()));
  std::uint64_t end = kHeader + NumberAt(header, kDataSizeAt);
  if (!file || end != size) return false;
  std::string page(kPage, '\0');
  std::memcpy(page.data(), "hbin", 4);
  PutLittleEndian(page, 8, kPage);
  PutLittleEndian(page, 0x20, kPage - 0x20);  // a free cell holds its size as it is
  file.seekp(static_cast<std::streamoff>(end));
  for (; end < size * times; end += kPage) {
    PutLittleEndian(page, 4, static_cast<std::uint32_t>(end - kHeader));
    file.write(page.data(), static_cast<std::streamsize>(page.size()));
  }
  PutLittleEndian(header, kDataSizeAt, static_cast<std::uint32_t>(end - kHeader));
  std::uint32_t checksum = 0;
  for (std::size_t at = 0; at < kChecksumAt; at += 4) checksum ^= NumberAt(header, at);
  PutLittleEndian(header, kChecksumAt, checksum);
  file.seekp(0);
  file.write(header.data(), static_cast<std::streamsize>(header.size()));
  return static_cast<bool>(file);
}

fs::path Script() { return fs::path(MIRABEX_BENCH_SOURCE_DIR) / "make_big_software_hive.py"; }

// Kept while it is newer than the script that makes it.
bool Kept(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error) && fs::last_write_time(file, error) > fs::last_write_time(Script(), error);
}

// Writes `hive` of `totalKeys` keys and its exports, the hive last; the empty text, or why not.
std::string Make(const fs::path& hive, const fs::path& regUtf8, const fs::path& regUtf16, const char* totalKeys) {
  std::error_code error;
  fs::create_directories(hive.parent_path(), error);
  const fs::path building = hive.string() + ".part";
  const std::string productId = Hex(test::MakeDigitalProductId("BCDFG-HJKMP-QRTVW-XY234-6789B"));
  const ChildRun made = RunMeasured({"/usr/bin/python3", Script().string(),
                                     (fs::path(MIRABEX_FIXTURES_DIR) / "hives" / "minimal").string(), building.string(),
                                     regUtf8.string(), regUtf16.string(), productId, totalKeys});
  if (!made.ok) return hive.filename().string() + " cannot be built (is python3-hivex installed?)";
  fs::rename(building, hive, error);
  return error ? hive.filename().string() + " cannot be kept: " + error.message() : std::string();
}

BigRegistry Build() {
  const fs::path folder = MIRABEX_BENCH_DATA_DIR;
  BigRegistry big{folder / "big-software.hiv",         folder / "third-software.hiv",
                  folder / "big-software-padded.hiv",  folder / "big-software-utf8.reg",
                  folder / "big-software-utf16.reg",   folder / "big-software-large-utf8.reg",
                  folder / "big-software-large-utf16.reg", {}};
  if (!Kept(big.hive)) {
    big.error = Make(big.hive, big.regUtf8, big.regUtf16, "300000");
    std::error_code ignored;
    fs::remove(big.paddedHive, ignored);
  }
  if (big.error.empty() && !Kept(big.thirdHive)) big.error = Make(big.thirdHive, "/dev/null", "/dev/null", "100000");
  const fs::path largeHive = folder / "big-software-large.hiv";
  if (big.error.empty() && !Kept(largeHive)) big.error = Make(largeHive, big.largeRegUtf8, big.largeRegUtf16, "520000");
  std::error_code error;
  if (big.error.empty() && !fs::exists(big.paddedHive, error) && !Pad(big.hive, big.paddedHive, 4)) {
    big.error = "the padded hive cannot be written";
  }
  return big;
}

}  // namespace

const BigRegistry& TheBigRegistry() {
  static const BigRegistry big = Build();
  return big;
}

}  // namespace mirabex::bench
