#include "platform/qt/qt_file_open_dialog.h"

#include <QFileDialog>
#include <gtest/gtest.h>

#include "core/plain_text.h"
#include "platform/pick_file_to_open.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_application.h"

namespace mirabex::platform {
namespace {

using namespace std::string_literals;

OpenDialogRecord KeyFileQuestion() {
  OpenDialogRecord record;
  record.title = "Select file to open! The File Ends with .qmx";
  record.filter = DialogFilterList("MirabexFiles *.qmx|*.qmx|All Files|*.*;*");
  record.filterIndex = 2;
  record.flags = kOfnFileMustExist;
  record.file = std::string(kOpenDialogBufferSize, '\0');
  record.fileTitle = record.file;
  return record;
}

class QtFileOpenDialogTest : public test::UiTest {
 protected:
  QtFileOpenDialogTest() {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureOpenDialog(dialog, record);
  }

  OpenDialogRecord record = KeyFileQuestion();
  QFileDialog dialog;
  test::TempDir dir;
};

TEST_F(QtFileOpenDialogTest, OffersTheFiltersTitleAndMustExistRule) {
  EXPECT_EQ(dialog.windowTitle(), "Select file to open! The File Ends with .qmx");
  EXPECT_EQ(dialog.nameFilters(), QStringList({"MirabexFiles *.qmx (*.qmx)", "All Files (*.* *)"}));
  EXPECT_EQ(dialog.selectedNameFilter(), "All Files (*.* *)");
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
}

TEST_F(QtFileOpenDialogTest, AnswersWithTheFullPathPaddedToTheBuffer) {
  test::WriteFileBytes(dir / "Encrypted.qmx", "x");
  dialog.selectFile(QString::fromStdString((dir / "Encrypted.qmx").string()));
  dialog.selectNameFilter("MirabexFiles *.qmx (*.qmx)");
  ASSERT_TRUE(TakeOpenDialogAnswer(dialog, record));
  EXPECT_EQ(record.file.size(), kOpenDialogBufferSize);
  EXPECT_EQ(text::CutAtNul(record.file), (dir / "Encrypted.qmx").string());
  EXPECT_EQ(text::CutAtNul(record.fileTitle), "Encrypted.qmx");
  EXPECT_EQ(record.filterIndex, 1);
}

TEST_F(QtFileOpenDialogTest, RefusesAPathThatDoesNotFitTheBuffer) {
  std::filesystem::path deep = dir.Path();
  while (deep.string().size() < kOpenDialogBufferSize) deep /= std::string(60, 'd');
  std::filesystem::create_directories(deep);
  test::WriteFileBytes(deep / "k.qmx", "x");
  dialog.selectFile(QString::fromStdString((deep / "k.qmx").string()));
  EXPECT_FALSE(TakeOpenDialogAnswer(dialog, record));
}

}  // namespace
}  // namespace mirabex::platform
