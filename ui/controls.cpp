#include "ui/controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace mirabex::ui {

QRect ToPixels(const TwipsBox& box) {
  return {TwipsToPixels(box.left), TwipsToPixels(box.top), TwipsToPixels(box.width), TwipsToPixels(box.height)};
}

namespace {

// The forms name Windows fonts; where one is missing, the nearest installed
// font of like width stands in, so that texts fit their controls.
void InstallFontStandIns() {
  static const bool installed = [] {
    for (const char* family : {"Tahoma", "Trebuchet MS", "MS Sans Serif"}) {
      QFont::insertSubstitutions(family, {"DejaVu Sans Condensed", "Liberation Sans", "Arial"});
    }
    return true;
  }();
  (void)installed;
}

}  // namespace

QFont ControlFont(const QString& family, double points, FontStyle style) {
  InstallFontStandIns();
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(style.bold);
  font.setUnderline(style.underline);
  return font;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
  }
  widget.setPalette(palette);
}

void SetBackgroundColour(QWidget& widget, const QColor& colour) {
  // Only the role this widget fills with, so that the controls inside a
  // coloured frame keep their own.
  QPalette palette = widget.palette();
  palette.setColor(widget.backgroundRole(), colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget& parent, const char* name, const QString& text, const QRect& geometry, const QFont& font) {
  QLabel* label = PlaceControl(new QLabel(text, &parent), name, geometry);
  label->setFont(font);
  return label;
}

QLineEdit* MakeTextBox(QWidget& parent, const char* name, const QRect& geometry, const QFont& font) {
  QLineEdit* box = PlaceControl(new QLineEdit(&parent), name, geometry);
  box->setFont(font);
  SetBackgroundColour(*box, Qt::white);
  SetTextColour(*box, Qt::black);
  return box;
}

QPushButton* MakeButton(QWidget& parent, const char* name, const QString& caption, const QRect& geometry) {
  return PlaceControl(new QPushButton(caption, &parent), name, geometry);
}

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
}

}  // namespace mirabex::ui
