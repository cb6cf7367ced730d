#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "core/ansi_text.h"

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
  const std::u16string text = ansi::ToUtf16(ansiText);
  clipboard->setText(QString::fromStdU16String(text));
  return true;
}

std::string QtClipboard::Text() {
  QClipboard* clipboard = SystemClipboard();
  return clipboard ? ansi::FromUtf16(clipboard->text().toStdU16String()) : std::string();
}

}  // namespace mirabex::platform
