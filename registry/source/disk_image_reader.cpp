// The disk-image module: an image's container, partition table and file
// system read by The Sleuth Kit as far as they are used (the table, the
// volume's metadata, and the pages of the files as they are read).

#include "registry/source/disk_image_reader.h"

#include <memory>
#include <tsk/libtsk.h>

#include "registry/source/external_image.h"

namespace mirabex::registry {
namespace {

struct ImageCloser {
  void operator()(TSK_IMG_INFO* image) const { tsk_img_close(image); }
  void operator()(TSK_VS_INFO* table) const { tsk_vs_close(table); }
  void operator()(TSK_FS_INFO* volume) const { tsk_fs_close(volume); }
  void operator()(TSK_FS_DIR* folder) const { tsk_fs_dir_close(folder); }
  void operator()(TSK_FS_FILE* file) const { tsk_fs_file_close(file); }
};
template <typename T>
using Tsk = std::unique_ptr<T, ImageCloser>;

// An image open with its table; each volume keeps it open while it is read.
struct OpenImage {
  Tsk<TSK_IMG_INFO> image;
  Tsk<TSK_VS_INFO> table;  // null for a bare volume
};

std::string TskError() {
  const char* message = tsk_error_get();
  std::string text = message ? message : "unknown error";
  tsk_error_reset();
  return text;
}

class TskFile final : public ImageFile {
 public:
  TskFile(std::shared_ptr<const ImageFileSystem> volume, Tsk<TSK_FS_FILE> file)
      : volume_(std::move(volume)), file_(std::move(file)) {}

  bool IsRegular() const override { return file_->meta->type == TSK_FS_META_TYPE_REG; }
  std::uint64_t Size() const override { return static_cast<std::uint64_t>(file_->meta->size); }
  bool Read(std::uint64_t offset, std::size_t length, char* into) const override {
    const ssize_t got =
        tsk_fs_file_read(file_.get(), static_cast<TSK_OFF_T>(offset), into, length, TSK_FS_FILE_READ_FLAG_NONE);
    return got == static_cast<ssize_t>(length);
  }

 private:
  std::shared_ptr<const ImageFileSystem> volume_;  // closed after the file, which reads through it
  Tsk<TSK_FS_FILE> file_;
};

class TskFileSystem final : public ImageFileSystem, public std::enable_shared_from_this<TskFileSystem> {
 public:
  TskFileSystem(std::shared_ptr<OpenImage> image, Tsk<TSK_FS_INFO> volume)
      : image_(std::move(image)), volume_(std::move(volume)) {}

  std::string FindEntry(const std::string& folder,
                        const std::function<bool(std::string_view name)>& matches) const override {
    Tsk<TSK_FS_DIR> dir(tsk_fs_dir_open(volume_.get(), folder.c_str()));
    if (!dir) return {};
    for (std::size_t index = 0; index < tsk_fs_dir_getsize(dir.get()); ++index) {
      const TSK_FS_NAME* entry = tsk_fs_dir_get_name(dir.get(), index);
      if (entry && entry->name && (entry->flags & TSK_FS_NAME_FLAG_ALLOC) && matches(entry->name)) {
        return (folder == "/" ? folder : folder + "/") + entry->name;
      }
    }
    return {};
  }

  std::shared_ptr<const ImageFile> OpenFile(const std::string& path, std::string& reason) const override {
    Tsk<TSK_FS_FILE> file(tsk_fs_file_open(volume_.get(), nullptr, path.c_str()));
    if (!file || !file->meta) {
      reason = "cannot be read in the image: " + TskError();
      return nullptr;
    }
    return std::make_shared<TskFile>(shared_from_this(), std::move(file));
  }

 private:
  std::shared_ptr<OpenImage> image_;
  Tsk<TSK_FS_INFO> volume_;
};

std::shared_ptr<const ImageFileSystem> FileSystemOf(const std::shared_ptr<OpenImage>& image, TSK_FS_INFO* volume) {
  tsk_error_reset();
  if (!volume) return nullptr;
  return std::make_shared<TskFileSystem>(image, Tsk<TSK_FS_INFO>(volume));
}

std::vector<ImageVolumeFound> VolumesOf(const std::shared_ptr<OpenImage>& image) {
  if (!image->table) return {{"", "", FileSystemOf(image, tsk_fs_open_img(image->image.get(), 0, TSK_FS_TYPE_DETECT))}};
  std::vector<ImageVolumeFound> found;
  for (TSK_PNUM_T index = 0; index < image->table->part_count; ++index) {
    const TSK_VS_PART_INFO* part = tsk_vs_part_get(image->table.get(), index);
    if (!part || !(part->flags & TSK_VS_PART_FLAG_ALLOC)) continue;
    found.push_back({std::to_string(found.size() + 1), part->desc ? part->desc : "",
                     FileSystemOf(image, tsk_fs_open_vol(part, TSK_FS_TYPE_DETECT))});
  }
  return found;
}

// The Sleuth Kit is told which container it reads: left to find out, it
// tries each library in turn, and those that fail leak. Those that may be
// differencing disks are read by their libraries here, with their parents.
Tsk<TSK_IMG_INFO> OpenImageFile(const std::string& file, ImageContainer container, std::string& error) {
  using DiskOpener = std::unique_ptr<DiskReader> (*)(const std::string&, std::string&);
  DiskOpener opener = nullptr;
  TSK_IMG_TYPE_ENUM type = TSK_IMG_TYPE_RAW;
  switch (container) {
    case ImageContainer::Qcow: opener = OpenQcowDisk; break;
    case ImageContainer::Vhd: opener = OpenVhdiDisk; break;
    case ImageContainer::Vmdk: opener = OpenVmdkDisk; break;
    case ImageContainer::Vdi: opener = OpenVdiDisk; break;
    case ImageContainer::Ewf: type = TSK_IMG_TYPE_EWF_EWF; break;
    default: break;
  }
  Tsk<TSK_IMG_INFO> image;
  if (opener) {
    std::unique_ptr<DiskReader> disk = opener(file, error);
    if (!disk) return image;
    image.reset(OpenExternalImage(std::move(disk)));
  } else {
    const char* files[] = {file.c_str()};
    image.reset(tsk_img_open_utf8(1, files, type, 0));
  }
  if (!image) error = UnreadableImage(file, TskError());
  return image;
}

// The table is told apart here too: found out by The Sleuth Kit, a GPT's
// protective MBR is read as a table of its own as well, and leaks.
TSK_VS_TYPE_ENUM TableTypeOf(TSK_IMG_INFO* image) {
  constexpr std::string_view kGptSignature = "EFI PART";
  char first[1024];
  if (tsk_img_read(image, 0, first, sizeof first) != static_cast<ssize_t>(sizeof first)) return TSK_VS_TYPE_DOS;
  return std::string_view(first + 512, kGptSignature.size()) == kGptSignature ? TSK_VS_TYPE_GPT : TSK_VS_TYPE_DOS;
}

class TskImageReader final : public DiskImageReader {
 public:
  std::optional<std::vector<ImageVolumeFound>> Volumes(const std::string& file, ImageContainer container,
                                                       std::string& error) const override {
    auto image = std::make_shared<OpenImage>();
    image->image = OpenImageFile(file, container, error);
    if (!image->image) return std::nullopt;
    image->table.reset(tsk_vs_open(image->image.get(), 0, TableTypeOf(image->image.get())));
    tsk_error_reset();
    return VolumesOf(image);
  }
};

}  // namespace
}  // namespace mirabex::registry

extern "C" const mirabex::registry::DiskImageReader* mirabex_disk_image_reader() {
  static const mirabex::registry::TskImageReader reader;
  return &reader;
}
