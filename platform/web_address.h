#pragma once

#include <string>
#include <string_view>

namespace mirabex::platform {

// The address as it is handed to the browser: one that begins with "www."
// gains "http://", any other passes unchanged.
std::string WebAddressToOpen(std::string_view address);

}  // namespace mirabex::platform
