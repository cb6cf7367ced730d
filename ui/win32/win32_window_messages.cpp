#include "ui/win32/win32_window.h"

namespace mirabex::ui::win32 {

using presenters::ControlDesign;
using presenters::ControlKind;

namespace {

constexpr WPARAM kCtrlV = 0x16;  // the character Ctrl+V types

// The mouse messages the presenters hear of: moves, and each button's press and release.
bool IsReportedMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return true;
    default: return false;
  }
}

}  // namespace

LRESULT CALLBACK Win32Window::WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetPropA(handle, kWindowProperty, reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
  }
  Win32Window* window = Of(handle);
  if (message == WM_NCDESTROY) RemovePropA(handle, kWindowProperty);
  return window ? window->HandleWindowMessage(handle, message, wParam, lParam)
                : DefWindowProcA(handle, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::ControlProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Window* window = Of(handle);
  ControlState* state = window ? window->StateOf(handle) : nullptr;
  if (!state) return DefWindowProcA(handle, message, wParam, lParam);
  return window->HandleControlMessage(*state, handle, message, wParam, lParam);
}

LRESULT Win32Window::HandleWindowMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const ControlState* pane = handle == window_ ? nullptr : StateOf(handle);
  if (IsReportedMouseMessage(message)) {
    // The window itself reports no mouse; its frames do, over themselves.
    if (pane) ForwardMouse(pane->name, message, wParam);
    return DefWindowProcA(handle, message, wParam, lParam);
  }
  switch (message) {
    case WM_COMMAND:
      if (lParam) ForwardCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: EraseBackground(handle, reinterpret_cast<HDC>(wParam)); return 1;
    case WM_DRAWITEM: PaintButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(handle, &paint);
      if (pane) {
        PaintPane(dc, handle, *pane);
      } else {
        PaintShapes(dc, design_);
      }
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      if (ShowBusyPointer()) return TRUE;
      break;
    case WM_CLOSE:
      if (handle != window_) break;
      // The presenter ends what runs, the Office search among it.
      if (events_) {
        events_->OnCloseRequest();
      } else if (!kind_.modal) {
        Close();
      }
      return 0;
    case WM_ENDSESSION:
      // Logging out ends the program, whatever it is doing.
      if (handle == window_ && wParam && !kind_.modal && events_) events_->OnCloseRequest();
      return 0;
    case WM_DESTROY:
      if (handle == window_ && !kind_.modal && !destroying_) PostQuitMessage(0);
      break;
    default: break;
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

LRESULT Win32Window::CallOriginal(const ControlState& control, HWND handle, UINT message, WPARAM wParam,
                                  LPARAM lParam) {
  return control.wide ? CallWindowProcW(control.original, handle, message, wParam, lParam)
                      : CallWindowProcA(control.original, handle, message, wParam, lParam);
}

LRESULT Win32Window::HandleControlMessage(ControlState& control, HWND handle, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (IsReportedMouseMessage(message)) {
    ForwardMouse(control.name, message, wParam);
    return CallOriginal(control, handle, message, wParam, lParam);
  }
  switch (message) {
    case WM_CHAR:
      if (IsTextBox(control.design->kind) && !ReplaceTypedCharacter(control, wParam)) return 0;
      if (wParam == kCtrlV) return Paste(control, handle, message, wParam, lParam);
      break;
    case WM_PASTE: return Paste(control, handle, message, wParam, lParam);
    case WM_SETCURSOR:
      if (ShowBusyPointer()) return TRUE;
      break;
    case WM_COMMAND:
      // A combo box hears of the user's changes of its edit line.
      if (control.offersChoices && HIWORD(wParam) == EN_CHANGE) TellChangedText(control, WindowText(handle));
      break;
    case WM_GETDLGCODE:
      // Tab keeps its place in the tab order, in the text area too.
      if (lParam && reinterpret_cast<const MSG*>(lParam)->wParam == VK_TAB) {
        return CallOriginal(control, handle, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
      }
      break;
    case WM_NCDESTROY: {
      const ControlState last = control;
      if (last.wide) {
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(last.original));
      } else {
        SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(last.original));
      }
      RemovePropA(handle, kWindowProperty);
      return CallOriginal(last, handle, message, wParam, lParam);
    }
    default: break;
  }
  return CallOriginal(control, handle, message, wParam, lParam);
}

}  // namespace mirabex::ui::win32
