#include "ui/qt/main/exact_text_edit.h"

#include "platform/qt/qt_text.h"
#include "ui/qt/main/control_code_text.h"

namespace mirabex::ui {

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ExactTextEdit::SetText(const QString& exact) { setPlainText(ShownText(exact)); }

void ExactTextEdit::SetAnsiText(std::string_view ansiText) { SetText(platform::ToQString(ansiText)); }

std::string ExactTextEdit::Utf8Text() const {
  // The raw text: the plain one would turn no-break spaces into spaces.
  return platform::ToUtf8(ExactText(document()->toRawText()));
}

std::string ExactTextEdit::AnsiText() const { return platform::ToAnsi(ExactText(document()->toRawText())); }

}  // namespace mirabex::ui
