#include "platform/web_address.h"

#include "core/ansi_text.h"

namespace mirabex::platform {

std::string WebAddressToOpen(std::string_view address) {
  return address.starts_with("www.") ? "http://" + std::string(address) : std::string(address);
}

void OpenWebAddress(WebBrowser& browser, std::string_view address) {
  if (!browser.Open(ansi::ToUtf8(WebAddressToOpen(address)))) browser.Beep();
}

}  // namespace mirabex::platform
