#pragma once

// What tells whether a file still holds what was read from it: its size and
// a 64-bit hash of every byte. Not a defence against a forger, who could
// write the file anyway, but against another writer's change of any size
// and at any time, the modification time put back included.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirabex::files {

struct ContentDigest {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const ContentDigest&) const = default;
};

class DigestBuilder {
 public:
  void Add(std::string_view bytes);
  ContentDigest Digest() const;

 private:
  std::uint64_t size_ = 0;
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
  char held_[8] = {};  // the bytes since the last whole word
  std::size_t heldSize_ = 0;
};

ContentDigest DigestOf(std::string_view bytes);

// The digest of the file's content, read in pieces; nothing when it cannot
// be read, with the reason in `error`.
std::optional<ContentDigest> DigestOfFile(const std::filesystem::path& file, std::string& error);

}  // namespace mirabex::files
