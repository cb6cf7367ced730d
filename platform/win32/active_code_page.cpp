// The Windows side of the ANSI code page: the one the system's ANSI calls
// use, read once.

#include <windows.h>

#include "core/code_page.h"

namespace mirabex::ansi {
namespace {

CodePage SystemCodePage() {
  CPINFO info{};
  if (!::GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return CodePage::Windows1252();
  CodePage::UpperHalf upperHalf{};
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    const char byte = static_cast<char>(0x80 + i);
    wchar_t character = 0;
    if (::MultiByteToWideChar(CP_ACP, 0, &byte, 1, &character, 1) == 1) upperHalf[i] = character;
  }
  return CodePage(upperHalf);
}

}  // namespace

const CodePage& ActiveCodePage() {
  static const CodePage codePage = SystemCodePage();
  return codePage;
}

}  // namespace mirabex::ansi
