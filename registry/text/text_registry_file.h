#pragma once

// The registry's text formats: .reg files (REGEDIT4 in ANSI, and "Windows
// Registry Editor Version 5.00" in UTF-16LE with BOM or UTF-8) and Wine's
// registry files ("WINE REGISTRY Version 2"). A file is loaded whole into a
// store of its own; writes go back in the file's own format, atomically, with
// a one-time copy of the original.

#include <filesystem>
#include <string>
#include <string_view>

#include "registry/text/text_registry_format.h"
#include "registry/tree/loaded_registry.h"

namespace mirabex::registry {

// The format the first bytes of a file announce.
TextRegistryFormat DetectTextRegistryFormat(std::string_view head);

// Why a file whose first bytes announce no format is not read, where they
// are text in an encoding no registry tool writes (UTF-16 big-endian, or
// without a byte-order mark); empty otherwise.
std::string UnreadTextEncoding(std::string_view head);

// Loads `file` and mounts it: a .reg file at the roots its key paths name, a
// Wine file at `wineRoot` (system.reg at HKLM, user.reg at HKCU). Returns the
// empty text on success, otherwise "FILE: reason" (with the line number for a
// parse error). A file that cannot be read or parsed mounts nothing; one that
// clashes with a source mounted before it may have mounted part of itself,
// so the registry is then to be dropped.
std::string MountTextRegistryFile(LoadedRegistry& registry, const std::filesystem::path& file, HKey wineRoot);

// Loads .reg text held in memory (the bundled sample) into a store named
// `name` that is never written to a file.
std::string MountRegText(LoadedRegistry& registry, std::string_view content, const std::string& name);

}  // namespace mirabex::registry
