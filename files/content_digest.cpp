#include "files/content_digest.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

namespace mirabex::files {
namespace {

constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
constexpr int kRotation = 29;

// Each step is a bijection of the state for a given word, so a change to any
// one word always changes the digest; the rotation carries high bits down.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t word) { return std::rotl((hash ^ word) * kMultiplier, kRotation); }

std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

// Eight bytes a step, the bytes short of a word held back for the next
// piece, so that pieces of any size give the same digest.
void DigestBuilder::Add(std::string_view bytes) {
  size_ += bytes.size();
  if (heldSize_ > 0) {
    const std::size_t take = std::min(bytes.size(), sizeof held_ - heldSize_);
    std::memcpy(held_ + heldSize_, bytes.data(), take);
    heldSize_ += take;
    bytes.remove_prefix(take);
    if (heldSize_ < sizeof held_) return;
    hash_ = Mix(hash_, WordAt(held_));
    heldSize_ = 0;
  }
  const char* next = bytes.data();
  for (const char* end = next + bytes.size() / 8 * 8; next != end; next += 8) hash_ = Mix(hash_, WordAt(next));
  heldSize_ = bytes.size() % 8;
  std::memcpy(held_, next, heldSize_);
}

ContentDigest DigestBuilder::Digest() const {
  char last[sizeof held_] = {};
  std::memcpy(last, held_, heldSize_);
  return {size_, Mix(Mix(hash_, WordAt(last)), size_)};
}

ContentDigest DigestOf(std::string_view bytes) {
  DigestBuilder builder;
  builder.Add(bytes);
  return builder.Digest();
}

std::optional<ContentDigest> DigestOfFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  DigestBuilder builder;
  std::vector<char> piece(1 << 16);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    builder.Add({piece.data(), static_cast<std::size_t>(in.gcount())});
  }
  if (in.bad()) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  return builder.Digest();
}

}  // namespace mirabex::files
