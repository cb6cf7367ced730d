// A disk image holding a Windows installation, read in place and never
// written: an image is evidence. The image's container, partition table and
// file system are read by The Sleuth Kit as far as they are used: the
// table, the volume's metadata, and the pages of the hives when their keys
// are read.

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <tsk/libtsk.h>
#include <vector>

#include "registry/hive/hive_file.h"
#include "registry/hive/logged_hive.h"
#include "registry/hive/regf_format.h"
#include "registry/source/external_image.h"
#include "registry/source/folder_tree.h"
#include "registry/source/image_name.h"
#include "registry/source/image_signature.h"
#include "registry/source/source_kind.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kWriteRefusal = "an image is evidence; nothing is ever written into it";

struct ImageCloser {
  void operator()(TSK_IMG_INFO* image) const { tsk_img_close(image); }
  void operator()(TSK_VS_INFO* table) const { tsk_vs_close(table); }
  void operator()(TSK_FS_INFO* volume) const { tsk_fs_close(volume); }
  void operator()(TSK_FS_DIR* folder) const { tsk_fs_dir_close(folder); }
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

// One volume of the image as a tree of folders.
class ImageVolume final : public FolderTree {
 public:
  ImageVolume(std::shared_ptr<OpenImage> image, Tsk<TSK_FS_INFO> volume, std::string shownAs)
      : image_(std::move(image)), volume_(std::move(volume)), shownAs_(std::move(shownAs)) {}

  std::string FindEntry(const std::string& folder, std::string_view name) const override {
    Tsk<TSK_FS_DIR> dir(tsk_fs_dir_open(volume_.get(), folder.c_str()));
    if (!dir) return {};
    for (std::size_t index = 0; index < tsk_fs_dir_getsize(dir.get()); ++index) {
      const TSK_FS_NAME* entry = tsk_fs_dir_get_name(dir.get(), index);
      if (entry && entry->name && (entry->flags & TSK_FS_NAME_FLAG_ALLOC) && NamesEqual(entry->name, name)) {
        return (folder == "/" ? folder : folder + "/") + entry->name;
      }
    }
    return {};
  }

  std::string MountHive(LoadedRegistry& registry, const std::string& file, HiveMountPoint mountPoint) const override {
    const std::shared_ptr<TSK_FS_FILE> hive = OpenFile(file);
    if (!hive || !hive->meta) return Shown(file) + ": cannot be read in the image: " + TskError();
    if (hive->meta->type != TSK_FS_META_TYPE_REG) return Shown(file) + ": not a file";
    char head[4];
    if (!ReadInto(*hive, 0, sizeof head, head) || !LooksLikeHive({head, sizeof head})) {
      return Shown(file) + ": not a regf hive file";
    }
    hives_.push_back(file);
    auto bytes = std::make_unique<HiveFile>(
        static_cast<std::uint64_t>(hive->meta->size),
        [hive](std::uint64_t offset, std::size_t length, char* into) { return ReadInto(*hive, offset, length, into); });
    return MountHiveBytes(registry, Shown(file), std::move(bytes), LogsOf(file), std::move(mountPoint),
                          std::string(kWriteRefusal));
  }

  std::string Shown(const std::string& path) const override { return shownAs_ + ":" + path; }

  bool HoldsWindows() const { return !ConfigFolderOf(*this, "/").empty(); }
  // The entry at `path` ('/'-separated from the root), its names matched
  // without regard to case; empty when there is none.
  std::string Find(std::string_view path) const {
    std::string found = "/";
    for (std::size_t start = 0; start < path.size() && !found.empty();) {
      const std::size_t end = std::min(path.find('/', start), path.size());
      if (end > start) found = FindEntry(found, path.substr(start, end - start));
      start = end + 1;
    }
    return found;
  }
  const std::vector<std::string>& Hives() const { return hives_; }
  // Keeps the volume open for as long as one of its hives is read.
  void Own(const std::shared_ptr<ImageVolume>& self) { self_ = self; }

 private:
  // The volume stays open for as long as one of its files is.
  std::shared_ptr<TSK_FS_FILE> OpenFile(const std::string& file) const {
    TSK_FS_FILE* opened = tsk_fs_file_open(volume_.get(), nullptr, file.c_str());
    if (!opened) return nullptr;
    return {opened, [volume = self_.lock()](TSK_FS_FILE* open) { tsk_fs_file_close(open); }};
  }

  static bool ReadInto(TSK_FS_FILE& file, std::uint64_t offset, std::size_t length, char* into) {
    const ssize_t got =
        tsk_fs_file_read(&file, static_cast<TSK_OFF_T>(offset), into, length, TSK_FS_FILE_READ_FLAG_NONE);
    return got == static_cast<ssize_t>(length);
  }

  // The transaction logs beside `hive` in its folder, read through the image.
  std::vector<LogReader> LogsOf(const std::string& hive) const {
    const std::size_t slash = hive.rfind('/');
    const std::string folder = slash == 0 ? "/" : hive.substr(0, slash);
    const std::string name = hive.substr(slash + 1);
    std::vector<LogReader> logs;
    for (const char* suffix : kTransactionLogSuffixes) {
      const std::string log = FindEntry(folder, name + suffix);
      if (log.empty()) continue;
      logs.push_back(
          {Shown(log), [this, log](std::uintmax_t limit, bool whole) { return ReadLog(log, limit, whole); }});
    }
    return logs;
  }

  files::FileContent ReadLog(const std::string& log, std::uintmax_t limit, bool whole) const {
    const std::shared_ptr<TSK_FS_FILE> file = OpenFile(log);
    if (!file || !file->meta) return {false, {}, "cannot be read in the image: " + TskError()};
    const auto size = static_cast<std::uintmax_t>(file->meta->size);
    if (whole && size > limit) return {false, {}, "too large for a transaction log"};
    std::string bytes(static_cast<std::size_t>(std::min(size, limit)), '\0');
    if (!ReadInto(*file, 0, bytes.size(), bytes.data())) return {false, {}, "cannot be read in the image"};
    return {true, std::move(bytes), {}};
  }

  std::shared_ptr<OpenImage> image_;
  Tsk<TSK_FS_INFO> volume_;
  std::string shownAs_;
  std::weak_ptr<ImageVolume> self_;
  mutable std::vector<std::string> hives_;
};

// A partition of an image, or its bare volume, with its file system.
struct ImagePartition {
  std::string partition;                // its number, from 1; "" for a bare volume
  std::string description;              // its name in a GPT
  std::shared_ptr<ImageVolume> volume;  // null when no file system in it can be read

  bool Named(const std::string& asked) const {
    return partition == asked || (!description.empty() && NamesEqual(description, asked));
  }
  bool HoldsWindows() const { return volume && volume->HoldsWindows(); }
};

std::shared_ptr<ImageVolume> VolumeOf(const std::shared_ptr<OpenImage>& image, TSK_FS_INFO* volume,
                                      std::string shownAs) {
  tsk_error_reset();
  if (!volume) return nullptr;
  auto opened = std::make_shared<ImageVolume>(image, Tsk<TSK_FS_INFO>(volume), std::move(shownAs));
  opened->Own(opened);
  return opened;
}

std::vector<ImagePartition> PartitionsOf(const std::shared_ptr<OpenImage>& image, const std::string& name) {
  if (!image->table) {
    return {{"", "", VolumeOf(image, tsk_fs_open_img(image->image.get(), 0, TSK_FS_TYPE_DETECT), name)}};
  }
  std::vector<ImagePartition> found;
  for (TSK_PNUM_T index = 0; index < image->table->part_count; ++index) {
    const TSK_VS_PART_INFO* part = tsk_vs_part_get(image->table.get(), index);
    if (!part || !(part->flags & TSK_VS_PART_FLAG_ALLOC)) continue;
    const std::string partition = std::to_string(found.size() + 1);
    found.push_back({partition, part->desc ? part->desc : "",
                     VolumeOf(image, tsk_fs_open_vol(part, TSK_FS_TYPE_DETECT), name + "@" + partition)});
  }
  return found;
}

std::string Listed(const std::vector<ImagePartition>& partitions) {
  std::string listed;
  for (const ImagePartition& found : partitions) {
    listed += (listed.empty() ? "" : ", ") + found.partition;
    if (!found.description.empty()) listed += " (" + found.description + ")";
  }
  return listed;
}

// The Sleuth Kit is told which container it reads: left to find out, it
// tries each library in turn, and those that fail leak. Those that may be
// differencing disks are read by their libraries here, with their parents.
Tsk<TSK_IMG_INFO> OpenImageFile(const SourceProbe& probe, std::string& error) {
  using DiskOpener = std::unique_ptr<DiskReader> (*)(const std::string&, std::string&);
  DiskOpener opener = nullptr;
  TSK_IMG_TYPE_ENUM type = TSK_IMG_TYPE_RAW;
  switch (ContainerOf(probe.Head().bytes)) {
    case ImageContainer::Qcow: opener = OpenQcowDisk; break;
    case ImageContainer::Vhd: opener = OpenVhdiDisk; break;
    case ImageContainer::Vmdk: opener = OpenVmdkDisk; break;
    case ImageContainer::Vdi: opener = OpenVdiDisk; break;
    case ImageContainer::Ewf: type = TSK_IMG_TYPE_EWF_EWF; break;
    default: break;
  }
  Tsk<TSK_IMG_INFO> image;
  if (opener) {
    std::unique_ptr<DiskReader> disk = opener(probe.Name(), error);
    if (!disk) return image;
    image.reset(OpenExternalImage(std::move(disk)));
  } else {
    const char* files[] = {probe.Name().c_str()};
    image.reset(tsk_img_open_utf8(1, files, type, 0));
  }
  if (!image) error = UnreadableImage(probe.Name(), TskError());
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

// The image's partitions as The Sleuth Kit reads them; nothing, with the
// reason, when the image cannot be read.
std::optional<std::vector<ImagePartition>> OpenPartitions(const std::string& file, std::string& error) {
  auto image = std::make_shared<OpenImage>();
  image->image = OpenImageFile(SourceProbe(file), error);
  if (!image->image) return std::nullopt;
  image->table.reset(tsk_vs_open(image->image.get(), 0, TableTypeOf(image->image.get())));
  tsk_error_reset();
  return PartitionsOf(image, file);
}

// Notes the hives read of `used`: one entry for each partition of an image, however many sources name it.
void NoteImageUsed(OpenedSource& opened, const std::string& image, const ImagePartition& used) {
  auto known = std::find_if(opened.images.begin(), opened.images.end(), [&](const ImageUsed& noted) {
    return noted.image == image && noted.partition == used.partition;
  });
  if (known == opened.images.end()) known = opened.images.insert(known, ImageUsed{image, used.partition, {}});
  const std::vector<std::string>& hives = used.volume->Hives();
  known->hives.insert(known->hives.end(), hives.begin(), hives.end());
}

std::string MountImage(LoadedRegistry& registry, const ImageName& name, OpenedSource& opened) {
  std::string error;
  std::optional<std::vector<ImagePartition>> volumes = OpenPartitions(name.file, error);
  if (!volumes) return error;
  std::erase_if(*volumes, [&](const ImagePartition& found) {
    return !found.HoldsWindows() || (!name.partition.empty() && !found.Named(name.partition));
  });
  if (!name.partition.empty() && volumes->empty()) {
    return name.file + ": no partition " + name.partition + " holding Windows\\System32\\config";
  }
  if (volumes->empty())
    return name.file + ": no volume of the image holds a Windows installation (Windows\\System32\\config)";
  if (volumes->size() > 1) {
    return name.file + ": several partitions hold a Windows installation: " + Listed(*volumes) + "; pick one as " +
           name.file + "@N";
  }
  const ImagePartition& chosen = volumes->front();
  if (std::string failed = MountOfflineWindows(registry, *chosen.volume, "/"); !failed.empty()) return failed;
  NoteImageUsed(opened, name.file, chosen);
  return {};
}

// The partition `name` asks for, or the image's only readable volume when it
// asks for none; nothing, with the reason, when there is no such one.
std::optional<ImagePartition> PartitionAskedFor(const ImageName& name, std::string& error) {
  std::optional<std::vector<ImagePartition>> partitions = OpenPartitions(name.file, error);
  if (!partitions) return std::nullopt;
  if (!name.partition.empty()) {
    std::erase_if(*partitions, [&](const ImagePartition& found) { return !found.Named(name.partition); });
    if (partitions->empty()) {
      error = name.file + ": no partition " + name.partition;
      return std::nullopt;
    }
  }
  std::erase_if(*partitions, [](const ImagePartition& found) { return !found.volume; });
  if (partitions->size() == 1) return partitions->front();
  if (partitions->empty()) {
    error =
        (name.partition.empty() ? name.file : name.file + "@" + name.partition) + ": no file system in it can be read";
  } else {
    error = name.file + ": several partitions hold a file system: " + Listed(*partitions) + "; name one as " +
            name.file + "@N:/PATH";
  }
  return std::nullopt;
}

}  // namespace

const SourceKind kDiskImageSource{
    [](const SourceProbe& probe) {
      return !probe.IsFolder() && probe.Head().ok && LooksLikeDiskImage(probe.Head().bytes);
    },
    [](LoadedRegistry& registry, const SourceProbe& probe, OpenedSource& opened) {
      return MountImage(registry, {probe.Name(), ""}, opened);
    },
};

const SourceKind kImagePartitionSource{
    [](const SourceProbe& probe) { return !probe.Exists() && ImageNamed(probe.Name()).has_value(); },
    [](LoadedRegistry& registry, const SourceProbe& probe, OpenedSource& opened) {
      return MountImage(registry, *ImageNamed(probe.Name()), opened);
    },
};

std::string MountHiveInImage(LoadedRegistry& registry, const FileInImage& file, HiveMountPoint mountPoint,
                             OpenedSource& opened) {
  std::string error;
  const std::optional<ImagePartition> partition = PartitionAskedFor(file.image, error);
  if (!partition) return error;
  const std::string hive = partition->volume->Find(file.path);
  if (hive.empty()) return partition->volume->Shown(file.path) + ": no such file in the volume";
  if (std::string failed = partition->volume->MountHive(registry, hive, std::move(mountPoint)); !failed.empty()) {
    return failed;
  }
  NoteImageUsed(opened, file.image.file, *partition);
  return {};
}

}  // namespace mirabex::registry
