#include "registry/text/registry_value_syntax.h"

#include <algorithm>

#include "core/ansi_text.h"
#include "core/hex_text.h"
#include "core/little_endian.h"
#include "core/plain_text.h"
#include "core/unicode_text.h"
#include "registry/api/registry_api.h"
#include "registry/text/registry_string_escapes.h"
#include "registry/tree/value_data.h"

namespace mirabex::registry {
namespace {

// Where the tools wrap a list of bytes: a line does not grow past 76
// characters and its trailing backslash.
constexpr std::size_t kHexLineWidth = 76;
constexpr std::string_view kHexIndent = "  ";
constexpr std::size_t kMaxTypeDigits = 8;

EscapeStyle StyleOf(TextRegistryFormat format) {
  return format == TextRegistryFormat::Wine ? EscapeStyle::Wine : EscapeStyle::RegFile;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A loop rather than find_first_not_of, which calls memchr for every character.
std::string_view SkipBlanks(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && IsBlank(text[blanks])) ++blanks;
  return text.substr(blanks);
}

std::vector<std::uint8_t> TerminatedString(std::u16string units) {
  units += u'\0';
  return unicode::BytesFromUtf16(units);
}

// A number of one to eight hex digits; false for anything else.
bool ParseHexNumber(std::string_view digits, std::uint32_t& number) {
  if (digits.empty() || digits.size() > kMaxTypeDigits) return false;
  number = 0;
  for (char c : digits) {
    const int digit = text::HexDigitValue(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

// The length of `text` up to the first `delimiter` when every character
// before it is ASCII that stands for itself, as in most names and strings;
// npos otherwise.
std::size_t PlainLength(std::string_view text, char delimiter) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == delimiter) return i;
    if (c == '\\' || static_cast<unsigned char>(c) >= 0x80) break;
  }
  return std::string_view::npos;
}

std::string_view AfterString(std::string_view data, std::size_t end) { return data.substr(end + 2); }

// Parses `"text"` followed by nothing but blanks.
std::string ParseQuotedData(std::string_view data, EscapeStyle style, std::vector<std::uint8_t>& bytes) {
  if (const std::size_t length = PlainLength(data.substr(1), '"'); length != std::string_view::npos) {
    if (!text::Trim(AfterString(data, length)).empty()) return "unexpected text after the string";
    bytes.assign(2 * (length + 1), 0);  // UTF-16LE, NUL-terminated
    for (std::size_t i = 0; i < length; ++i) bytes[2 * i] = static_cast<std::uint8_t>(data[1 + i]);
    return {};
  }
  EscapedText text = ParseEscaped(data.substr(1), '"', style);
  if (!text.terminated) return "unterminated string";
  if (!text::Trim(AfterString(data, text.end)).empty()) return "unexpected text after the string";
  bytes = TerminatedString(std::move(text.units));
  return {};
}

// Into a value's data, which keeps its bytes in a block of their exact size.
std::string ParseQuotedDataInto(std::string_view data, EscapeStyle style, RegistryValue& value) {
  std::vector<std::uint8_t> bytes;
  std::string error = ParseQuotedData(data, style, bytes);
  value.data = bytes;
  return error;
}

// Reads a list as the tools write it (one or two hex digits between commas,
// blanks about them) in one pass; false for anything else, which the general
// reading below then takes, with its complaint.
bool ParsePlainByteList(std::string_view list, std::vector<std::uint8_t>& bytes) {
  list = SkipBlanks(list);
  while (!list.empty()) {
    // Most bytes stand as two digits and a comma: those are read three characters at a time.
    while (list.size() >= 3 && list[2] == ',') {
      const int high = text::HexDigitValue(list[0]);
      const int low = text::HexDigitValue(list[1]);
      if (high < 0 || low < 0) break;
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
      list.remove_prefix(3);
    }
    list = SkipBlanks(list);
    if (list.empty()) break;
    int byte = text::HexDigitValue(list.front());
    if (byte < 0) return false;
    list.remove_prefix(1);
    if (const int low = list.empty() ? -1 : text::HexDigitValue(list.front()); low >= 0) {
      byte = byte * 16 + low;
      list.remove_prefix(1);
    }
    bytes.push_back(static_cast<std::uint8_t>(byte));
    list = SkipBlanks(list);
    if (list.empty()) break;
    if (list.front() != ',') return false;
    list = SkipBlanks(list.substr(1));
  }
  return true;
}

std::string ParseByteList(std::string_view list, std::vector<std::uint8_t>& bytes) {
  list = text::Trim(list);
  bytes.reserve(list.size() / 3 + 1);  // "xx," a byte
  if (ParsePlainByteList(list, bytes)) return {};
  bytes.clear();
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view token = text::Trim(list.substr(start, comma - start));
    std::uint32_t byte = 0;
    if (token.empty()) return "missing hex byte";
    if (token.size() > 2 || !ParseHexNumber(token, byte)) return "bad hex byte '" + std::string(token) + "'";
    bytes.push_back(static_cast<std::uint8_t>(byte));
    start = comma + 1;
  }
  return {};
}

// Joins the continuation lines of a byte list whose first line ends in a backslash.
std::string CollectByteList(std::string_view firstPart, LineCursor& lines, RegistryValue& value, std::string& list) {
  std::string_view part = firstPart;
  while (part.ends_with('\\')) {
    part.remove_suffix(1);
    list += part;
    if (lines.AtEnd()) return "the value continues past the end of the file";
    const TextLine next = lines.Next();
    // The lines follow each other in the text.
    value.sourceText = std::string_view(value.sourceText.data(), value.sourceText.size() + next.text.size());
    part = text::Trim(next.content);
  }
  list += part;
  return {};
}

// Reads the type of hex:BYTES or hex(T):BYTES and finds its list of bytes,
// as it stands on the value's first line.
std::string HexListOf(std::string_view data, std::uint32_t& type, std::string_view& list) {
  std::string_view rest = data.substr(3);
  type = kRegBinary;
  if (rest.starts_with('(')) {
    const std::size_t close = rest.find(')');
    if (close == std::string_view::npos || !ParseHexNumber(rest.substr(1, close - 1), type)) {
      return "bad value type in '" + std::string(data.substr(0, data.find(':'))) + "'";
    }
    rest = rest.substr(close + 1);
  }
  if (!rest.starts_with(':')) {
    return "expected ':' after '" + std::string(data.substr(0, data.size() - rest.size())) + "'";
  }
  list = text::Trim(rest.substr(1));
  return {};
}

bool IsHexData(std::string_view data) { return data.starts_with("hex:") || data.starts_with("hex("); }

std::string ParseHexData(std::string_view data, LineCursor& lines, TextRegistryFormat format, RegistryValue& value) {
  // A list on one line, as most are, is read where it stands.
  std::string_view list;
  if (std::string error = HexListOf(data, value.type, list); !error.empty()) return error;
  std::string joined;
  if (list.ends_with('\\')) {
    if (std::string error = CollectByteList(list, lines, value, joined); !error.empty()) return error;
    list = joined;
  }
  std::vector<std::uint8_t> bytes;
  if (std::string error = ParseByteList(list, bytes); !error.empty()) return error;
  if (format == TextRegistryFormat::Regedit4 && IsStringType(value.type)) {
    bytes = unicode::BytesFromUtf16(
        ansi::ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
  value.data = std::move(bytes);
  return {};
}

std::string ParseDwordData(std::string_view data, RegistryValue& value) {
  std::uint32_t number = 0;
  if (!ParseHexNumber(text::Trim(data.substr(6)), number)) return "bad dword '" + std::string(data) + "'";
  value.type = kRegDword;
  value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  return {};
}

// Wine's str(T):"text" for string types other than REG_SZ.
std::string ParseTypedString(std::string_view data, RegistryValue& value) {
  const std::size_t close = data.find("):");
  if (close == std::string_view::npos || !ParseHexNumber(data.substr(4, close - 4), value.type) ||
      !data.substr(close + 2).starts_with('"')) {
    return "bad typed string '" + std::string(data) + "'";
  }
  return ParseQuotedDataInto(data.substr(close + 2), EscapeStyle::Wine, value);
}

std::string ParseData(std::string_view data, LineCursor& lines, TextRegistryFormat format, RegistryValue& value) {
  if (data.starts_with('"')) {
    value.type = kRegSz;
    return ParseQuotedDataInto(data, StyleOf(format), value);
  }
  if (data.starts_with("dword:")) return ParseDwordData(data, value);
  if (IsHexData(data)) return ParseHexData(data, lines, format, value);
  if (format == TextRegistryFormat::Wine && data.starts_with("str(")) return ParseTypedString(data, value);
  if (text::Trim(data) == "-") return "a value deletion (=-) is not registry content";
  if (text::Trim(data).empty()) return "no data after '='";
  return "unknown value data '" + std::string(text::Trim(data)) + "'";
}

// Reads `"name"=` or `@=`; `rest` is left at the data.
std::string ParseName(std::string_view line, TextRegistryFormat format, RegistryValue& value, std::string_view& rest) {
  if (line.starts_with('@')) {
    rest = line.substr(1);
  } else if (const std::size_t length = PlainLength(line.substr(1), '"'); length != std::string_view::npos) {
    value.name.assign(line.substr(1, length));
    rest = AfterString(line, length);
  } else {
    const EscapedText name = ParseEscaped(line.substr(1), '"', StyleOf(format));
    if (!name.terminated) return "unterminated value name";
    value.name = unicode::Utf8FromUtf16(name.units);
    rest = AfterString(line, name.end);
  }
  rest = SkipBlanks(rest);
  if (!rest.starts_with('=')) return "expected '=' after the value name";
  rest = SkipBlanks(rest.substr(1));
  return {};
}

bool IsTerminatedString(const std::u16string& units) { return !units.empty() && units.back() == u'\0'; }

// Whether a .reg file can hold the string in quotes, as Windows' tools read them back.
bool FitsRegFileQuotes(const RegistryValue& value, const std::u16string& units) {
  if (value.type != kRegSz || value.data.size() % 2 != 0 || !IsTerminatedString(units)) return false;
  constexpr std::u16string_view kUnquotable(u"\r\n\0", 3);
  return std::u16string_view(units).substr(0, units.size() - 1).find_first_of(kUnquotable) == std::u16string_view::npos;
}

std::string FormatHexData(const RegistryValue& value, TextRegistryFormat format, std::string_view newline,
                          std::size_t column) {
  std::vector<std::uint8_t> bytes(value.data.begin(), value.data.end());
  if (format == TextRegistryFormat::Regedit4 && IsStringType(value.type)) {
    const std::string ansiText = ansi::FromUtf16(unicode::Utf16FromBytes(value.data));
    bytes.assign(ansiText.begin(), ansiText.end());
  }
  std::string out = value.type == kRegBinary ? "hex:" : "hex(" + text::LowerHex(value.type) + "):";
  column += out.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += text::LowerHex(bytes[i], 2);
    if (i + 1 == bytes.size()) break;
    out += ',';
    column += 3;
    if (column > kHexLineWidth) {
      ((out += '\\') += newline) += kHexIndent;
      column = kHexIndent.size();
    }
  }
  return out;
}

std::string FormatData(const RegistryValue& value, TextRegistryFormat format, std::string_view newline,
                       std::size_t column) {
  if (IsStringType(value.type)) {
    const std::u16string units = unicode::Utf16FromBytes(value.data);
    const bool quoted = format == TextRegistryFormat::Wine ? value.data.size() % 2 == 0 && IsTerminatedString(units)
                                                           : FitsRegFileQuotes(value, units);
    if (quoted) {
      const std::string prefix = value.type == kRegSz ? "" : "str(" + text::LowerHex(value.type) + "):";
      return prefix + "\"" +
             WriteEscaped(std::u16string_view(units).substr(0, units.size() - 1), StyleOf(format), "\"") + "\"";
    }
  }
  if (value.type == kRegDword && value.data.size() == 4) {
    return "dword:" + text::LowerHex(LittleEndian32(value.data, 0), 8);
  }
  return FormatHexData(value, format, newline, column);
}

}  // namespace

std::string ParseValueLine(const TextLine& first, LineCursor& lines, TextRegistryFormat format, RegistryValue& value) {
  value.sourceText = first.text;
  std::string_view data;
  std::string error = ParseName(SkipBlanks(first.content), format, value, data);
  return error.empty() ? ParseData(data, lines, format, value) : error;
}

bool ValueContinues(std::string_view content, TextRegistryFormat format) {
  // Most lines end otherwise, and are told at a glance.
  if (!content.ends_with('\\')) return false;
  RegistryValue value;
  std::string_view data;
  if (!ParseName(content, format, value, data).empty() || !IsHexData(data)) return false;
  std::string_view list;
  return HexListOf(data, value.type, list).empty() && list.ends_with('\\');
}

std::string ValueNameOf(std::string_view lines, TextRegistryFormat format) {
  RegistryValue value;
  std::string_view data;
  ParseName(SkipBlanks(LineCursor(lines).Next().content), format, value, data);
  return std::move(value.name);
}

std::string FormatValueLine(const RegistryValue& value, TextRegistryFormat format, std::string_view newline) {
  std::string line = "@=";
  if (!value.name.empty()) {
    line = '"';
    (line += WriteEscaped(unicode::Utf16FromUtf8(value.name), StyleOf(format), "\"")) += "\"=";
  }
  line += FormatData(value, format, newline, line.size());
  line += newline;
  return line;
}

}  // namespace mirabex::registry
