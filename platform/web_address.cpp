#include "platform/web_address.h"

namespace mirabex::platform {

std::string WebAddressToOpen(std::string_view address) {
  return address.starts_with("www.") ? "http://" + std::string(address) : std::string(address);
}

}  // namespace mirabex::platform
