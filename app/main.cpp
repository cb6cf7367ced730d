#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_file_open_dialog.h"
#include "platform/qt/qt_folder_dialog.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/standard_message_box.h"
#include "registry/source/registry_source.h"
#include "ui/main/form1.h"
#include "ui/main/program_start.h"

namespace {

using namespace mirabex;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The sources named with --source; false with the complaint printed when the
// command line cannot be understood.
bool ParseSources(QCommandLineParser& parser, const QStringList& arguments, std::vector<std::string>& sources) {
  parser.setApplicationDescription("Shows the product keys of an installed Windows and Microsoft Office.");
  parser.addOption(QCommandLineOption({"h", "help"}, "Displays this help."));
  const QCommandLineOption sourceOption({"s", "source"}, registry::kSourceOptionHelp, "SRC");
  parser.addOption(sourceOption);
  if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
    const QString complaint = parser.errorText().isEmpty()
                                  ? "unexpected argument " + parser.positionalArguments().first()
                                  : parser.errorText();
    std::fprintf(stderr, "mirabex: %s\nRun 'mirabex --help' for usage.\n", qPrintable(complaint));
    return false;
  }
  // File names stay in the file system's own encoding.
  for (const QString& source : parser.values(sourceOption)) sources.push_back(source.toStdString());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before the window system is reached, so that
  // help and usage errors work without a display.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  std::vector<std::string> sources;
  if (!ParseSources(parser, arguments, sources)) return kExitUsage;
  if (parser.isSet("help")) {
    std::fputs(qPrintable(parser.helpText().replace("<executable_name>", "mirabex")), stdout);
    return 0;
  }

  QApplication application(argc, argv);
  registry::OpenedSource source = registry::OpenRegistrySource(sources);
  if (!source.registry) {
    ui::ReportUnopenableSource(source);
    return kExitFailure;
  }
  ui::ReportDamagedSource(source);
  platform::QtFolderDialog folders;
  platform::QtFileOpenDialog openDialog;
  platform::QtClipboard clipboard;
  platform::QtPrinter printer;  // releases its document when the program ends
  ui::Form1 window(*source.registry, registry::ComputerNameOf(source), {folders, openDialog, clipboard, printer});
  window.setWindowTitle(ui::TaskBarCaption(source));
  window.show();
  return QApplication::exec();
}
