#include "core/product_key_decoder.h"

#include <algorithm>

namespace mirabex {

namespace {

constexpr std::size_t kGroups = 5;
constexpr std::size_t kGroupLength = 5;
constexpr std::uint32_t kGroupDivisor = 24 * 24 * 24 * 24 * 24;  // one group's worth of digits

// The fifteen bytes as a number in 32-bit limbs, most significant first.
using Limbs = std::array<std::uint32_t, 4>;

Limbs LimbsOf(std::span<const std::uint8_t, kEncodedKeyLength> encoded) {
  Limbs limbs{};
  for (std::size_t byte = 0; byte < encoded.size(); ++byte) {
    limbs[limbs.size() - 1 - byte / 4] |= static_cast<std::uint32_t>(encoded[byte]) << (8 * (byte % 4));
  }
  return limbs;
}

// Divides in place; the remainder is the next group's digits. The mouse-over
// re-reads the key, so a group is divided off at once rather than digit by
// digit through all fifteen bytes.
std::uint32_t DivideOffGroup(Limbs& limbs) {
  std::uint64_t remainder = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t dividend = (remainder << 32) | limb;
    limb = static_cast<std::uint32_t>(dividend / kGroupDivisor);
    remainder = dividend % kGroupDivisor;
  }
  return static_cast<std::uint32_t>(remainder);
}

}  // namespace

std::string DecodeProductKey(std::span<const std::uint8_t, kEncodedKeyLength> encoded) {
  Limbs limbs = LimbsOf(encoded);
  std::string key(kGroups * (kGroupLength + 1) - 1, '-');
  // The least significant digit is the key's last character.
  for (std::size_t group = kGroups; group-- > 0;) {
    std::uint32_t digits = DivideOffGroup(limbs);
    for (std::size_t place = kGroupLength; place-- > 0;) {
      key[group * (kGroupLength + 1) + place] = kKeyAlphabet[digits % 24];
      digits /= 24;
    }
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
