#pragma once

// Numbers as Windows and the firmware store them: least significant byte first.

#include <cstddef>
#include <cstdint>
#include <span>

namespace mirabex {

// The 32-bit number at `at`, whose four bytes the caller has checked lie within `bytes`.
constexpr std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Writes the `width` low bytes of `value` at `at`, least significant first,
// into room the caller has checked lies within `bytes`.
template <typename Bytes>
constexpr void PutLittleEndian(Bytes& bytes, std::size_t at, std::uint64_t value, std::size_t width = 4) {
  for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<typename Bytes::value_type>(value >> (8 * i));
}

}  // namespace mirabex
