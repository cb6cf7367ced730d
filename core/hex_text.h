#pragma once

// Hexadecimal digits as the registry's text formats write and read them.

#include <cstdint>
#include <string>

namespace mirabex::text {

// `value` in lower-case hex, padded with zeros to at least `minDigits`.
inline std::string LowerHex(std::uint64_t value, std::size_t minDigits = 1) {
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789abcdef"[value % 16]);
    value /= 16;
  } while (value != 0);
  if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return digits;
}

// A number as messages name an offset or a size in a file: "0x1a020".
inline std::string PrefixedHex(std::uint64_t value) { return "0x" + LowerHex(value); }

// The value of a hex digit of either case; -1 for any other character.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace mirabex::text
