#include "platform/qt/qt_standard_message_box.h"

#include <QMessageBox>

#include "core/settings.h"
#include "platform/qt/qt_text.h"

namespace mirabex::platform {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtStandardMessageBox::Show(std::string_view ansiText, MessageIcon icon) {
  QMessageBox box(QtIcon(icon), ToQString(settings::kApplicationTitle), ToQString(ansiText), QMessageBox::Ok);
  box.exec();
}

}  // namespace mirabex::platform
