#include "ui/main/main_window_layout.h"

#include <QFrame>

namespace mirabex::ui::layout {

QFrame* MakePanelFrame(QWidget& window, const char* name) {
  QFrame* panel = PlaceControl(new QFrame(&window), name, ToPixels(kPanelArea));
  panel->setFrameShape(QFrame::NoFrame);
  SetBackgroundColour(*panel, Qt::white);
  return panel;
}

}  // namespace mirabex::ui::layout
