#pragma once

// The Office key window's Qt view: a fixed dialog with a title bar and only
// a close button, centred on its owner and modal, built from its design
// table. A focused button is pressed by Enter, as a Windows dialog's is.

#include <QDialog>

#include "ui/qt/qt_window.h"

namespace mirabex::ui {

class Form3 final : public QtWindow<QDialog> {
 public:
  explicit Form3(QWidget& owner);

  // Centred on the owner; the owner takes no input until it closes.
  void RunModal() override;
  void Close() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Escape, or a close by the window system, goes to the presenter.
  void reject() override;

 private:
  QWidget& owner_;
};

}  // namespace mirabex::ui
