#include "ui/qt/main/control_code_text.h"

#include <array>

namespace mirabex::ui {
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

QChar SymbolFor(char16_t c) {
  if (c < 0x20) return QChar(static_cast<char16_t>(kFirstControlPicture + c));
  if (c == kDelete) return QChar(kDeletePicture);
  for (std::size_t i = 0; i < kUndefinedControls.size(); ++i) {
    if (kUndefinedControls[i] == c) return QChar(static_cast<char16_t>(kFirstCircledDigit + i));
  }
  return QChar(c);
}

QChar ControlFor(char16_t c) {
  if (c >= kFirstControlPicture && c < kFirstControlPicture + 0x20) {
    return QChar(static_cast<char16_t>(c - kFirstControlPicture));
  }
  if (c == kDeletePicture) return QChar(kDelete);
  if (c >= kFirstCircledDigit && c < kFirstCircledDigit + kUndefinedControls.size()) {
    return QChar(kUndefinedControls[c - kFirstCircledDigit]);
  }
  return QChar(c);
}

}  // namespace

QString ShownText(QStringView exact) {
  QString shown;
  shown.reserve(exact.size());
  for (qsizetype i = 0; i < exact.size(); ++i) {
    const char16_t c = exact[i].unicode();
    if (c == u'\r' && i + 1 < exact.size() && exact[i + 1] == u'\n') {
      shown += u'\n';
      ++i;
    } else {
      shown += SymbolFor(c);
    }
  }
  return shown;
}

QString ExactText(QStringView shown) {
  QString exact;
  exact.reserve(shown.size());
  for (const QChar c : shown) {
    if (IsParagraphBreak(c.unicode())) {
      exact += u"\r\n";
    } else {
      exact += ControlFor(c.unicode());
    }
  }
  return exact;
}

}  // namespace mirabex::ui
