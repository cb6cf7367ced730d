#include "ui/main/program_start.h"

#include "core/settings.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/standard_message_box.h"

namespace mirabex::ui {

QString TaskBarCaption(const registry::OpenedSource& source) {
  const std::string caption(settings::kWindowCaption);
  return platform::ToQString(source.live ? caption : caption + " - " + source.name);
}

void ReportUnopenableSource(const registry::OpenedSource& source) {
  platform::ShowStandardMessageBox("The registry source could not be opened.\n\n" + source.error,
                                   QMessageBox::Critical);
}

}  // namespace mirabex::ui
