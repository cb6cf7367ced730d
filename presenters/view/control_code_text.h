#pragma once

// How a text area shows a text that may hold any control code: a CR LF pair
// as a line break, every other control code as a visible symbol of its own,
// so that the exact text can always be had back. Both toolkits' text areas
// show texts this way.

#include <string>
#include <string_view>

namespace mirabex::presenters {

// The text as shown, from the exact text; a line break is one LF.
std::u16string ShownText(std::u16string_view exact);

// The exact text, from the text as shown: a line or paragraph break becomes
// CR LF and each symbol its control code again (a symbol the user typed
// too: the code page holds no such character of its own).
std::u16string ExactText(std::u16string_view shown);

}  // namespace mirabex::presenters
