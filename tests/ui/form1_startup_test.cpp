#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "presenters/main/form1_design.h"
#include "tests/support/startup_cases.h"
#include "tests/ui/form1_window.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

class StartupTest : public UiTest, public testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTest, FillsTheBoxesButtonsAndPanel) {
  const StartupCase& startup = GetParam();
  const auto registry = startup.Registry();
  const Form1Window window(*registry, "SAMPLE-PC");
  const ui::Form1& form = window.view;

  for (const auto& [box, text] : startup.boxes) {
    EXPECT_EQ(AnsiText(Find<QLineEdit>(form, box).text()), text) << box;
  }
  EXPECT_EQ(Find<QPushButton>(form, form1::kWindows98Button).isEnabled(), startup.windows98Enabled);
  EXPECT_EQ(Find<QPushButton>(form, form1::kChangeKeyButton).isEnabled(), startup.changeKeyEnabled);
  window.ExpectOnlyVisible(startup.shown);
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Form1, StartupTest, testing::ValuesIn(kStartupCases),
                         [](const testing::TestParamInfo<StartupCase>& param) { return param.param.name; });

}  // namespace
}  // namespace mirabex::test
