#include "core/product_key_decoder.h"

#include <algorithm>

namespace mirabex {

std::string DecodeProductKey(std::span<const std::uint8_t, kEncodedKeyLength> encoded) {
  EncodedKey work{};
  std::copy(encoded.begin(), encoded.end(), work.begin());

  std::string key;
  for (int i = 24; i >= 0; --i) {
    // One long division of the 120-bit number by 24, most significant byte first.
    int accumulator = 0;
    for (int j = static_cast<int>(kEncodedKeyLength) - 1; j >= 0; --j) {
      accumulator = accumulator * 256 + work[static_cast<std::size_t>(j)];
      work[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(accumulator / 24);
      accumulator %= 24;
    }
    key.insert(key.begin(), kKeyAlphabet[static_cast<std::size_t>(accumulator)]);
    if (i % 5 == 0 && i != 0) key.insert(key.begin(), '-');
  }
  return key;
}

std::span<const std::uint8_t, kEncodedKeyLength> EncodedKeyOf(
    std::span<const std::uint8_t, kProductIdBufferSize> record) {
  return record.subspan<kEncodedKeyOffset, kEncodedKeyLength>();
}

std::span<const std::uint8_t, kEncodedKeyLength> EncodedKeyOfVersion4(
    std::span<const std::uint8_t, kVersion4RecordSize> record) {
  return record.subspan<kVersion4EncodedKeyOffset, kEncodedKeyLength>();
}

}  // namespace mirabex
