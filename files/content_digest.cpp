#include "files/content_digest.h"

#include <fstream>
#include <vector>

namespace mirabex::files {

// FNV-1a: byte by byte, so that pieces of any size give the same digest.
void DigestBuilder::Add(std::string_view bytes) {
  for (const char byte : bytes) {
    hash_ = (hash_ ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
  }
  size_ += bytes.size();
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
