#include "ui/main/exact_text_edit.h"

#include "core/ansi_text.h"
#include "ui/main/control_code_text.h"

namespace mirabex::ui {

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ExactTextEdit::SetAnsiText(std::string_view ansiText) {
  setPlainText(ShownText(QString::fromStdU16String(ansi::ToUtf16(ansiText))));
}

std::string ExactTextEdit::Utf8Text() const {
  // The raw text: the plain one would turn no-break spaces into spaces.
  return ExactText(document()->toRawText()).toStdString();
}

std::string ExactTextEdit::AnsiText() const { return ansi::FromUtf8(Utf8Text()); }

}  // namespace mirabex::ui
