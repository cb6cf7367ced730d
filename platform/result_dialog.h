#pragma once

#include <string_view>

namespace mirabex::platform {

// The small modal dialog in which the program shows its messages and asks its
// questions. Each use starts from the dialog's design; the answer to the last
// question outlives it.
class ResultDialog {
 public:
  virtual ~ResultDialog() = default;
  // Shows the ANSI message and returns once the user has acknowledged it.
  virtual void ShowMessage(std::string_view ansiText) = 0;
  // Asks the ANSI question and returns the answer: true for "&Ok", false for
  // "&Cancel".
  virtual bool AskQuestion(std::string_view ansiText) = 0;
};

}  // namespace mirabex::platform
