#pragma once

#include <functional>
#include <string_view>

namespace mirabex::platform {

// Shows a web page in the user's browser; when that cannot be done, beeps.
void OpenWebAddress(std::string_view address);

// What opening and beeping do; tests install a recorder in place of the desktop.
struct WebAddressOpener {
  std::function<bool(const std::string& url)> open;  // false when the page could not be shown
  std::function<void()> beep;
};
void SetWebAddressOpener(WebAddressOpener opener);

}  // namespace mirabex::platform
