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

// The "Incorrect Format:" complaint of the path helpers, as a line on `err`.
registry::FormatComplaint ComplainTo(std::ostream& err);

}  // namespace mirabex::cli
