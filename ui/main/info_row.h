#pragma once

// A row of an information panel: a label on the panel and, level with it, a
// value box in the panel's inner frame.

#include <QFont>

class QLineEdit;
class QWidget;

namespace mirabex::ui {

struct InfoRowLook {
  QWidget& panel;
  QWidget& innerFrame;
  int labelLeft;
  int labelWidth;
  int boxLeft;  // inside the inner frame
  int boxWidth;
  QFont labelFont;
  QFont boxFont;
};

inline constexpr int kInfoBoxHeight = 24;

// `top` is the box's, inside the inner frame.
QLineEdit* AddInfoRow(const InfoRowLook& look, const char* boxName, const char* label, int top);

}  // namespace mirabex::ui
