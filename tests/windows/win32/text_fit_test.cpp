// Every text the Win32 windows show fits its control whole on Wine's fonts:
// each caption, the widest key at rest and lit up, every message of the
// result dialog. Measured on the shown windows: where a text box's first
// visible character is with the caret at the end, how many lines the
// message box breaks its text into, how wide a caption is in the control's
// own font.

#include <gtest/gtest.h>
#include <string>

#include "core/ansi_text.h"
#include "presenters/keychange/confirmation_frm_design.h"
#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/main/form1_design.h"
#include "presenters/office/form3_design.h"
#include "tests/support/program_messages.h"
#include "tests/windows/win32/win32_test_support.h"
#include "ui/win32/keychange/confirmation_frm.h"
#include "ui/win32/keychange/frmchangekey.h"
#include "ui/win32/main/form1.h"
#include "ui/win32/office/form3.h"
#include "ui/win32/win32_controls.h"

namespace mirabex::test {
namespace {

namespace confirmation_frm = presenters::confirmation_frm;
namespace form1 = presenters::form1;

constexpr const char* kWidestKey = "WWWWW-WWWWW-WWWWW-WWWWW-WWWWW";

SIZE TextSize(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  size.cy = metrics.tmHeight;
  return size;
}

// What the control makes of its text, against its box.
std::string Misfit(HWND control, presenters::ControlKind kind) {
  using enum presenters::ControlKind;
  const std::string text = TextOf(control);
  RECT client;
  GetClientRect(control, &client);
  if (kind == MessageArea) {
    RECT format;
    SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const auto lines = SendMessageA(control, EM_GETLINECOUNT, 0, 0);
    return lines * TextSize(control, "X").cy <= format.bottom - format.top ? "" : "too many lines";
  }
  if (ui::win32::IsTextBox(kind)) {
    // With the caret at the end, a text wider than the box scrolls its start out of view.
    SendMessageA(control, EM_SETSEL, text.size(), text.size());
    SendMessageA(control, EM_SCROLLCARET, 0, 0);
    const auto first = SendMessageA(control, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageA(control, EM_SETSEL, 0, 0);
    return first == 0 ? "" : "cut";
  }
  if (kind == WrappedLabel || kind == CaptionFrame || presenters::IsShape(kind) || kind == Frame || kind == BoxFrame) {
    return "";
  }
  std::string shown = text;
  if (kind == Button) std::erase(shown, '&');
  return TextSize(control, shown).cx <= client.right - client.left ? "" : "too wide";
}

void ExpectEveryTextFits(const ui::win32::Win32Window& window, const presenters::WindowDesign& design) {
  ShowWindow(window.Handle(), SW_SHOWNA);
  PumpMessages();
  for (const presenters::ControlDesign& control : design.controls) {
    if (presenters::IsShape(control.kind)) continue;
    HWND handle = Find(window, control.name);
    if (TextOf(handle).empty()) continue;
    const LOGFONTA font = FontOf(handle);
    EXPECT_EQ(Misfit(handle, control.kind), "")
        << control.name << ": \"" << TextOf(handle) << "\" in " << font.lfFaceName << " " << font.lfHeight;
  }
  ShowWindow(window.Handle(), SW_HIDE);
}

TEST(Win32TextFit, EveryCaptionAndTheWidestKeyAtRestAndLitUpFitTheMainWindow) {
  ui::win32::Form1 window;
  window.SetText(form1::kKeyBox, kWidestKey);
  presenters::FontDesign keyFont = presenters::FontOf(presenters::form1::kDesign, form1::kKeyBox);
  for (const double points : {keyFont.points, 10.0, 11.0}) {
    SCOPED_TRACE(points);
    keyFont.points = points;
    window.SetFont(form1::kKeyBox, keyFont);
    ExpectEveryTextFits(window, presenters::form1::kDesign);
  }
}

TEST(Win32TextFit, EveryCaptionAndTheWidestKeyFitTheOfficeAndKeyEntryWindows) {
  const ui::win32::Form1 owner;
  ui::win32::Form3 office(owner);
  office.SetText(presenters::form3::kKeyBox, kWidestKey);
  ExpectEveryTextFits(office, presenters::form3::kDesign);
  ui::win32::FrmChangeKey entry(owner);
  for (std::string_view box : presenters::frmchangekey::kKeyBoxes) entry.SetText(box, "WWWWW");
  ExpectEveryTextFits(entry, presenters::frmchangekey::kDesign);
}

TEST(Win32TextFit, EveryMessageFitsTheResultDialogAtItsOwnSize) {
  const std::vector<std::string> messages = ProgramMessages();
  ASSERT_GT(messages.size(), 10u);
  for (const std::string& message : messages) {
    ui::win32::ConfirmationFrm dialog;
    dialog.SetText(confirmation_frm::kMessage, ansi::ToUtf8(message));
    ExpectEveryTextFits(dialog, presenters::confirmation_frm::kDesign);
    // A reason that needs a smaller font is too long.
    EXPECT_EQ(FontOf(Find(dialog, confirmation_frm::kMessage)).lfHeight, -13) << message;
  }
}

}  // namespace
}  // namespace mirabex::test
