#pragma once

// How the encryption panel's text area shows a text that may hold any
// control code: a CR LF pair as a line break, every other control code as a
// visible symbol of its own, so that the exact text can always be had back.

#include <QString>
#include <QStringView>

namespace mirabex::ui {

// The text as shown, from the exact text.
QString ShownText(QStringView exact);

// The exact text, from the text as shown: a line or paragraph break becomes
// CR LF and each symbol its control code again (a symbol the user typed
// too: the code page holds no such character of its own).
QString ExactText(QStringView shown);

}  // namespace mirabex::ui
