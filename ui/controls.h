#pragma once

// Placing and styling the windows' controls as the forms describe them:
// positions and sizes in twips, named fonts and RGB colours. Every control
// carries its control name as its object name.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mirabex::ui {

// Twips are 1/1440 inch: fifteen to a pixel at 96 dpi.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

struct TwipsBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
QRect ToPixels(const TwipsBox& box);

struct FontStyle {
  bool bold = false;
  bool underline = false;
};
QFont ControlFont(const QString& family, double points, FontStyle style = {});

void SetTextColour(QWidget& widget, const QColor& colour);
// Fills the widget (a button's face, a box's inside) with `colour`.
void SetBackgroundColour(QWidget& widget, const QColor& colour);

template <typename Control>
Control* PlaceControl(Control* control, const char* name, const QRect& geometry) {
  control->setObjectName(name);
  control->setGeometry(geometry);
  return control;
}

QLabel* MakeLabel(QWidget& parent, const char* name, const QString& text, const QRect& geometry, const QFont& font);
// A single-line box, white with black text.
QLineEdit* MakeTextBox(QWidget& parent, const char* name, const QRect& geometry, const QFont& font);
QPushButton* MakeButton(QWidget& parent, const char* name, const QString& caption, const QRect& geometry);

void CentreOnScreen(QWidget& window);

}  // namespace mirabex::ui
