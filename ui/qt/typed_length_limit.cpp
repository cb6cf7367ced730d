#include "ui/qt/typed_length_limit.h"

#include <QLineEdit>
#include <algorithm>

namespace mirabex::ui {

TypedLengthLimit::TypedLengthLimit(QLineEdit& box, int limit) : QValidator(&box), limit_(limit), before_(box.text()) {
  connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

QValidator::State TypedLengthLimit::validate(QString& input, int& position) const {
  if (input.size() <= limit_ || input.size() <= before_.size()) return Acceptable;
  // The edit replaced the middle of the old text by `inserted`.
  const qsizetype shorter = std::min(input.size(), before_.size());
  qsizetype head = 0;
  while (head < shorter && input[head] == before_[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && input[input.size() - 1 - tail] == before_[before_.size() - 1 - tail]) ++tail;
  const qsizetype room = std::max<qsizetype>(0, limit_ - (head + tail));
  const QString inserted = input.mid(head, input.size() - head - tail).left(room);
  if (inserted.isEmpty() && head + tail == before_.size()) return Invalid;  // nothing gets in
  input = input.left(head) + inserted + input.right(tail);
  position = static_cast<int>(head + inserted.size());
  return Acceptable;
}

}  // namespace mirabex::ui
