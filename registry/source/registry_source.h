#pragma once

// Opening the registry the user names: the live registry (on Windows), the
// bundled sample ("demo"), a .reg file, a Wine prefix or one of its files, a
// regf hive file (mounted by its kind, or as ROOT\PATH=FILE, where FILE may
// lie inside a disk image as IMAGE@N:/PATH), an offline
// Windows folder or a folder of hive files, a disk image holding a Windows
// installation (off Windows, read-only). Detection is by content. Several sources combine into one
// registry. A source that cannot be opened gives an error naming the file and
// the reason, and no registry at all; of a damaged hive the readable part
// opens, read-only, with a warning.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "registry/api/registry_api.h"

namespace mirabex::registry {

inline constexpr std::string_view kDemoSourceName = "demo";
// The running Windows' own registry, named alone; there is none elsewhere.
inline constexpr std::string_view kLiveSourceName = "live";

// What a source may be, for the --source help of both programs.
inline constexpr const char* kSourceOptionHelp =
    "demo, live (on Windows), a .reg file, a Wine prefix or its system.reg/user.reg, a hive file, "
    "ROOT\\PATH=HIVE (HIVE may lie in a disk image, as IMAGE@N:/PATH), an offline Windows folder or a folder of "
    "hive files, a disk image (IMAGE@N picks its partition N); may be given more than once";

// The Windows installation found inside a disk image, and the hives read of it.
struct ImageUsed {
  std::string image;               // the image file as the user named it
  std::string partition;           // its number in the image's table, "1" from the first; empty for a bare volume
  std::vector<std::string> hives;  // the hive files read, as paths inside the volume
};

// A hive read with what its transaction logs held and the hive lacked.
struct RecoveredHive {
  std::string hive;
  std::vector<std::string> logs;  // applied, in their order
  std::size_t pages = 0;          // the dirty pages they gave
};

struct OpenedSource {
  std::unique_ptr<RegistryApi> registry;  // null when opening failed
  std::string name;                       // what the user named, joined by ", "
  bool live = false;                      // the running Windows' own registry
  std::string error;                      // "FILE: reason" when opening failed
  std::vector<std::string> warnings;      // "FILE: damage" for each file read only in part
  std::filesystem::path winePrefix;       // the Wine prefix whose registry this is; empty if none
  std::vector<RecoveredHive> recovered;   // each hive recovered from its transaction logs
  std::vector<ImageUsed> images;          // one for each disk image among the sources
};

// With no sources: the live registry on Windows, the sample elsewhere.
OpenedSource OpenRegistrySource(const std::vector<std::string>& sources);

// What was found of the source's files as they were read, since it was
// opened: "FILE: damage" for each file whose damage the opening's warnings
// do not give yet, and whether a file changed while it was read, which
// makes whatever was read of the source untrustworthy.
struct LaterDamage {
  std::vector<std::string> warnings;
  bool changedWhileRead = false;
};
LaterDamage DamageMetSinceOpening(const OpenedSource& source);

// The computer's name for the computer-name box: the platform's for the live
// registry, the one the registry holds otherwise.
std::string ComputerNameOf(const OpenedSource& source);

}  // namespace mirabex::registry
