#pragma once

#include "platform/web_browser.h"

namespace mirabex::platform {

// The desktop's browser, and the application's beep.
class QtWebBrowser final : public WebBrowser {
 public:
  bool Open(const std::string& url) override;
  void Beep() override;
};

}  // namespace mirabex::platform
