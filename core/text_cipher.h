#pragma once

// The cipher of the key files: a position-dependent shift of each ANSI code,
// driven by one whole number (the digest) derived from the key. Both
// directions are pure and keep no state between calls.

#include <array>
#include <string>
#include <string_view>

namespace mirabex {

// The constants of the cipher. Changing any of them makes every key file
// written before unreadable, so they stay fixed.
inline constexpr double kDigestScale = 0.75;
inline constexpr int kDigestDivisor = 3;
inline constexpr std::array<int, 6> kCipherOffsets = {7, 3, 9, 4, 6, 2};

// The whole part of (sum of the key's codes) * kDigestScale / kDigestDivisor.
long long KeyDigest(std::string_view ansiKey);

// A code that leaves 0..255 wraps round modulo 256 in both directions, so that
// every text deciphers back exactly; a text whose codes stay in range is
// enciphered without any wrapping.
std::string EncryptText(std::string_view ansiText, std::string_view ansiKey);
std::string DecryptText(std::string_view ansiText, std::string_view ansiKey);

}  // namespace mirabex
