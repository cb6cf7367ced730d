#include "ui/qt/office/form3.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>

#include "presenters/office/form3_design.h"
#include "ui/qt/task_bar.h"

namespace mirabex::ui {

Form3::Form3(QWidget& owner)
    : QtWindow(presenters::form3::kDesign, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
  setWindowModality(Qt::ApplicationModal);
  SetBackgroundColour(*this, Qt::white);
}

void Form3::RunModal() {
  QRect frame = frameGeometry();
  frame.moveCenter(owner_.frameGeometry().center());
  move(frame.topLeft());
  // The window manager then treats it as the owner's dialog.
  winId();
  if (QWindow* handle = windowHandle()) handle->setTransientParent(owner_.windowHandle());
  KeepOutOfTaskBar(*this);
  exec();
}

void Form3::Close() { accept(); }

void Form3::keyPressEvent(QKeyEvent* event) {
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Form3::reject() {
  if (Events()) Events()->OnCloseRequest();
}

}  // namespace mirabex::ui
