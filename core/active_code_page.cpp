#include "core/code_page.h"

namespace mirabex::ansi {

const CodePage& ActiveCodePage() { return CodePage::Windows1252(); }

}  // namespace mirabex::ansi
