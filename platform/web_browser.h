#pragma once

#include <string>

namespace mirabex::platform {

// The user's web browser, and the system beep that stands in for a page that
// cannot be shown.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // Shows the page at the UTF-8 address; false when it could not be shown.
  virtual bool Open(const std::string& url) = 0;
  virtual void Beep() = 0;
};

}  // namespace mirabex::platform
