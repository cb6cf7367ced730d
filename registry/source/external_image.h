#pragma once

// Containers read by libraries of their own rather than through The Sleuth
// Kit (QCOW2 through libqcow, VHD and VHDX through libvhdi, VMDK through
// libvmdk, each with the parents of a differencing disk, which The Sleuth
// Kit does not open; VDI through a reader of our own), handed to it as
// images of its external kind, so that their tables and volumes are read as
// every image's are.

#include <cstdint>
#include <memory>
#include <string>
#include <tsk/libtsk.h>

namespace mirabex::registry {

// The disk a container holds, read at any offset.
class DiskReader {
 public:
  virtual ~DiskReader() = default;
  virtual std::uint64_t Size() const = 0;
  // All `length` bytes at `offset` (within Size), or false.
  virtual bool Read(std::uint64_t offset, char* into, std::size_t length) = 0;
};

// "FILE: not a disk image that can be read: reason".
std::string UnreadableImage(const std::string& file, const std::string& reason);

// The disk as an image The Sleuth Kit reads; closing it frees `disk`.
TSK_IMG_INFO* OpenExternalImage(std::unique_ptr<DiskReader> disk);

// The disk inside each container; null, with "FILE: reason", when it cannot
// be read. A differencing one is read through its parents.
std::unique_ptr<DiskReader> OpenQcowDisk(const std::string& file, std::string& error);
std::unique_ptr<DiskReader> OpenVhdiDisk(const std::string& file, std::string& error);  // VHD and VHDX
std::unique_ptr<DiskReader> OpenVmdkDisk(const std::string& file, std::string& error);
std::unique_ptr<DiskReader> OpenVdiDisk(const std::string& file, std::string& error);

}  // namespace mirabex::registry
