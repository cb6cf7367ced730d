#pragma once

// The few facts of the regf hive format that libhivex does not hand out, or
// hands out slowly: the stored name of a key or value record (libhivex
// recodes a name anew for each question about it, and cannot recode an
// unpaired surrogate, which Windows allows), and why a file that libhivex
// refuses is not a readable hive, for the user.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mirabex::registry {

// True when the bytes start with the regf signature.
bool LooksLikeHive(std::string_view head);

enum class RegfRecord { Key, Value };

// The UTF-8 name of the key ("nk") or value ("vk") record whose cell starts
// at `offset` in the bytes of a hive file, converted from its stored UTF-16LE
// or Latin-1 form as it is. Nothing when the offset holds no such record, or
// the record does not fit in its cell and in the file.
std::optional<std::string> ReadRegfRecordName(std::string_view hive, std::uint64_t offset, RegfRecord kind);

// What is wrong with the hive `file` as a whole: too short, a damaged
// header, cut short, a damaged page at some offset. Empty when its header
// and pages check out, and any damage lies in its cells.
std::string DescribeRegfDamage(const std::filesystem::path& file);

}  // namespace mirabex::registry
