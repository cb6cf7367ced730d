#pragma once

// The length limit of a Windows text box on a Qt one: typing and pasting
// leave at most `limit` characters in the box, a paste cut to what still
// fits, while text the program sets is never cut (Qt's own limit would cut
// it). The box's view lifts the limit while it sets a text.

#include <QValidator>

class QLineEdit;

namespace mirabex::ui {

class TypedLengthLimit final : public QValidator {
 public:
  TypedLengthLimit(QLineEdit& box, int limit);

  State validate(QString& input, int& position) const override;

 private:
  int limit_;
  QString before_;  // the box's text before the edit being checked
};

}  // namespace mirabex::ui
