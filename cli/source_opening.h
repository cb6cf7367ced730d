#pragma once

// What every command that reads a registry source does first: open it, say on
// standard error which registry a command without --source reads, why a
// source cannot be opened, and what of it is damaged.

#include <iosfwd>
#include <string>
#include <vector>

#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"

namespace mirabex::cli {

// The opened source; its registry is null when it could not be opened.
registry::OpenedSource OpenSourceTellingWhy(const std::vector<std::string>& sources, std::ostream& err);

// What every such command does last: says what of the source was found
// damaged as it was read, and fails, naming the file, when a file changed
// while it was read, since what the command printed may then be wrong.
// Returns `exitCode` otherwise. The source is left to the process's end,
// which frees it at once: freed key by key, a big tree takes longer to free
// than it took to read.
int TellDamageMetSinceOpening(registry::OpenedSource&& source, std::ostream& err, int exitCode);

// The "Incorrect Format:" complaint of the path helpers, as a line on `err`.
registry::FormatComplaint ComplainTo(std::ostream& err);

}  // namespace mirabex::cli
