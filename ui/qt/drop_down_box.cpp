#include "ui/qt/drop_down_box.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QWheelEvent>

namespace mirabex::ui {

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);  // typing is typing, as in a text box
  PlaceEditLine();
}

void DropDownBox::SetChoices(const QStringList& choices, int chosen) {
  const QString shown = lineEdit()->text();
  {
    const QSignalBlocker quiet(this);
    clear();
    addItems(choices);
    setCurrentIndex(chosen);
  }
  const QSignalBlocker quietLine(lineEdit());
  lineEdit()->setText(shown);
  lineEdit()->setCursorPosition(0);
  PlaceEditLine();
}

void DropDownBox::showPopup() {
  if (OffersChoices()) QComboBox::showPopup();
}

void DropDownBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  PlaceEditLine();
}

void DropDownBox::showEvent(QShowEvent* event) {
  QComboBox::showEvent(event);
  PlaceEditLine();
}

void DropDownBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  PlaceEditLine();
}

void DropDownBox::wheelEvent(QWheelEvent* event) {
  if (OffersChoices()) {
    QComboBox::wheelEvent(event);
  } else {
    event->ignore();
  }
}

void DropDownBox::PlaceEditLine() {
  QLineEdit& line = *lineEdit();
  line.setFrame(!OffersChoices());
  if (OffersChoices()) {
    // The combo box's own placement, beside its arrow.
    QResizeEvent same(size(), size());
    QComboBox::resizeEvent(&same);
  } else {
    line.setGeometry(rect());
  }
}

}  // namespace mirabex::ui
