#include "platform/qt/standard_message_box.h"

#include "core/settings.h"
#include "platform/qt/qt_text.h"

namespace mirabex::platform {

void ShowStandardMessageBox(std::string_view ansiText, QMessageBox::Icon icon) {
  QMessageBox box(icon, ToQString(settings::kApplicationTitle), ToQString(ansiText), QMessageBox::Ok);
  box.exec();
}

}  // namespace mirabex::platform
