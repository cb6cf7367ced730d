#pragma once

// The one crossing between the system's ANSI texts and the widgets' QString.

#include <QString>
#include <string>
#include <string_view>

#include "core/ansi_text.h"

namespace mirabex::platform {

inline QString ToQString(std::string_view ansi) { return QString::fromStdU16String(ansi::ToUtf16(ansi)); }

// For a message or notice: its CR LF line breaks become the widgets' own.
inline QString ToQStringLines(std::string_view ansi) { return ToQString(ansi).replace("\r\n", "\n"); }

inline std::string ToAnsi(const QString& text) { return ansi::FromUtf16(text.toStdU16String()); }

}  // namespace mirabex::platform
