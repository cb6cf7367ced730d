#pragma once

// The disk-image module, loaded the first time a source is found to be an
// image and kept to the process's end. It is looked for in one place only,
// fixed relative to the running program (as installed, and in the build
// tree alike), never where the environment, the current folder or the user
// points: a library loaded from there would run its code.

#include <string>

#include "registry/source/disk_image_reader.h"

namespace mirabex::registry {

// The module's reader; null, with the reason (naming the file looked for), when it cannot be loaded.
const DiskImageReader* DiskImageModule(std::string& error);

}  // namespace mirabex::registry
