#pragma once

// A file mapped read-only into memory: its bytes cost no heap, and the pages
// that are never touched are never read.

#include <filesystem>
#include <string_view>

namespace mirabex::registry {

class MappedFile {
 public:
  // Empty bytes when the file cannot be mapped (or is empty); Error then
  // holds the errno of the failure (0 for an empty file).
  explicit MappedFile(const std::filesystem::path& file);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Bytes() const { return {static_cast<const char*>(address_), size_}; }
  int Error() const { return error_; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
  int error_ = 0;
};

}  // namespace mirabex::registry
