#pragma once

// A hash of a registry name's upper-cased form, so that names that compare
// equal without regard to case (ansi::SameUpperCaseUtf8) hash alike. ASCII,
// what nearly every name is, is upper-cased as it is hashed, without a copy.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ansi_text.h"
#include "core/unicode_text.h"

namespace mirabex::registry {

inline std::uint64_t UpperCaseHash(std::string_view name) {
  const auto fnv1a = [](std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
      const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      hash = (hash ^ static_cast<unsigned char>(upper)) * 1099511628211ull;
    }
    return hash;
  };
  return unicode::AsciiPrefixLength(name) == name.size() ? fnv1a(name) : fnv1a(ansi::UpperCaseUtf8(name));
}

// Spreads a hash as MurmurHash3 finishes, so that the low bits a table uses depend on every bit.
inline std::size_t MixedHash(std::uint64_t hash) {
  hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDull;
  hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53ull;
  return static_cast<std::size_t>(hash ^ (hash >> 33));
}

}  // namespace mirabex::registry
