#pragma once

#include <string>
#include <string_view>

#include "platform/web_browser.h"

namespace mirabex::platform {

// The address as it is handed to the browser: one that begins with "www."
// gains "http://", any other passes unchanged.
std::string WebAddressToOpen(std::string_view address);

// Shows an ANSI address in the browser; when that cannot be done, beeps.
void OpenWebAddress(WebBrowser& browser, std::string_view address);

}  // namespace mirabex::platform
