#pragma once

// Running Wine's own programs on a prefix of a test's own, without a display.

#include <filesystem>
#include <string>

namespace mirabex::test {

// Empty when wine and wineboot are installed; otherwise why a test must skip.
std::string MissingWine();

// Runs Wine commands (a shell command list) on the prefix, and waits until its wineserver has
// ended, so that the prefix's registry files hold what the command wrote.
// Returns the command's standard output.
std::string RunWine(const std::filesystem::path& prefix, const std::string& command);

// Removes the private server folder that Debian's Wine leaves in the
// temporary folder for the prefix.
void RemoveWineServerFolder(const std::filesystem::path& prefix);

}  // namespace mirabex::test
