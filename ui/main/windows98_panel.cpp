#include "ui/main/windows98_panel.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/main/info_row.h"
#include "ui/main/main_window_layout.h"

namespace mirabex::ui {
namespace {

constexpr int kBoxLeft = 12;
constexpr int kButtonTop = 216;

}  // namespace

Windows98Panel BuildWindows98Panel(QWidget& window) {
  Windows98Panel panel{};
  panel.Frame5 = layout::MakePanelFrame(window, "Frame5");
  panel.Frame6 = PlaceControl(new QGroupBox("Info!", panel.Frame5), "Frame6", QRect(186, 8, 356, 320));

  const InfoRowLook look{*panel.Frame5,
                         *panel.Frame6,
                         10,
                         172,
                         kBoxLeft,
                         TwipsToPixels(layout::kValueBoxWidth),
                         ControlFont("Tahoma", 9.75),
                         ControlFont("Tahoma", 9.75, {.bold = true})};
  panel.Text19 = AddInfoRow(look, "Text19", "Computer Name", 24);
  panel.Text7 = AddInfoRow(look, "Text7", "Windows Version", 62);
  panel.Text8 = AddInfoRow(look, "Text8", "Product Key", 100);
  panel.Text14 = AddInfoRow(look, "Text14", "Registered User", 138);
  panel.Text15 = AddInfoRow(look, "Text15", "Registered Organization", 176);

  panel.Command2 = MakeButton(*panel.Frame6, "Command2", "Save Info", QRect(kBoxLeft, kButtonTop, 90, 25));
  panel.Command3 = MakeButton(*panel.Frame6, "Command3", "Encrypt", QRect(kBoxLeft + 98, kButtonTop, 90, 25));
  panel.Label55 = MakeLabel(*panel.Frame6, "Label55",
                            "Above is your Windows Information For Windows 98/ME/95, Mirabex Doesnot Provide Key "
                            "changing Facility For Windows 98 due to security reasons! ",
                            QRect(kBoxLeft, kButtonTop + 36, 332, 60), ControlFont("Trebuchet MS", 9.75));
  panel.Label55->setWordWrap(true);
  panel.Label55->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return panel;
}

}  // namespace mirabex::ui
