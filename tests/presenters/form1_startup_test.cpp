// What the main window shows when it opens, system by system, on a window
// without a toolkit: the table both toolkits' views are tried on too.

#include <gtest/gtest.h>

#include "core/ansi_text.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "tests/support/fake_ports.h"
#include "tests/support/fake_window_view.h"
#include "tests/support/startup_cases.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

class Form1StartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(Form1StartupTest, FillsTheBoxesButtonsAndPanel) {
  const StartupCase& startup = GetParam();
  const auto registry = startup.Registry();
  FakeWindowView view(presenters::form1::kDesign);
  FakePorts ports;
  const presenters::Form1Presenter presenter(view, *registry, "SAMPLE-PC", ports.Ports());

  for (const auto& [box, text] : startup.boxes) EXPECT_EQ(ansi::FromUtf8(view.Text(box)), text) << box;
  EXPECT_EQ(view[form1::kWindows98Button].enabled, startup.windows98Enabled);
  EXPECT_EQ(view[form1::kChangeKeyButton].enabled, startup.changeKeyEnabled);
  for (const Panel panel : presenters::kPanels) {
    EXPECT_EQ(view[presenters::PanelFrame(panel)].visible, panel == startup.shown) << presenters::PanelFrame(panel);
  }
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Systems, Form1StartupTest, testing::ValuesIn(kStartupCases),
                         [](const testing::TestParamInfo<StartupCase>& param) { return param.param.name; });

}  // namespace
}  // namespace mirabex::test
