#include "registry/hive/hive_access.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "registry/hive/hive_file.h"
#include "registry/hive/regf_format.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(hive_type) == sizeof(std::uint32_t));

// The type as stored: Windows and its programs use types beyond the enumeration.
std::uint32_t StoredType(const hive_type& type) {
  std::uint32_t stored = 0;
  std::memcpy(&stored, &type, sizeof stored);
  return stored;
}

// libhivex reports the length of a name separately, as it may hold a NUL.
std::string NameOfLength(const char* name, std::size_t reportedLength) {
  return std::string(name, std::max(reportedLength, std::strlen(name)));
}

// libhivex recodes names with iconv, which refuses an unpaired surrogate;
// such a name is read from the file's bytes, as it is stored.
std::optional<std::string> ValueName(hive_h* hive, hive_value_h value, const fs::path& file) {
  if (const Malloced<char> name{hivex_value_key(hive, value)}) {
    return NameOfLength(name.get(), hivex_value_key_len(hive, value));
  }
  HiveFile read(file);
  // A value record: its fixed part and a name of at most 0xFFFF bytes.
  constexpr std::uint64_t kLongestValueRecord = 0x18 + 0xFFFF;
  const std::uint64_t length = std::min<std::uint64_t>(
      kLongestValueRecord, read.Bytes().size() - std::min<std::uint64_t>(value, read.Bytes().size()));
  if (!read.Load(value, length)) return std::nullopt;
  return ReadRegfRecordName(read.Bytes(), value, RegfRecord::Value);
}

std::optional<RegistryValue> ReadValue(hive_h* hive, hive_value_h value, const fs::path& file) {
  std::optional<std::string> name = ValueName(hive, value, file);
  hive_type type{};
  std::size_t length = 0;
  const Malloced<char> data{name ? hivex_value_value(hive, value, &type, &length) : nullptr};
  if (!data) return std::nullopt;
  return RegistryValue{std::move(*name), StoredType(type), std::vector<std::uint8_t>(data.get(), data.get() + length), {}};
}

}  // namespace

// libhivex takes value names as NUL-terminated UTF-8; an unpaired surrogate
// (kept as it is on loading) is no UTF-8 to it.
bool HivexCanWriteName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return false;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (static_cast<unsigned char>(name[i]) == 0xED && static_cast<unsigned char>(name[i + 1]) >= 0xA0) return false;
  }
  return true;
}

bool WriteHiveValues(hive_h* hive, hive_node_h node, const std::vector<RegistryValue>& values) {
  std::vector<hive_set_value> settings(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // libhivex only reads through these pointers.
    settings[i].key = const_cast<char*>(values[i].name.c_str());
    std::memcpy(&settings[i].t, &values[i].type, sizeof settings[i].t);
    settings[i].len = values[i].data.size();
    settings[i].value = reinterpret_cast<char*>(const_cast<std::uint8_t*>(values[i].data.data()));
  }
  return hivex_node_set_values(hive, node, settings.size(), settings.data(), 0) == 0;
}

std::optional<std::vector<RegistryValue>> ReadHiveValues(hive_h* hive, hive_node_h node, const fs::path& file) {
  const Malloced<hive_value_h> handles{hivex_node_values(hive, node)};
  if (!handles) return std::nullopt;
  std::vector<RegistryValue> values;
  for (const hive_value_h* handle = handles.get(); *handle != 0; ++handle) {
    std::optional<RegistryValue> value = ReadValue(hive, *handle, file);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}

}  // namespace mirabex::registry
