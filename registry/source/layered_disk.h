#pragma once

// A container whose disk may be the child of a parent file beside it (a
// differencing VHD or VHDX, a VMDK snapshot, a QCOW2 overlay): what the child
// holds is read from it, the rest from its parent, and so on up the chain.
// The libraries that read these formats share one shape, the same functions
// under names of their own, which `Format` names for one of them. The parent is looked for beside the child by the
// base name the child records, never by the path it records, so that an
// image cannot make the program open a file elsewhere; and it must be the
// parent the child was made from, as far as the format can tell.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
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

// The text of a library's `error`, which it frees.
template <typename Format>
std::string LibraryError(typename Format::Error*& error) {
  char text[512] = "unknown error";
  if (error) {
    Format::kErrorSprint(error, text, sizeof text);
    Format::kErrorFree(&error);
  }
  return text;
}

// A `Format` names the library's handle and error types, its functions
// (kInitialize, kOpen with kOpenRead, kClose, kFree, kMediaSize, kRead,
// kSetParent, kErrorSprint, kErrorFree), and gives, as the empty text or the reason:
//   OpenedFurther(handle): what it needs opened beside the file;
//   ParentName(handle, file, name): the parent recorded, empty for a disk of its own;
//   Mismatch(child, parent): why `parent` is not the one the child was made from.
template <typename Format>
class LayeredDisk final : public DiskReader {
  using Handle = typename Format::Handle;
  using Error = typename Format::Error;

 public:
  LayeredDisk() = default;
  LayeredDisk(const LayeredDisk&) = delete;
  LayeredDisk& operator=(const LayeredDisk&) = delete;
  // The child is closed before the parent it reads through.
  ~LayeredDisk() override {
    if (!handle_) return;
    Format::kClose(handle_, nullptr);
    Format::kFree(&handle_, nullptr);
  }

  // The empty text, or "FILE: reason". `children` holds the files opened
  // before it whose parent this is, the image named first.
  std::string Open(const std::filesystem::path& file, std::vector<std::filesystem::path>& children) {
    std::string parentName;
    std::string reason = OpenHandle(file.string());
    if (reason.empty()) reason = Format::ParentName(handle_, file, parentName);
    if (!reason.empty()) return UnreadableLayer(file, children, reason);
    if (parentName.empty()) return {};
    const std::filesystem::path parent = ParentBeside(file, parentName);
    children.push_back(file);
    if (std::string refused = RefusedParent(children, parent); !refused.empty()) return refused;
    parent_ = std::make_unique<LayeredDisk>();
    if (std::string error = parent_->Open(parent, children); !error.empty()) return error;
    if (std::string mismatch = Format::Mismatch(handle_, parent_->handle_); !mismatch.empty()) {
      return file.string() + ": " + parent.string() + " is not its parent: " + mismatch;
    }
    Error* error = nullptr;
    if (Format::kSetParent(handle_, parent_->handle_, &error) != 1) {
      return UnreadableLayer(parent, children, LibraryError<Format>(error));
    }
    return {};
  }

  std::uint64_t Size() const override { return size_; }
  bool Read(std::uint64_t offset, char* into, std::size_t length) override {
    return Format::kRead(handle_, into, length, static_cast<off64_t>(offset), nullptr) == static_cast<ssize_t>(length);
  }

 private:
  std::string OpenHandle(const std::string& file) {
    Error* error = nullptr;
    if (Format::kInitialize(&handle_, &error) != 1) return LibraryError<Format>(error);
    if (Format::kOpen(handle_, file.c_str(), Format::kOpenRead, &error) != 1) {
      Format::kFree(&handle_, nullptr);
      return LibraryError<Format>(error);
    }
    if (std::string further = Format::OpenedFurther(handle_); !further.empty()) return further;
    std::uint64_t size = 0;
    if (Format::kMediaSize(handle_, &size, &error) != 1) return LibraryError<Format>(error);
    size_ = size;
    return {};
  }

  Handle* handle_ = nullptr;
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
