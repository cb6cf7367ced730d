#include "core/code_page.h"

#include <algorithm>

namespace mirabex::ansi {
namespace {

constexpr char32_t kUpperHalfStart = 0x80;

}  // namespace

CodePage::CodePage(const UpperHalf& upperHalf) {
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    const char32_t own = kUpperHalfStart + static_cast<char32_t>(i);
    const char32_t given = upperHalf[i];
    const bool givenBefore = std::find(upperHalf_.begin(), upperHalf_.begin() + i, given) != upperHalf_.begin() + i;
    upperHalf_[i] = given < kUpperHalfStart || givenBefore ? own : given;
    bytesByCodePoint_[i] = {upperHalf_[i], static_cast<unsigned char>(own)};
  }
  // Stable, so that of two bytes with the same character the first is found.
  std::stable_sort(bytesByCodePoint_.begin(), bytesByCodePoint_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

const CodePage& CodePage::Windows1252() {
  // 0x80..0x9F; the five bytes the code page leaves undefined (0) keep the C1
  // control of their value. 0xA0..0xFF are Latin-1.
  static const CodePage windows1252 = [] {
    // clang-format off
    UpperHalf upperHalf = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    // clang-format on
    for (char32_t c = 0xA0; c <= 0xFF; ++c) upperHalf[c - kUpperHalfStart] = c;
    return CodePage(upperHalf);
  }();
  return windows1252;
}

char32_t CodePage::CodePointOf(unsigned char byte) const {
  return byte < kUpperHalfStart ? byte : upperHalf_[byte - kUpperHalfStart];
}

std::optional<unsigned char> CodePage::ByteOf(char32_t codePoint) const {
  if (codePoint < kUpperHalfStart) return static_cast<unsigned char>(codePoint);
  const auto found = std::lower_bound(bytesByCodePoint_.begin(), bytesByCodePoint_.end(), codePoint,
                                      [](const auto& entry, char32_t c) { return entry.first < c; });
  if (found == bytesByCodePoint_.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

}  // namespace mirabex::ansi
