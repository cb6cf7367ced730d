#include "ui/main/program_start.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/qt/standard_message_box.h"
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
  std::string read;
  const ShownBox shown = ShownBy([&read] {
    read = registry::ReadRegistryValue(*WindowsXpRegistry(), "HKLM\\SOFTWARE", "x",
                                       [](const std::string& message) { platform::ShowStandardMessageBox(message); });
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
  const ShownBox shown = ShownBy([&source] { ui::ReportDamagedSource(source); });
  EXPECT_EQ(shown.title, "Mirabex 1.73");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_TRUE(shown.text.endsWith("\n\n" + QString::fromStdString(source.warnings[0]))) << shown.text.toStdString();
}

TEST_F(ProgramStart, ASourceThatCannotBeOpenedIsNamedWithTheReason) {
  TempDir dir;
  const std::string missing = (dir / "missing.reg").string();
  const registry::OpenedSource source = registry::OpenRegistrySource({missing});
  ASSERT_EQ(source.registry, nullptr);

  const ShownBox shown = ShownBy([&source] { ui::ReportUnopenableSource(source); });
  EXPECT_EQ(shown.title, "Mirabex 1.73");
  EXPECT_TRUE(shown.text.contains(QString::fromStdString(missing))) << shown.text.toStdString();
  EXPECT_TRUE(shown.text.contains("no such file or folder")) << shown.text.toStdString();
  EXPECT_EQ(shown.buttons, QMessageBox::Ok);
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
}

TEST_F(ProgramStart, TheTaskBarNamesASourceThatIsNotTheLiveRegistry) {
  registry::OpenedSource source;
  source.name = "demo, C:\\hives\\SOFTWARE";
  EXPECT_EQ(ui::TaskBarCaption(source), "Mirabex 1.73 Final - demo, C:\\hives\\SOFTWARE");
  source.live = true;
  EXPECT_EQ(ui::TaskBarCaption(source), "Mirabex 1.73 Final");
}

}  // namespace
}  // namespace mirabex::test
