#include "ui/qt/main/exact_text_edit.h"

#include "platform/qt/qt_text.h"
#include "presenters/view/control_code_text.h"

namespace mirabex::ui {
namespace {

// The exact text of what the area shows.
QString ExactOf(const QString& shown) {
  return QString::fromStdU16String(presenters::ExactText(shown.toStdU16String()));
}

}  // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void ExactTextEdit::SetText(const QString& exact) {
  setPlainText(QString::fromStdU16String(presenters::ShownText(exact.toStdU16String())));
}

void ExactTextEdit::SetAnsiText(std::string_view ansiText) { SetText(platform::ToQString(ansiText)); }

std::string ExactTextEdit::Utf8Text() const {
  // The raw text: the plain one would turn no-break spaces into spaces.
  return platform::ToUtf8(ExactOf(document()->toRawText()));
}

std::string ExactTextEdit::AnsiText() const { return platform::ToAnsi(ExactOf(document()->toRawText())); }

}  // namespace mirabex::ui
