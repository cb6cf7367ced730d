#include "ui/qt/keychange/confirmation_frm.h"

#include <QPainter>

#include "presenters/keychange/confirmation_frm_design.h"
#include "ui/qt/task_bar.h"

namespace mirabex::ui {

ConfirmationFrm::ConfirmationFrm()
    : QtWindow(presenters::confirmation_frm::kDesign, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowModality(Qt::ApplicationModal);
  SetBackgroundColour(*this, Qt::white);
}

void ConfirmationFrm::RunModal() {
  CentreOnScreen(*this);
  KeepOutOfTaskBar(*this);
  exec();
}

void ConfirmationFrm::Close() { accept(); }

void ConfirmationFrm::reject() {
  if (Events()) Events()->OnCloseRequest();
}

void ConfirmationFrm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintShapes(painter, presenters::confirmation_frm::kDesign);
}

presenters::ConfirmationFrmDialog QtResultDialog(presenters::ResultDialogAnswer& answer) {
  return presenters::ConfirmationFrmDialog([] { return std::make_unique<ConfirmationFrm>(); }, answer);
}

}  // namespace mirabex::ui
