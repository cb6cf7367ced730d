#include "ui/win32/keychange/frmchangekey.h"

#include "presenters/keychange/frmchangekey_design.h"

namespace mirabex::ui::win32 {

FrmChangeKey::FrmChangeKey(const Win32Window& owner)
    : Win32Window(presenters::frmchangekey::kDesign, {.modal = true, .background = presenters::kWhite},
                  owner.Handle()) {}

}  // namespace mirabex::ui::win32
