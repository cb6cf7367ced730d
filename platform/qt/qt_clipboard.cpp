#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/qt_text.h"

namespace mirabex::platform {
namespace {

QClipboard* SystemClipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

bool QtClipboard::Clear() {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard) return false;
  clipboard->clear();
  return true;
}

bool QtClipboard::SetText(std::string_view ansiText) {
  QClipboard* clipboard = SystemClipboard();
  if (!clipboard) return false;
  clipboard->setText(ToQString(ansiText));
  return true;
}

std::string QtClipboard::Text() {
  QClipboard* clipboard = SystemClipboard();
  return clipboard ? ToAnsi(clipboard->text()) : std::string();
}

}  // namespace mirabex::platform
