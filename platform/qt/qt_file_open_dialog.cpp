#include "platform/qt/qt_file_open_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "core/plain_text.h"
#include "platform/pick_file_to_open.h"
#include "platform/qt/qt_text.h"

namespace mirabex::platform {
namespace {

// The record's buffers hold the text up to the first NUL.
QString BufferText(const std::string& buffer) { return FromUtf8(text::CutAtNul(buffer)); }

// Room is left for the closing NUL.
bool FillBuffer(const QString& text, std::string& buffer) {
  return FillDialogBuffer(ToUtf8(text), kOpenDialogBufferSize - 1, buffer);
}

}  // namespace

QStringList QtNameFilters(const std::string& dialogFilterList) {
  QStringList filters;
  for (std::int32_t n = 1;; ++n) {
    const std::string entry = NthFilterEntry(dialogFilterList, n);
    if (entry.empty()) break;
    const std::size_t nul = entry.find('\0');
    const std::string pattern = nul == std::string::npos ? std::string() : entry.substr(nul + 1);
    QString patterns = FromUtf8(pattern);
    patterns.replace(';', ' ');  // the system list separates patterns with ";", Qt with spaces
    filters << FromUtf8(entry.substr(0, nul)) + " (" + patterns + ")";
  }
  return filters;
}

void ConfigureOpenDialog(QFileDialog& dialog, const OpenDialogRecord& record) {
  dialog.setWindowTitle(FromUtf8(record.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // One file is offered: the program never asks for several.
  dialog.setFileMode((record.flags & kOfnFileMustExist) != 0 ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = QtNameFilters(record.filter);
  dialog.setNameFilters(filters);
  if (record.filterIndex >= 1 && record.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters.at(record.filterIndex - 1));
  }
  if (!record.initialFolder.empty()) dialog.setDirectory(FromUtf8(record.initialFolder));
  if (!record.defaultExtension.empty()) dialog.setDefaultSuffix(FromUtf8(record.defaultExtension));
  const QString fileName = BufferText(record.file);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
}

bool TakeOpenDialogAnswer(const QFileDialog& dialog, OpenDialogRecord& record) {
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  const QFileInfo file(chosen.first());
  if (!FillBuffer(QDir::toNativeSeparators(file.absoluteFilePath()), record.file) ||
      !FillBuffer(file.fileName(), record.fileTitle)) {
    return false;
  }
  const qsizetype filter = QtNameFilters(record.filter).indexOf(dialog.selectedNameFilter());
  record.filterIndex = filter < 0 ? 1 : static_cast<std::int32_t>(filter + 1);
  return true;
}

bool QtFileOpenDialog::Show(OpenDialogRecord& record) {
  QFileDialog dialog;
  ConfigureOpenDialog(dialog, record);
  return dialog.exec() == QDialog::Accepted && TakeOpenDialogAnswer(dialog, record);
}

}  // namespace mirabex::platform
