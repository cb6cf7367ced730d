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

}  // namespace mirabex
