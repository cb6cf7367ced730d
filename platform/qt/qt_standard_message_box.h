#pragma once

#include "platform/standard_message_box.h"

namespace mirabex::platform {

// QMessageBox with the application's title and one OK button.
class QtStandardMessageBox final : public StandardMessageBox {
 public:
  void Show(std::string_view ansiText, MessageIcon icon = MessageIcon::None) override;
};

}  // namespace mirabex::platform
