#pragma once

// One kind of registry source: a detector that tells it by what the user
// names (a word, a folder's entries, a file's first bytes) and an opener
// that mounts it. The opener asks the kinds in their table's order; each
// kind lives in a file of its own.

#include <filesystem>
#include <optional>
#include <string>

#include "files/whole_file.h"
#include "registry/hive/hive_store.h"
#include "registry/source/image_name.h"
#include "registry/source/registry_source.h"
#include "registry/text/text_registry_format.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::registry {

// What the user named, looked at once, and only as far as a detector asks.
class SourceProbe {
 public:
  explicit SourceProbe(std::string name);

  const std::string& Name() const { return name_; }
  const std::filesystem::path& Path() const { return path_; }
  bool Exists() const;
  bool IsFolder() const;
  // The first bytes of a file; not ok for a folder or a file that cannot be read.
  const files::FileContent& Head() const;
  // The text format the head announces.
  TextRegistryFormat TextFormat() const;

 private:
  std::string name_;
  std::filesystem::path path_;
  mutable std::optional<std::filesystem::file_status> status_;
  mutable std::optional<files::FileContent> head_;
  mutable std::optional<TextRegistryFormat> format_;
};

struct SourceKind {
  bool (*detects)(const SourceProbe& probe);
  // Mounts the source into `registry` and notes in `opened` what it tells of
  // itself (a Wine prefix, an image). The empty text, or "FILE: reason".
  std::string (*mount)(LoadedRegistry& registry, const SourceProbe& probe, OpenedSource& opened);
};

extern const SourceKind kSampleSource;
extern const SourceKind kExplicitMountSource;
extern const SourceKind kHiveFileSource;
extern const SourceKind kRegFileSource;
extern const SourceKind kWineFileSource;
extern const SourceKind kWinePrefixSource;
extern const SourceKind kOfflineFolderSource;
extern const SourceKind kDiskImageSource;
extern const SourceKind kImagePartitionSource;  // IMAGE@N

// Mounts the regf hive `file` where `mountPoint` says (by its kind when its root is 0).
std::string MountHiveAt(LoadedRegistry& registry, const std::filesystem::path& file, HiveMountPoint mountPoint);

// Mounts the hive `file` inside a disk image where `mountPoint` says, read
// through the image as the image's own Windows is, and never written.
std::string MountHiveInImage(LoadedRegistry& registry, const FileInImage& file, HiveMountPoint mountPoint,
                             OpenedSource& opened);

// Mounts `name` as the first kind that detects it does; used by kinds made
// of other sources.
std::string MountSourceByKind(LoadedRegistry& registry, const std::string& name, OpenedSource& opened);

}  // namespace mirabex::registry
