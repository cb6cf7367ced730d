#pragma once

// The key entry window's Qt view: a borderless modal dialog centred on its
// owner and kept out of the task bar, built from its design table.

#include <QDialog>

#include "ui/qt/qt_window.h"

namespace mirabex::ui {

class FrmChangeKey final : public QtWindow<QDialog> {
 public:
  explicit FrmChangeKey(QWidget& owner);

  // Centred on the owner; the owner takes no input until it closes.
  void RunModal() override;
  void Close() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Escape, or a close by the window system, goes to the presenter.
  void reject() override;

 private:
  QWidget& owner_;
};

}  // namespace mirabex::ui
