#pragma once

#include <string_view>

namespace mirabex::platform {

enum class MessageIcon { None, Warning, Critical };

// The platform's standard message box: one OK button and the application's
// title. The registry layer's format complaint and the start-up failures use
// it; every other message goes through the result dialog.
class StandardMessageBox {
 public:
  virtual ~StandardMessageBox() = default;
  // Shows the ANSI text and returns once the user has pressed OK.
  virtual void Show(std::string_view ansiText, MessageIcon icon = MessageIcon::None) = 0;
};

}  // namespace mirabex::platform
