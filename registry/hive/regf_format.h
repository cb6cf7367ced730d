#pragma once

// The few facts of the regf hive format that libhivex does not hand out: the
// stored name of a key or value record, for names libhivex cannot recode
// (an unpaired surrogate, which Windows allows), and why a file that
// libhivex refuses is not a readable hive, for the user.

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
// at `offset` in `file`, converted from its stored UTF-16LE or Latin-1 form
// as it is. Nothing when the offset holds no such record.
std::optional<std::string> ReadRegfRecordName(const std::filesystem::path& file, std::uint64_t offset, RegfRecord kind);

// What is wrong with the hive `file` as a whole: too short, a damaged
// header, cut short, a damaged page at some offset. Empty when its header
// and pages check out, and any damage lies in its cells.
std::string DescribeRegfDamage(const std::filesystem::path& file);

}  // namespace mirabex::registry
