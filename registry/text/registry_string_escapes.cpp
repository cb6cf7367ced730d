#include "registry/text/registry_string_escapes.h"

#include <algorithm>

#include "core/hex_text.h"
#include "core/unicode_text.h"

namespace mirabex::registry {
namespace {

// The C escapes Wine uses for control characters; '.' where it writes octal.
constexpr std::string_view kWineControlEscapes = ".......abtnvfr.............e....";

bool IsOctalDigit(char16_t c) { return c >= '0' && c <= '7'; }
bool IsAsciiHexDigit(char16_t c) { return c < 128 && text::HexDigitValue(static_cast<char>(c)) >= 0; }

// Reads up to `maxDigits` digits of `base` at `pos`.
char16_t ReadNumber(std::string_view text, std::size_t& pos, int base, int maxDigits) {
  unsigned value = 0;
  for (int i = 0; i < maxDigits && pos < text.size(); ++i) {
    const int digit = text::HexDigitValue(text[pos]);
    if (digit < 0 || digit >= base) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    ++pos;
  }
  return static_cast<char16_t>(value);
}

// The character a Wine escape stands for; `pos` is just past the backslash.
char16_t WineEscape(std::string_view text, std::size_t& pos) {
  const char c = text[pos];
  if (const std::size_t control = kWineControlEscapes.find(c); control != std::string_view::npos && c != '.') {
    ++pos;
    return static_cast<char16_t>(control);
  }
  if (c == 'x') {
    ++pos;
    return pos < text.size() && text::HexDigitValue(text[pos]) >= 0 ? ReadNumber(text, pos, 16, 4) : u'x';
  }
  if (IsOctalDigit(static_cast<char16_t>(c))) return ReadNumber(text, pos, 8, 3);
  ++pos;
  return static_cast<char16_t>(static_cast<unsigned char>(c));
}

// The character a .reg escape stands for, or 0 with `known` false when the
// backslash is an ordinary character (as Windows' tools keep it).
char16_t RegFileEscape(char c, bool& known) {
  known = true;
  switch (c) {
    case '\\': return u'\\';
    case '"': return u'"';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case '0': return u'\0';
    default: known = false; return 0;
  }
}

void AppendRaw(std::string_view text, std::size_t& pos, std::u16string& units) {
  // Most text is ASCII, which needs no decoding.
  if (const auto byte = static_cast<unsigned char>(text[pos]); byte < 0x80) {
    units += static_cast<char16_t>(byte);
    ++pos;
    return;
  }
  const std::size_t start = pos;
  unicode::NextCodePoint(text, pos);
  units += unicode::Utf16FromUtf8(text.substr(start, pos - start));
}

void AppendWineEscaped(std::u16string_view units, std::size_t i, std::string_view delimiters, std::string& out) {
  const char16_t unit = units[i];
  const char16_t next = i + 1 < units.size() ? units[i + 1] : u'\0';
  if (unit > 127) {
    out += "\\x" + text::LowerHex(unit, IsAsciiHexDigit(next) ? 4 : 1);
  } else if (unit < 32) {
    if (kWineControlEscapes[unit] != '.') {
      out += '\\';
      out += kWineControlEscapes[unit];
    } else {
      // Three digits where an octal digit follows, so that it is not read as part of the escape.
      std::string octal(1, static_cast<char>('0' + unit % 8));
      if (unit >= 8) octal.insert(octal.begin(), static_cast<char>('0' + unit / 8));
      if (IsOctalDigit(next)) octal.insert(0, 3 - octal.size(), '0');
      out += "\\" + octal;
    }
  } else {
    const char c = static_cast<char>(unit);
    if (c == '\\' || delimiters.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
}

void AppendRegFileEscaped(char32_t codePoint, std::string_view delimiters, std::string& out) {
  switch (codePoint) {
    case U'\\': out += "\\\\"; return;
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    case U'\0': out += "\\0"; return;
    default: break;
  }
  if (codePoint < 128 && delimiters.find(static_cast<char>(codePoint)) != std::string_view::npos) out += '\\';
  unicode::AppendUtf8(out, codePoint);
}

}  // namespace

EscapedText ParseEscaped(std::string_view text, char delimiter, EscapeStyle style) {
  EscapedText result;
  result.units.reserve(std::min(text.find(delimiter), text.size()));  // a hint: a byte gives a unit at most
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] != delimiter) {
    if (text[pos] != '\\') {
      AppendRaw(text, pos, result.units);
      continue;
    }
    if (++pos == text.size()) break;
    if (style == EscapeStyle::Wine) {
      if (static_cast<unsigned char>(text[pos]) >= 0x80) {
        AppendRaw(text, pos, result.units);  // an escaped non-ASCII character is itself
      } else {
        result.units += WineEscape(text, pos);
      }
      continue;
    }
    bool known = false;
    const char16_t escaped = RegFileEscape(text[pos], known);
    if (known) {
      result.units += escaped;
      ++pos;
    } else {
      result.units += u'\\';
    }
  }
  result.end = pos;
  result.terminated = pos < text.size();
  return result;
}

std::string WriteEscaped(std::u16string_view units, EscapeStyle style, std::string_view delimiters) {
  std::string out;
  out.reserve(units.size());
  if (style == EscapeStyle::Wine) {
    for (std::size_t i = 0; i < units.size(); ++i) AppendWineEscaped(units, i, delimiters, out);
    return out;
  }
  const std::string utf8 = unicode::Utf8FromUtf16(units);
  for (std::size_t pos = 0; pos < utf8.size();) {
    AppendRegFileEscaped(unicode::NextCodePoint(utf8, pos), delimiters, out);
  }
  return out;
}

}  // namespace mirabex::registry
