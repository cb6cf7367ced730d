#include "ui/main/windows_panel.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "ui/main/info_row.h"
#include "ui/main/main_window_layout.h"

namespace mirabex::ui {
namespace {

// Inside Frame3: one row every 40 pixels, the button row between the key
// and the service pack.
constexpr InfoRow<WindowsPanel> kRows[] = {
    {&WindowsPanel::Text1, "Text1", "Windows Version:", 14},
    {&WindowsPanel::Text2, "Text2", "Product Key:", 54},
    {&WindowsPanel::Text25, "Text25", "Service Pack:", 138},
    {&WindowsPanel::Text3, "Text3", "Owner:", 178},
    {&WindowsPanel::Text4, "Text4", "Organization:", 218},
    {&WindowsPanel::Text24, "Text24", "Product ID:", 258},
};
constexpr int kButtonRowTop = 96;
constexpr int kButtonHeight = 25;

QPushButton* AddRowButton(QFrame& frame, const char* name, const char* caption, int& left, int width) {
  QPushButton* button = MakeButton(frame, name, caption, QRect(left, kButtonRowTop, width, kButtonHeight));
  left += width + 6;
  return button;
}

// Joins the owner and organization rows to "Modify Info": two short
// strokes from the boxes and one down between them.
void AddBracket(QFrame& frame, const QLineEdit& owner, const QLineEdit& organization, int right) {
  const int left = owner.geometry().right() + 3;
  const int top = owner.geometry().center().y();
  const int bottom = organization.geometry().center().y();
  const struct {
    const char* name;
    QRect geometry;
  } strokes[] = {
      {"Line1", QRect(left, top, right - left, 1)},
      {"Line2", QRect(left, bottom, right - left, 1)},
      {"Line3", QRect(right, top, 1, bottom - top + 1)},
  };
  for (const auto& stroke : strokes) {
    QFrame* line = PlaceControl(new QFrame(&frame), stroke.name, stroke.geometry);
    SetBackgroundColour(*line, Qt::black);
  }
}

}  // namespace

WindowsPanel BuildWindowsPanel(QWidget& window) {
  WindowsPanel panel{};
  panel.Frame2 = layout::MakePanelFrame(window, "Frame2");
  panel.Frame3 = PlaceControl(new QFrame(panel.Frame2), "Frame3", QRect(136, 10, 404, 300));
  panel.Frame3->setFrameShape(QFrame::Box);
  panel.Frame3->setFrameShadow(QFrame::Sunken);

  const InfoRowLook look{*panel.Frame2, *panel.Frame3, 16, 116, ControlFont("Trebuchet MS", 9.75, {.bold = true})};
  AddInfoRows(look, panel, kRows);

  int left = look.boxLeft;
  panel.Command4 = AddRowButton(*panel.Frame3, "Command4", "Copy", left, 60);
  panel.Command5 = AddRowButton(*panel.Frame3, "Command5", "Save", left, 60);
  panel.Command6 = AddRowButton(*panel.Frame3, "Command6", "Print", left, 60);
  panel.Command7 = AddRowButton(*panel.Frame3, "Command7", "Encrypt", left, 64);
  panel.Command10 = AddRowButton(*panel.Frame3, "Command10", "Change Key", left, 84);

  const int bracketRight = panel.Text3->geometry().right() + 18;
  AddBracket(*panel.Frame3, *panel.Text3, *panel.Text4, bracketRight);
  const int modifyTop =
      (panel.Text3->geometry().center().y() + panel.Text4->geometry().center().y()) / 2 - kButtonHeight / 2;
  panel.Command8 =
      MakeButton(*panel.Frame3, "Command8", "Modify Info", QRect(bracketRight + 6, modifyTop, 86, kButtonHeight));
  return panel;
}

}  // namespace mirabex::ui
