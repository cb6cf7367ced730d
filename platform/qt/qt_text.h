#pragma once

// The one crossing between the program's texts and the widgets' QString:
// ANSI bytes (the system's texts) and UTF-8 (file names, and texts as the
// windows hold them).

#include <QString>
#include <string>
#include <string_view>

#include "core/ansi_text.h"

namespace mirabex::platform {

inline QString ToQString(std::string_view ansi) { return QString::fromStdU16String(ansi::ToUtf16(ansi)); }

inline std::string ToAnsi(const QString& text) { return ansi::FromUtf16(text.toStdU16String()); }

inline QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace mirabex::platform
