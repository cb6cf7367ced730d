#include "presenters/main/program_start.h"

#include <gtest/gtest.h>

#include "tests/support/fake_ports.h"

namespace mirabex::presenters {
namespace {

TEST(ProgramStart, TheTaskBarNamesASourceThatIsNotTheLiveRegistry) {
  registry::OpenedSource source;
  source.name = "demo, C:\\hives\\SOFTWARE";
  EXPECT_EQ(TaskBarCaption(source), "Mirabex 1.73 Final - demo, C:\\hives\\SOFTWARE");
  source.live = true;
  EXPECT_EQ(TaskBarCaption(source), "Mirabex 1.73 Final");
}

TEST(ProgramStart, NamesEachDamagedFileAndSaysNothingOfAWholeSource) {
  test::RecordingMessageBox box;
  registry::OpenedSource source;
  ReportDamagedSource(box, source);
  EXPECT_TRUE(box.shown.empty());
  source.warnings = {"/mnt/SYSTEM: damaged hive", "/mnt/SOFTWARE: damaged hive"};
  ReportDamagedSource(box, source);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(
      box.shown[0].text,
      "Only part of the registry source could be read.\n\n/mnt/SYSTEM: damaged hive\n/mnt/SOFTWARE: damaged hive");
  EXPECT_EQ(box.shown[0].icon, platform::MessageIcon::Warning);
}

TEST(ProgramStart, AnUnopenableSourceIsNamedWithItsReason) {
  test::RecordingMessageBox box;
  registry::OpenedSource source;
  source.error = "/tmp/missing.reg: no such file or folder";
  ReportUnopenableSource(box, source);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0].text, "The registry source could not be opened.\n\n/tmp/missing.reg: no such file or folder");
  EXPECT_EQ(box.shown[0].icon, platform::MessageIcon::Critical);
}

}  // namespace
}  // namespace mirabex::presenters
