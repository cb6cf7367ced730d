#include "platform/qt/qt_wine_program_starter.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "platform/qt/qt_text.h"

namespace mirabex::platform {

QtWineProgramStarter::QtWineProgramStarter(std::filesystem::path prefix, QString wine)
    : prefix_(std::move(prefix)), wine_(std::move(wine)) {}

QString QtWineProgramStarter::DefaultWine() { return QStandardPaths::findExecutable("wine"); }

bool QtWineProgramStarter::Start(std::string_view ansiProgramName) {
  if (wine_.isEmpty()) return false;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("WINEPREFIX", QFile::decodeName(QByteArray::fromStdString(prefix_.string())));
  QProcess process;
  process.setProgram(wine_);
  // Wine's "start" opens the program by its registered name, as the shell's
  // "Open" does on Windows.
  process.setArguments({"start", ToQString(ansiProgramName)});
  process.setProcessEnvironment(environment);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

}  // namespace mirabex::platform
