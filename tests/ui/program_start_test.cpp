#include "presenters/main/program_start.h"

#include <QMessageBox>
#include <gtest/gtest.h>

#include "platform/qt/qt_standard_message_box.h"
#include "registry/api/registry_path.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"

namespace mirabex::test {
namespace {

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

}  // namespace
}  // namespace mirabex::test
