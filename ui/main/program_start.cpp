#include "ui/main/program_start.h"

#include "core/ansi_text.h"
#include "core/settings.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/standard_message_box.h"

namespace mirabex::ui {

// Source names and reasons name files, in the file system's UTF-8.
QString TaskBarCaption(const registry::OpenedSource& source) {
  const QString caption = platform::ToQString(settings::kWindowCaption);
  return source.live ? caption : caption + " - " + QString::fromStdString(source.name);
}

void ReportUnopenableSource(const registry::OpenedSource& source) {
  platform::ShowStandardMessageBox("The registry source could not be opened.\n\n" + ansi::FromUtf8(source.error),
                                   QMessageBox::Critical);
}

void ReportDamagedSource(const registry::OpenedSource& source) {
  if (source.warnings.empty()) return;
  std::string text = "Only part of the registry source could be read.\n";
  for (const std::string& warning : source.warnings) (text += '\n') += ansi::FromUtf8(warning);
  platform::ShowStandardMessageBox(text, QMessageBox::Warning);
}

}  // namespace mirabex::ui
