#pragma once

// A label that acts as a link: a click with the left button on it reports
// `clicked`.

#include <QLabel>

namespace mirabex::ui {

class LinkLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text, QWidget* parent);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace mirabex::ui
