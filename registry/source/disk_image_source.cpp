// A disk image holding a Windows installation, read in place and never
// written: an image is evidence. The image itself is read through the
// disk-image module, as far as it is used: the table, the volume's
// metadata, and the pages of the hives when their keys are read.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "registry/hive/hive_file.h"
#include "registry/hive/logged_hive.h"
#include "registry/hive/regf_format.h"
#include "registry/source/disk_image_module.h"
#include "registry/source/folder_tree.h"
#include "registry/source/image_name.h"
#include "registry/source/image_signature.h"
#include "registry/source/source_kind.h"

namespace mirabex::registry {
namespace {

constexpr std::string_view kWriteRefusal = "an image is evidence; nothing is ever written into it";

// One volume of the image as a tree of folders.
class ImageVolume final : public FolderTree {
 public:
  ImageVolume(std::shared_ptr<const ImageFileSystem> files, std::string shownAs)
      : files_(std::move(files)), shownAs_(std::move(shownAs)) {}

  std::string FindEntry(const std::string& folder, std::string_view name) const override {
    return files_->FindEntry(folder, [name](std::string_view entry) { return NamesEqual(entry, name); });
  }

  std::string MountHive(LoadedRegistry& registry, const std::string& file, HiveMountPoint mountPoint) const override {
    std::string reason;
    const std::shared_ptr<const ImageFile> hive = files_->OpenFile(file, reason);
    if (!hive) return Shown(file) + ": " + reason;
    if (!hive->IsRegular()) return Shown(file) + ": not a file";
    char head[4];
    if (!hive->Read(0, sizeof head, head) || !LooksLikeHive({head, sizeof head})) {
      return Shown(file) + ": not a regf hive file";
    }
    hives_.push_back(file);
    auto bytes = std::make_unique<HiveFile>(hive->Size(), [hive](std::uint64_t offset, std::size_t length, char* into) {
      return hive->Read(offset, length, into);
    });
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

 private:
  // The transaction logs beside `hive` in its folder, read through the
  // image; each keeps the volume open for as long as it may be read.
  std::vector<LogReader> LogsOf(const std::string& hive) const {
    const std::size_t slash = hive.rfind('/');
    const std::string folder = slash == 0 ? "/" : hive.substr(0, slash);
    const std::string name = hive.substr(slash + 1);
    std::vector<LogReader> logs;
    for (const char* suffix : kTransactionLogSuffixes) {
      const std::string log = FindEntry(folder, name + suffix);
      if (log.empty()) continue;
      logs.push_back({Shown(log), [files = files_, log](std::uintmax_t limit, bool whole) {
                        return ReadLog(*files, log, limit, whole);
                      }});
    }
    return logs;
  }

  static files::FileContent ReadLog(const ImageFileSystem& files, const std::string& log, std::uintmax_t limit,
                                    bool whole) {
    std::string reason;
    const std::shared_ptr<const ImageFile> file = files.OpenFile(log, reason);
    if (!file) return {false, {}, reason};
    const std::uintmax_t size = file->Size();
    if (whole && size > limit) return {false, {}, "too large for a transaction log"};
    std::string bytes(static_cast<std::size_t>(std::min(size, limit)), '\0');
    if (!file->Read(0, bytes.size(), bytes.data())) return {false, {}, "cannot be read in the image"};
    return {true, std::move(bytes), {}};
  }

  std::shared_ptr<const ImageFileSystem> files_;
  std::string shownAs_;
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

std::string Listed(const std::vector<ImagePartition>& partitions) {
  std::string listed;
  for (const ImagePartition& found : partitions) {
    listed += (listed.empty() ? "" : ", ") + found.partition;
    if (!found.description.empty()) listed += " (" + found.description + ")";
  }
  return listed;
}

// The image's partitions, each shown as IMAGE@N (a bare volume as IMAGE);
// nothing, with the reason, when the image cannot be read.
std::optional<std::vector<ImagePartition>> OpenPartitions(const std::string& file, std::string& error) {
  const DiskImageReader* reader = DiskImageModule(error);
  if (!reader) {
    error = file + ": " + error;
    return std::nullopt;
  }
  std::optional<std::vector<ImageVolumeFound>> found =
      reader->Volumes(file, ContainerOf(SourceProbe(file).Head().bytes), error);
  if (!found) return std::nullopt;
  std::vector<ImagePartition> partitions;
  for (ImageVolumeFound& volume : *found) {
    const std::string shownAs = volume.partition.empty() ? file : file + "@" + volume.partition;
    partitions.push_back({std::move(volume.partition), std::move(volume.description),
                          volume.files ? std::make_shared<ImageVolume>(std::move(volume.files), shownAs) : nullptr});
  }
  return partitions;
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
