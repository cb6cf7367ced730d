#pragma once

// The result dialog's Qt view: a borderless modal dialog without an owner,
// kept out of the task bar; and the result-dialog port that makes one afresh
// for every use.

#include <QDialog>

#include "presenters/keychange/confirmation_frm_presenter.h"
#include "ui/qt/qt_window.h"

namespace mirabex::ui {

class ConfirmationFrm final : public QtWindow<QDialog> {
 public:
  ConfirmationFrm();

  // Centred on the screen, until a button closes it.
  void RunModal() override;
  void Close() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Escape, or a close by the window system, goes to the presenter.
  void reject() override;
};

// The result dialog of the desktop ports, answering into `answer`.
presenters::ConfirmationFrmDialog QtResultDialog(presenters::ResultDialogAnswer& answer);

}  // namespace mirabex::ui
