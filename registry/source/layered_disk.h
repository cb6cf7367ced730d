#pragma once

// A container whose disk may be the child of a parent file beside it (a
// differencing VHD or VHDX, a VMDK snapshot, a QCOW2 overlay): what the child
// holds is read from it, the rest from its parent, and so on up the chain.
// The libraries that read these formats share one shape, which `Format`
// wraps for one of them. The parent is looked for beside the child by the
// base name the child records, never by the path it records, so that an
// image cannot make the program open a file elsewhere; and it must be the
// parent the child was made from, as far as the format can tell.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "registry/source/external_image.h"

namespace mirabex::registry {

// "FILE: reason" for `file` that cannot be read, the image named or, when
// `children` is not empty, the parent of the last of them.
std::string UnreadableLayer(const std::filesystem::path& file, const std::vector<std::filesystem::path>& children,
                            const std::string& reason);

// Where the parent that `child` records as `recorded` is looked for: beside
// it, by its base name (after the last '/' or '\').
std::filesystem::path ParentBeside(const std::filesystem::path& child, const std::string& recorded);

// Why `parent`, looked for for the last of `children`, is not opened: it is
// missing, or one of the chain itself; empty when it may be.
std::string RefusedParent(const std::vector<std::filesystem::path>& children, const std::filesystem::path& parent);

// A `Format` gives, as the empty text or the library's reason:
//   Open(Handle*&, file), Close(Handle*&), MediaSize(Handle*, size),
//   ParentName(Handle*, file, name) (empty for a disk of its own), and
//   Adopt(child, parent), which checks that `parent` is the child's and reads through it;
// and Read(Handle*, offset, into, length), true when all bytes were read.
template <typename Format>
class LayeredDisk final : public DiskReader {
 public:
  LayeredDisk() = default;
  LayeredDisk(const LayeredDisk&) = delete;
  LayeredDisk& operator=(const LayeredDisk&) = delete;
  // The child is closed before the parent it reads through.
  ~LayeredDisk() override {
    if (handle_) Format::Close(handle_);
  }

  // The empty text, or "FILE: reason". `children` holds the files opened
  // before it whose parent this is, the image named first.
  std::string Open(const std::filesystem::path& file, std::vector<std::filesystem::path>& children) {
    std::string parentName;
    std::string reason = Format::Open(handle_, file.string());
    if (reason.empty()) reason = Format::MediaSize(handle_, size_);
    if (reason.empty()) reason = Format::ParentName(handle_, file, parentName);
    if (!reason.empty()) return UnreadableLayer(file, children, reason);
    if (parentName.empty()) return {};
    const std::filesystem::path parent = ParentBeside(file, parentName);
    children.push_back(file);
    if (std::string refused = RefusedParent(children, parent); !refused.empty()) return refused;
    parent_ = std::make_unique<LayeredDisk>();
    if (std::string error = parent_->Open(parent, children); !error.empty()) return error;
    if (std::string mismatch = Format::Adopt(handle_, parent_->handle_); !mismatch.empty()) {
      return file.string() + ": " + parent.string() + " is not its parent: " + mismatch;
    }
    return {};
  }

  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t offset, char* into, std::size_t length) override {
    return Format::Read(handle_, offset, into, length);
  }

 private:
  typename Format::Handle* handle_ = nullptr;
  std::unique_ptr<LayeredDisk> parent_;
  std::uint64_t size_ = 0;
};

// The disk of `file` through its chain of parents; null, with "FILE: reason", when it cannot be read.
template <typename Format>
std::unique_ptr<DiskReader> OpenLayeredDisk(const std::string& file, std::string& error) {
  auto disk = std::make_unique<LayeredDisk<Format>>();
  std::vector<std::filesystem::path> children;
  error = disk->Open(file, children);
  if (!error.empty()) return nullptr;
  return disk;
}

}  // namespace mirabex::registry
