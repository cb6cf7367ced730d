#include "presenters/main/program_start.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <sstream>

#include "platform/qt/qt_standard_message_box.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/window_program.h"
#include "registry/api/registry_path.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt/qt_toolkit.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `show`, which shows one message box, and answers that box with OK.
ShownBox ShownBy(const std::function<void()>& show) {
  ShownBox shown;
  OnNextModal([&shown](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    shown = {box.windowTitle(), box.text(), box.standardButtons(), box.icon()};
    box.button(QMessageBox::Ok)->click();
  });
  show();
  return shown;
}

class FormatComplaint : public UiTest {};

TEST_F(FormatComplaint, IsAStandardMessageBoxWithTheApplicationTitle) {
  platform::QtStandardMessageBox messageBox;
  std::string read;
  const ShownBox shown = ShownBy([&read, &messageBox] {
    read = registry::ReadRegistryValue(*WindowsXpRegistry(), "HKLM\\SOFTWARE", "x",
                                       [&messageBox](const std::string& message) { messageBox.Show(message); });
  });

  EXPECT_EQ(shown.title, "Mirabex 1.73");
  EXPECT_EQ(shown.text, "Incorrect Format:\n\nHKLM\\SOFTWARE");
  EXPECT_EQ(shown.buttons, QMessageBox::Ok);
  EXPECT_EQ(read, "");
}

class ProgramStart : public UiTest {};

TEST_F(ProgramStart, ASourceReadOnlyInPartIsNamedBeforeTheWindowOpens) {
  registry::OpenedSource source;
  source.warnings = {"/mnt/SYSTEM: damaged hive (bad cell); only its readable part is loaded, read-only"};
  platform::QtStandardMessageBox box;
  const ShownBox shown = ShownBy([&box, &source] { presenters::ReportDamagedSource(box, source); });
  EXPECT_EQ(shown.title, "Mirabex 1.73");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_TRUE(shown.text.endsWith("\n\n" + QString::fromStdString(source.warnings[0]))) << shown.text.toStdString();
}

TEST_F(ProgramStart, ASourceThatCannotBeOpenedIsNamedWithTheReason) {
  TempDir dir;
  const std::string missing = (dir / "missing.reg").string();
  const registry::OpenedSource source = registry::OpenRegistrySource({missing});
  ASSERT_EQ(source.registry, nullptr);

  platform::QtStandardMessageBox box;
  const ShownBox shown = ShownBy([&box, &source] { presenters::ReportUnopenableSource(box, source); });
  EXPECT_EQ(shown.title, "Mirabex 1.73");
  EXPECT_TRUE(shown.text.contains(QString::fromStdString(missing))) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains("no such file or folder")) << shown.text.toStdString();
  EXPECT_EQ(shown.buttons, QMessageBox::Ok);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
}

// The window program as its main starts it: its command line through the
// one start-up, said on the standard streams, and its Qt windows.
struct QtProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  QString caption;  // of the main window, as it ran
  std::string owner;
};

QtProgramRun RunQtProgram(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "mirabex");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  presenters::StreamConsole console(out, err);
  QtProgramRun run;
  run.exitCode = presenters::RunWindowProgram(static_cast<int>(argv.size()), argv.data(), console, [&run] {
    // Once the program runs, look at its main window and end the run.
    QTimer::singleShot(0, [&run] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().toStdString() != form1::kDesign.name || !window->isVisible()) continue;
        run.caption = window->windowTitle();
        run.owner = AnsiText(window->findChild<QLineEdit*>(platform::FromUtf8(form1::kOwnerBox))->text());
      }
      QCoreApplication::quit();
    });
    return std::make_unique<ui::QtToolkit>();
  });
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST_F(ProgramStart, TheQtProgramReadsItsCommandLineThroughTheOneStartUp) {
  const QtProgramRun help = RunQtProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Shows the product keys")) << help.out;
  EXPECT_NE(help.out.find("--source"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  const QtProgramRun version = RunQtProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.starts_with("mirabex 1.73")) << version.out;
  EXPECT_TRUE(version.out.ends_with("\n")) << version.out;

  const QtProgramRun extra = RunQtProgram({"extra", "--source", "demo"});
  EXPECT_EQ(extra.exitCode, 2);
  EXPECT_EQ(extra.out, "");
  EXPECT_EQ(extra.err,
            "mirabex: The following argument was not expected: extra\nRun 'mirabex --help' for usage.\n");
}

TEST_F(ProgramStart, TheQtProgramShowsItsMainWindowOnTheSourceNamed) {
  TempDir dir;
  WriteFileBytes(dir / "xp.reg",
                 "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\n"
                 "\"RegisteredOwner\"=\"Ada Sample\"\n");
  const QtProgramRun run = RunQtProgram({"--source=" + (dir / "xp.reg").string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.caption.toStdString(), "Mirabex 1.73 Final - " + (dir / "xp.reg").string());
  EXPECT_EQ(run.owner, "Ada Sample");
  EXPECT_EQ(run.out + run.err, "");
}

}  // namespace
}  // namespace mirabex::test
