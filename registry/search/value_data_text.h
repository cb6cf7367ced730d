#pragma once

// The text form in which the registry search shows and matches value data.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mirabex::registry {

// Shown for the data of every type the search has no text form for.
inline constexpr std::string_view kUnsupportedDataText = "Temporary unsupported";

// The forms of a data text, by the value's type.
enum class DataTextForm { Stored, Number, Bytes, Unsupported };
DataTextForm DataTextFormOf(std::uint32_t type);

// The characters that every text of `form` is made of; empty for the stored
// text, which may hold any.
std::string_view CharactersOf(DataTextForm form);

// REG_NONE and REG_SZ: the ANSI text up to its first NUL. REG_DWORD:
// "0x0000001A(26)", from the first four bytes, missing bytes counting as zero.
// REG_BINARY: "0A FF 00". Any other type: kUnsupportedDataText.
std::string ValueDataText(std::uint32_t type, std::span<const std::uint8_t> data);

// The same text written over `text`, whose storage is reused.
void WriteValueDataText(std::uint32_t type, std::span<const std::uint8_t> data, std::string& text);
// The same text where it is: a view of `data` for the stored text, of the
// fixed text, or of `room`, written over for the others. The search forms
// one text per value and keeps only those that match.
std::string_view ValueDataTextIn(std::uint32_t type, std::span<const std::uint8_t> data, std::string& room);

}  // namespace mirabex::registry
