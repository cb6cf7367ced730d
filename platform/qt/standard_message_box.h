#pragma once

// The platform's standard message box: one OK button and the application's
// title. The registry layer's format complaint and the start-up failures
// use it; every other message goes through the result dialog.

#include <QMessageBox>
#include <string_view>

namespace mirabex::platform {

void ShowStandardMessageBox(std::string_view ansiText, QMessageBox::Icon icon = QMessageBox::NoIcon);

}  // namespace mirabex::platform
