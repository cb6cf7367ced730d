#pragma once

// An editable box that offers a list of choices once it has more than one;
// with one choice or none it looks and behaves as a plain text box: its
// edit line covers it, framed, and no list opens.

#include <QComboBox>
#include <QStringList>

namespace mirabex::ui {

class DropDownBox final : public QComboBox {
  Q_OBJECT

 public:
  explicit DropDownBox(QWidget* parent);

  // Offers `choices` with the one at `chosen` current; the box keeps the
  // text it shows.
  void SetChoices(const QStringList& choices, int chosen);
  bool OffersChoices() const { return count() > 1; }

  void showPopup() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The combo box places its edit line beside the arrow; a text box has none.
  void PlaceEditLine();
};

}  // namespace mirabex::ui
