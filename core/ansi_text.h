#pragma once

// The system's texts are ANSI: one byte per character in the system code page
// (see ActiveCodePage in core/code_page.h). Every conversion between it and
// Unicode happens here, so that a character it cannot hold becomes '?' in one
// place only.

#include <compare>
#include <string>
#include <string_view>

namespace mirabex::ansi {

// The substitute for a character the code page cannot hold.
inline constexpr char kSubstitute = '?';

// The Unicode code point of one ANSI byte. Every byte has one, so any byte
// sequence survives a round trip through Unicode.
char32_t CodePointOf(unsigned char byte);

std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view ansi);

// The same conversions for texts that are mostly ASCII, which every code page
// keeps as it is: an all-ASCII text comes back as it is, without a copy, and
// any other is converted into `storage`, whose room is reused.
std::string_view FromUtf8(std::string_view utf8, std::string& storage);
std::string_view ToUtf8(std::string_view ansi, std::string& storage);

std::string FromUtf16(std::u16string_view utf16);
// The same into `out`, whose room is reused.
void FromUtf16(std::u16string_view utf16, std::string& out);
// The same of UTF-16LE bytes, as values store their text, read where they
// lie; an odd last byte is dropped.
void FromUtf16Bytes(std::string_view bytes, std::string& out);
std::u16string ToUtf16(std::string_view ansi);

// True when every character of the UTF-8 text has a byte of its own.
bool IsRepresentable(std::string_view utf8);

// Upper-case form used wherever registry names compare without regard to
// case; works on UTF-8 and leaves what it does not know unchanged.
std::string UpperCaseUtf8(std::string_view utf8);
// The same into `out`, whose room is reused.
void UpperCaseUtf8(std::string_view utf8, std::string& out);
// UpperCaseUtf8(a) == UpperCaseUtf8(b), without a copy of ASCII texts.
bool SameUpperCaseUtf8(std::string_view a, std::string_view b);
// UpperCaseUtf8(a) <=> UpperCaseUtf8(b), byte by byte; ASCII is compared
// where it stands, and only what follows the first other character is copied.
std::strong_ordering CompareUpperCaseUtf8(std::string_view a, std::string_view b);

}  // namespace mirabex::ansi
