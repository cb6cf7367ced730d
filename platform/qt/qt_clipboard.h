#pragma once

#include "platform/clipboard.h"

namespace mirabex::platform {

// The application's clipboard; needs a running QGuiApplication.
class QtClipboard : public Clipboard {
 public:
  bool Clear() override;
  bool SetText(std::string_view ansiText) override;
  std::string Text() override;
};

}  // namespace mirabex::platform
