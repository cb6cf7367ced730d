#include "platform/qt/qt_folder_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace mirabex::platform {

std::string QtFolderDialog::brome() {
  const QString title = QString::fromUtf8(kFolderDialogTitle.data(), static_cast<qsizetype>(kFolderDialogTitle.size()));
  const QString folder = QFileDialog::getExistingDirectory(nullptr, title, QDir::rootPath());
  return QDir::toNativeSeparators(folder).toStdString();
}

}  // namespace mirabex::platform
