#pragma once

// The main window's Qt view: the controls of its design, its shapes drawn
// behind them; everything it does is its presenter's.

#include <QWidget>

#include "ui/qt/qt_window.h"

namespace mirabex::ui {

class Form1 final : public QtWindow<QWidget> {
 public:
  Form1();

  // The main window is never modal: it is shown, and the program runs.
  void RunModal() override;
  void Close() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mirabex::ui
