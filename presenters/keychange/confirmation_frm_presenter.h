#pragma once

// The result dialog ConfirmationFrm: a message acknowledged with its one
// "&Ok" (or Enter), or a question answered with "&Ok" or "&Cancel" (Escape
// and the window's closing count as "&Cancel"; Enter alone does not answer).
// The dialog is made afresh for every use; the answer outlives it.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/result_dialog.h"
#include "presenters/view/title_drag.h"
#include "presenters/view/window_view.h"

namespace mirabex::presenters {

// The answer to the last question, held once by the program for every use of
// the dialog: false at start, true after "&Ok" of a question, false after its
// "&Cancel". Acknowledging a message leaves it.
struct ResultDialogAnswer {
  bool ConfirmationOk = false;
};

class ConfirmationFrmPresenter final : public ControlEvents {
 public:
  ConfirmationFrmPresenter(WindowView& view, ResultDialogAnswer& answer);

  // Each shows the dialog modally and returns once it has closed.
  void ShowMessage(std::string_view ansiText);
  void AskQuestion(std::string_view ansiText);

  void OnClick(std::string_view control) override;
  void OnMouseDown(std::string_view control, MouseButtons pressed) override;
  void OnMouseMove(std::string_view control, MouseButtons held) override;
  void OnMouseUp(std::string_view control) override;
  void OnKeyDown(std::string_view control, Key key) override;
  void OnCloseRequest() override;

 private:
  void Run(std::string_view ansiText);
  void Answer(bool ok);

  WindowView& view_;
  ResultDialogAnswer& answer_;
  bool question_ = false;
  TitleDrag drag_;
};

// The result dialog of the desktop ports, on a fresh window for every use.
class ConfirmationFrmDialog final : public platform::ResultDialog {
 public:
  using MakeWindow = std::function<std::unique_ptr<WindowView>()>;
  ConfirmationFrmDialog(MakeWindow makeWindow, ResultDialogAnswer& answer);

  void ShowMessage(std::string_view ansiText) override;
  bool AskQuestion(std::string_view ansiText) override;

 private:
  MakeWindow makeWindow_;
  ResultDialogAnswer& answer_;
};

}  // namespace mirabex::presenters
