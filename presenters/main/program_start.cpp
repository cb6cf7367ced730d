#include "presenters/main/program_start.h"

#include "core/ansi_text.h"
#include "core/settings.h"

namespace mirabex::presenters {

// Source names and reasons name files, in the file system's UTF-8.
std::string TaskBarCaption(const registry::OpenedSource& source) {
  const std::string caption = ansi::ToUtf8(settings::kWindowCaption);
  return source.live ? caption : caption + " - " + source.name;
}

void ReportUnopenableSource(platform::StandardMessageBox& messageBox, const registry::OpenedSource& source) {
  messageBox.Show("The registry source could not be opened.\n\n" + ansi::FromUtf8(source.error),
                  platform::MessageIcon::Critical);
}

void ReportDamagedSource(platform::StandardMessageBox& messageBox, const registry::OpenedSource& source) {
  if (source.warnings.empty()) return;
  std::string text = "Only part of the registry source could be read.\n";
  for (const std::string& warning : source.warnings) (text += '\n') += ansi::FromUtf8(warning);
  messageBox.Show(text, platform::MessageIcon::Warning);
}

}  // namespace mirabex::presenters
