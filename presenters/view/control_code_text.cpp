#include "presenters/view/control_code_text.h"

#include <array>
#include <cstddef>

namespace mirabex::presenters {
namespace {

// Codes 0..31 have pictures at U+2400..U+241F and DEL one at U+2421. The five
// control codes that Windows-1252 leaves undefined have none, so they are
// shown as circled digits.
constexpr char16_t kFirstControlPicture = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kDelete = 0x7F;
constexpr std::array<char16_t, 5> kUndefinedControls = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
constexpr char16_t kFirstCircledDigit = 0x2460;

bool IsParagraphBreak(char16_t c) { return c == u'\n' || c == 0x2028 || c == 0x2029; }

char16_t SymbolFor(char16_t c) {
  if (c < 0x20) return static_cast<char16_t>(kFirstControlPicture + c);
  if (c == kDelete) return kDeletePicture;
  for (std::size_t i = 0; i < kUndefinedControls.size(); ++i) {
    if (kUndefinedControls[i] == c) return static_cast<char16_t>(kFirstCircledDigit + i);
  }
  return c;
}

char16_t ControlFor(char16_t c) {
  if (c >= kFirstControlPicture && c < kFirstControlPicture + 0x20) {
    return static_cast<char16_t>(c - kFirstControlPicture);
  }
  if (c == kDeletePicture) return kDelete;
  if (c >= kFirstCircledDigit && c < kFirstCircledDigit + kUndefinedControls.size()) {
    return kUndefinedControls[c - kFirstCircledDigit];
  }
  return c;
}

}  // namespace

std::u16string ShownText(std::u16string_view exact) {
  std::u16string shown;
  shown.reserve(exact.size());
  for (std::size_t i = 0; i < exact.size(); ++i) {
    const char16_t c = exact[i];
    if (c == u'\r' && i + 1 < exact.size() && exact[i + 1] == u'\n') {
      shown += u'\n';
      ++i;
    } else {
      shown += SymbolFor(c);
    }
  }
  return shown;
}

std::u16string ExactText(std::u16string_view shown) {
  std::u16string exact;
  exact.reserve(shown.size());
  for (const char16_t c : shown) {
    if (IsParagraphBreak(c)) {
      exact += u"\r\n";
    } else {
      exact += ControlFor(c);
    }
  }
  return exact;
}

}  // namespace mirabex::presenters
