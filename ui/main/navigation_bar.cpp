#include "ui/main/navigation_bar.h"

#include <QFrame>
#include <QPushButton>

#include "core/settings.h"
#include "platform/qt/qt_text.h"
#include "ui/main/main_window_layout.h"

namespace mirabex::ui {
namespace {

struct ButtonDesign {
  QPushButton* NavigationBar::*member;
  const char* name;
  QString caption;
  int top;            // twips, inside the bar
  QColor background;  // invalid: the platform's button face
};

std::vector<ButtonDesign> ButtonDesigns() {
  return {
      {&NavigationBar::Command1, "Command1", "Windows XP, Vista, 7", 120, {}},
      {&NavigationBar::Command24, "Command24", "Windows 98 / ME", 480, {}},
      {&NavigationBar::Command25, "Command25", "MS Office", 840, {}},
      {&NavigationBar::Command29, "Command29", "About", 1200, {}},
      {&NavigationBar::Command13, "Command13", "Help/ Support", 1560, {}},
      {&NavigationBar::Command35, "Command35", "Support on Forum", 1920, layout::kLightGrey},
      {&NavigationBar::Command34, "Command34", platform::ToQString(settings::kHomePageDomain), 2280,
       layout::kLightGrey},
      {&NavigationBar::Command33, "Command33", "Donate", 2640, layout::kLightGrey},
      {&NavigationBar::Command36, "Command36", "E&XIT", 4080, Qt::white},
  };
}

}  // namespace

NavigationBar BuildNavigationBar(QWidget& window) {
  NavigationBar bar{};
  bar.Frame11 = PlaceControl(new QFrame(&window), "Frame11", ToPixels(layout::kNavigationBar));
  bar.Frame11->setFrameShape(QFrame::NoFrame);
  SetBackgroundColour(*bar.Frame11, Qt::white);

  for (const ButtonDesign& design : ButtonDesigns()) {
    const QRect geometry = ToPixels(
        {layout::kNavigationButtonLeft, design.top, layout::kNavigationButtonWidth, layout::kNavigationButtonHeight});
    QPushButton* button = MakeButton(*bar.Frame11, design.name, design.caption, geometry);
    if (design.background.isValid()) SetBackgroundColour(*button, design.background);
    bar.*design.member = button;
  }

  // The one button in the platform's plain style: bold, and never enabled.
  bar.Command13->setFont(ControlFont("Tahoma", 8.25, {.bold = true}));
  bar.Command13->setEnabled(false);
  return bar;
}

}  // namespace mirabex::ui
