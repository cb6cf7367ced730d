#pragma once

// Whether a Wine prefix's Wine is running. While it runs, its wineserver holds
// the registry in memory and writes it over the prefix's files when it ends,
// so a change made to the files meanwhile would be lost.

#include <filesystem>

namespace mirabex::registry {

bool IsWineServerRunning(const std::filesystem::path& prefix);

}  // namespace mirabex::registry
