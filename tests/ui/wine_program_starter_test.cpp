// Starting a program inside a Wine prefix, with a stand-in for Wine that
// writes down how it was run: the prefix in WINEPREFIX, "start" and the name
// as arguments of their own, whatever the name holds.

#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/qt/qt_wine_program_starter.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_application.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

class WineProgramStarter : public UiTest {
 protected:
  WineProgramStarter() {
    WriteFileBytes(wine_,
                   "#!/bin/sh\n"
                   "{ printf '%s\\n' \"$WINEPREFIX\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"" +
                       (dir_ / "ran.part").string() + "\"\nmv \"" + (dir_ / "ran.part").string() + "\" \"" +
                       Ran().string() + "\"\n");
    fs::permissions(wine_, fs::perms::owner_all);
  }

  fs::path Ran() const { return dir_ / "ran"; }

  // What the stand-in wrote, once it has run.
  std::string WhatRan() const {
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(Ran()); }, 5000));
    return fs::exists(Ran()) ? ReadFileBytes(Ran()) : "";
  }

  TempDir dir_;
  fs::path wine_ = dir_ / "wine";
  fs::path prefix_ = dir_ / "prefix with space";
};

TEST_F(WineProgramStarter, RunsWineStartWithThePrefixAndTheNameAsItIs) {
  platform::QtWineProgramStarter starter(prefix_, QString::fromStdString(wine_.string()));
  EXPECT_TRUE(starter.Start("Winword"));
  EXPECT_EQ(WhatRan(), prefix_.string() + "\n[start]\n[Winword]\n");
}

TEST_F(WineProgramStarter, HandsANameWithShellCharactersOverUnread) {
  platform::QtWineProgramStarter starter(prefix_, QString::fromStdString(wine_.string()));
  EXPECT_TRUE(starter.Start("Win word; touch pwned $(id)"));
  EXPECT_EQ(WhatRan(), prefix_.string() + "\n[start]\n[Win word; touch pwned $(id)]\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(WineProgramStarter, FailsWithoutWine) {
  platform::QtWineProgramStarter starter(prefix_, QString());
  EXPECT_FALSE(starter.Start("Winword"));
  platform::QtWineProgramStarter missing(prefix_, QString::fromStdString((dir_ / "no-wine").string()));
  EXPECT_FALSE(missing.Start("Winword"));
}

}  // namespace
}  // namespace mirabex::test
