#include "ui/qt/task_bar.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <array>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define MIRABEX_HAS_XCB 1
#endif

namespace mirabex::ui {

#ifdef MIRABEX_HAS_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

}  // namespace

void KeepOutOfTaskBar(QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || window.isVisible()) return;
  // Qt keeps the states it finds on a window when it maps it.
  const std::array<xcb_atom_t, 2> states = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                            Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                      Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()),
                      states.data());
  xcb_flush(connection);
}

#else

void KeepOutOfTaskBar(QWidget&) {}

#endif

}  // namespace mirabex::ui
