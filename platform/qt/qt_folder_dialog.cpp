#include "platform/qt/qt_folder_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "platform/qt/qt_text.h"

namespace mirabex::platform {

std::string QtFolderDialog::brome() {
  const QString folder = QFileDialog::getExistingDirectory(nullptr, ToQString(kFolderDialogTitle), QDir::rootPath());
  return ToUtf8(QDir::toNativeSeparators(folder));
}

}  // namespace mirabex::platform
