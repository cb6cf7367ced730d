#pragma once

// A row of an information panel: a label on the panel and, level with it, a
// value box in the panel's inner frame.

#include <QFont>
#include <cstddef>

#include "ui/controls.h"
#include "ui/main/main_window_layout.h"

class QLineEdit;
class QWidget;

namespace mirabex::ui {

struct InfoRowLook {
  QWidget& panel;
  QWidget& innerFrame;
  int labelLeft;
  int labelWidth;
  QFont boxFont;
  int boxLeft = 12;  // inside the inner frame
  int boxWidth = TwipsToPixels(layout::kValueBoxWidth);
  QFont labelFont = ControlFont("Tahoma", 9.75);
};

inline constexpr int kInfoBoxHeight = 24;

// `top` is the box's, inside the inner frame.
QLineEdit* AddInfoRow(const InfoRowLook& look, const char* boxName, const char* label, int top);

// A panel's rows, top to bottom, each kept in its member of the panel.
template <typename Panel>
struct InfoRow {
  QLineEdit* Panel::*box;
  const char* boxName;
  const char* label;
  int top;
};

template <typename Panel, std::size_t count>
void AddInfoRows(const InfoRowLook& look, Panel& panel, const InfoRow<Panel> (&rows)[count]) {
  for (const InfoRow<Panel>& row : rows) panel.*row.box = AddInfoRow(look, row.boxName, row.label, row.top);
}

}  // namespace mirabex::ui
