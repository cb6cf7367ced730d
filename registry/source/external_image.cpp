#include "registry/source/external_image.h"

#include <algorithm>

// The Sleuth Kit exports these for images of its external kind, but
// Debian's headers leave them out.
extern "C" {
void* tsk_img_malloc(size_t size);
void tsk_img_free(void* image);
}

namespace mirabex::registry {
namespace {

constexpr unsigned int kSectorSize = 512;

struct ExternalImage {
  TSK_IMG_INFO info;  // first, as The Sleuth Kit takes the image for it
  DiskReader* disk;
};

DiskReader& DiskOf(TSK_IMG_INFO* image) { return *reinterpret_cast<ExternalImage*>(image)->disk; }

ssize_t ReadImage(TSK_IMG_INFO* image, TSK_OFF_T offset, char* into, size_t length) {
  DiskReader& disk = DiskOf(image);
  if (offset < 0 || static_cast<std::uint64_t>(offset) >= disk.Size()) return -1;
  const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(length, disk.Size() - offset));
  return disk.Read(static_cast<std::uint64_t>(offset), into, count) ? static_cast<ssize_t>(count) : -1;
}

void CloseImage(TSK_IMG_INFO* image) {
  delete &DiskOf(image);
  tsk_img_free(image);
}

void DescribeImage(TSK_IMG_INFO*, FILE*) {}

}  // namespace

std::string UnreadableImage(const std::string& file, const std::string& reason) {
  return file + ": not a disk image that can be read: " + reason;
}

TSK_IMG_INFO* OpenExternalImage(std::unique_ptr<DiskReader> disk) {
  auto* image = static_cast<ExternalImage*>(tsk_img_malloc(sizeof(ExternalImage)));
  if (!image) return nullptr;
  const auto size = static_cast<TSK_OFF_T>(disk->Size());
  image->disk = disk.release();
  TSK_IMG_INFO* opened = tsk_img_open_external(image, size, kSectorSize, ReadImage, CloseImage, DescribeImage);
  if (!opened) CloseImage(&image->info);
  return opened;
}

}  // namespace mirabex::registry
