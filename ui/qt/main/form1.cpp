#include "ui/qt/main/form1.h"

#include <QPainter>

#include "presenters/main/form1_design.h"

namespace mirabex::ui {

Form1::Form1() : QtWindow(presenters::form1::kDesign, Qt::Window | Qt::FramelessWindowHint) { CentreOnScreen(*this); }

void Form1::RunModal() { show(); }

void Form1::Close() { close(); }

void Form1::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The rest of the window shows the platform's grey-text colour.
  painter.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::WindowText));
  PaintShapes(painter, presenters::form1::kDesign);
}

}  // namespace mirabex::ui
