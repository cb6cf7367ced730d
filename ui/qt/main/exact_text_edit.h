#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace mirabex::ui {

// A multi-line text area that keeps every character it is given, CR LF and
// control codes (code 0 included) too, and gives the exact text back.
class ExactTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ExactTextEdit(QWidget* parent = nullptr);

  void SetText(const QString& exact);
  void SetAnsiText(std::string_view ansiText);
  // What the area holds, in UTF-8; a character the user typed or pasted
  // that the ANSI code page cannot hold is kept as it is.
  std::string Utf8Text() const;
  // The same as ANSI bytes, such a character becoming "?".
  std::string AnsiText() const;
};

}  // namespace mirabex::ui
