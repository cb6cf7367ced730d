#pragma once

// The main window as the program puts it together: the Qt view, its
// presenter on a registry, and fake desktop ports.

#include <string>

#include "presenters/main/form1_presenter.h"
#include "tests/support/fake_ports.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt/main/form1.h"

namespace mirabex::test {

struct Form1Window {
  explicit Form1Window(registry::RegistryApi& registry, std::string computerName = "")
      : presenter(view, registry, std::move(computerName), ports.Ports()) {}

  QWidget& Panel(presenters::Panel panel) const { return Find(view, presenters::PanelFrame(panel).data()); }

  void ExpectOnlyVisible(presenters::Panel shown) const {
    for (presenters::Panel panel : presenters::kPanels) {
      EXPECT_EQ(!Panel(panel).isHidden(), panel == shown) << presenters::PanelFrame(panel);
    }
  }

  FakePorts ports;
  ui::Form1 view;
  presenters::Form1Presenter presenter;
};

}  // namespace mirabex::test
