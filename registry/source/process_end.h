#pragma once

// Sources left to the process's end, which frees all of their memory at
// once: freed key by key, a big tree takes longer to free than it took to
// read.

#include <vector>

#include "registry/source/registry_source.h"

namespace mirabex::registry {

// Keeps `source` until the process ends; for the program's own thread, as
// it ends its work. Held from a static, where a leak checker sees it still
// in use.
inline void LeaveToProcessEnd(OpenedSource source) {
  static auto* const left = new std::vector<OpenedSource>;
  left->push_back(std::move(source));
}

}  // namespace mirabex::registry
