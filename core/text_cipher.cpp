#include "core/text_cipher.h"

#include <cmath>

namespace mirabex {
namespace {

enum class Direction { Encrypt, Decrypt };

// The signed shift that enciphering applies at position k; deciphering
// applies its negation.
long long ShiftAt(std::size_t k, long long digest) {
  const long long step = digest - kCipherOffsets[k];
  const auto position = static_cast<long long>(k);
  return k % 2 == 0 ? position - step : step + position;
}

char Shifted(char c, long long shift) {
  const long long code = static_cast<unsigned char>(c) + shift % 256;
  return static_cast<char>(static_cast<unsigned char>((code % 256 + 256) % 256));
}

std::string Transform(std::string_view text, std::string_view key, Direction direction) {
  const long long digest = KeyDigest(key);
  std::string out;
  out.reserve(text.size());
  std::size_t k = 0;
  for (char c : text) {
    k = (k + 1) % kCipherOffsets.size();
    const long long shift = ShiftAt(k, digest);
    out += Shifted(c, direction == Direction::Encrypt ? shift : -shift);
  }
  return out;
}

}  // namespace

long long KeyDigest(std::string_view ansiKey) {
  double sum = 0;
  for (char c : ansiKey) sum += static_cast<unsigned char>(c);
  return static_cast<long long>(std::floor(sum * kDigestScale / kDigestDivisor));
}

std::string EncryptText(std::string_view ansiText, std::string_view ansiKey) {
  return Transform(ansiText, ansiKey, Direction::Encrypt);
}

std::string DecryptText(std::string_view ansiText, std::string_view ansiKey) {
  return Transform(ansiText, ansiKey, Direction::Decrypt);
}

}  // namespace mirabex
