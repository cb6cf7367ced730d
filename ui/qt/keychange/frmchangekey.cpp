#include "ui/qt/keychange/frmchangekey.h"

#include <QPainter>

#include "presenters/keychange/frmchangekey_design.h"
#include "ui/qt/task_bar.h"

namespace mirabex::ui {

FrmChangeKey::FrmChangeKey(QWidget& owner)
    : QtWindow(presenters::frmchangekey::kDesign, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
  setWindowModality(Qt::ApplicationModal);
  SetBackgroundColour(*this, Qt::white);
}

void FrmChangeKey::RunModal() {
  QRect frame = frameGeometry();
  frame.moveCenter(owner_.frameGeometry().center());
  move(frame.topLeft());
  KeepOutOfTaskBar(*this);
  exec();
}

void FrmChangeKey::Close() { accept(); }

void FrmChangeKey::reject() {
  if (Events()) Events()->OnCloseRequest();
}

void FrmChangeKey::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintShapes(painter, presenters::frmchangekey::kDesign);
}

}  // namespace mirabex::ui
