#pragma once

#include <QString>
#include <filesystem>
#include <string_view>

#include "platform/program_starter.h"

namespace mirabex::platform {

// Starts programs inside a Wine prefix: "wine start NAME" with WINEPREFIX
// set to the prefix, detached, its arguments handed over as they are (no
// shell reads them). Every start fails where Wine is not installed.
class QtWineProgramStarter final : public ProgramStarter {
 public:
  // `wine` is the program to run; by default the "wine" found on the PATH.
  explicit QtWineProgramStarter(std::filesystem::path prefix, QString wine = DefaultWine());

  bool Start(std::string_view ansiProgramName) override;

  static QString DefaultWine();

 private:
  std::filesystem::path prefix_;
  QString wine_;
};

}  // namespace mirabex::platform
