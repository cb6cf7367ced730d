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

constexpr InfoRow<Windows98Panel> kRows[] = {
    {&Windows98Panel::Text19, "Text19", "Computer Name", 24},
    {&Windows98Panel::Text7, "Text7", "Windows Version", 62},
    {&Windows98Panel::Text8, "Text8", "Product Key", 100},
    {&Windows98Panel::Text14, "Text14", "Registered User", 138},
    {&Windows98Panel::Text15, "Text15", "Registered Organization", 176},
};
constexpr int kButtonTop = 216;

}  // namespace

Windows98Panel BuildWindows98Panel(QWidget& window) {
  Windows98Panel panel{};
  panel.Frame5 = layout::MakePanelFrame(window, "Frame5");
  panel.Frame6 = PlaceControl(new QGroupBox("Info!", panel.Frame5), "Frame6", QRect(186, 8, 356, 320));
  SetBackgroundColour(*panel.Frame6, Qt::white);

  const InfoRowLook look{*panel.Frame5, *panel.Frame6, 10, 172, ControlFont("Tahoma", 9.75, {.bold = true})};
  AddInfoRows(look, panel, kRows);

  panel.Command2 = MakeButton(*panel.Frame6, "Command2", "Save Info", QRect(look.boxLeft, kButtonTop, 90, 25));
  panel.Command3 = MakeButton(*panel.Frame6, "Command3", "Encrypt", QRect(look.boxLeft + 98, kButtonTop, 90, 25));
  panel.Label55 = MakeLabel(*panel.Frame6, "Label55",
                            "Above is your Windows Information For Windows 98/ME/95, Mirabex Doesnot Provide Key "
                            "changing Facility For Windows 98 due to security reasons! ",
                            QRect(look.boxLeft, kButtonTop + 36, 332, 60), ControlFont("Trebuchet MS", 9.75));
  panel.Label55->setWordWrap(true);
  panel.Label55->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return panel;
}

}  // namespace mirabex::ui
