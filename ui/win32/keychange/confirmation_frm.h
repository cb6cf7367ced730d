#pragma once

// The result dialog's Win32 view: a borderless modal window without an
// owner, centred on the screen and kept out of the task bar; and the
// result-dialog port that makes one afresh for every use.

#include "presenters/keychange/confirmation_frm_presenter.h"
#include "ui/win32/win32_window.h"

namespace mirabex::ui::win32 {

class ConfirmationFrm final : public Win32Window {
 public:
  ConfirmationFrm();
};

// The result dialog of the desktop ports, answering into `answer`.
presenters::ConfirmationFrmDialog Win32ResultDialog(presenters::ResultDialogAnswer& answer);

}  // namespace mirabex::ui::win32
