#include "files/content_digest.h"

#include <fstream>
#include <vector>

// The build's choice of XXH3: the system's library where it picks the
// processor's vector instructions, else the header inlined.
#include "xxh3.h"

namespace mirabex::files {

struct DigestBuilder::State {
  XXH3_state_t hash;
};

DigestBuilder::DigestBuilder() : state_(std::make_unique<State>()) { XXH3_64bits_reset(&state_->hash); }

DigestBuilder::~DigestBuilder() = default;
DigestBuilder::DigestBuilder(DigestBuilder&&) noexcept = default;
DigestBuilder& DigestBuilder::operator=(DigestBuilder&&) noexcept = default;

void DigestBuilder::Add(std::string_view bytes) {
  size_ += bytes.size();
  XXH3_64bits_update(&state_->hash, bytes.data(), bytes.size());
}

ContentDigest DigestBuilder::Digest() const { return {size_, XXH3_64bits_digest(&state_->hash)}; }

ContentDigest DigestOf(std::string_view bytes) { return {bytes.size(), XXH3_64bits(bytes.data(), bytes.size())}; }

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
