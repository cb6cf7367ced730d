#include "tests/support/hive_builder.h"

#include <memory>

#include "registry/hive/hive_access.h"

namespace mirabex::test {
namespace {

namespace fs = std::filesystem;

struct HiveCloser {
  void operator()(hive_h* hive) const { hivex_close(hive); }
};

hive_node_h AddPath(hive_h* hive, std::string_view path) {
  hive_node_h node = hivex_root(hive);
  while (node != 0 && !path.empty()) {
    const std::size_t backslash = path.find('\\');
    const std::string name(path.substr(0, backslash));
    path = backslash == std::string_view::npos ? std::string_view{} : path.substr(backslash + 1);
    const hive_node_h existing = hivex_node_get_child(hive, node, name.c_str());
    node = existing != 0 ? existing : hivex_node_add_child(hive, node, name.c_str());
  }
  return node;
}

}  // namespace

HiveBuilder::PendingKey& HiveBuilder::Find(std::string_view path) {
  for (PendingKey& key : keys_) {
    if (key.path == path) return key;
  }
  return keys_.emplace_back(PendingKey{std::string(path), {}});
}

HiveBuilder& HiveBuilder::Key(std::string_view path) {
  Find(path);
  return *this;
}

HiveBuilder& HiveBuilder::Value(std::string_view path, std::string_view name, std::uint32_t type,
                                std::vector<std::uint8_t> data) {
  Find(path).values.push_back({std::string(name), type, std::move(data), {}});
  return *this;
}

bool HiveBuilder::Save(const fs::path& file) const {
  std::error_code error;
  fs::copy_file(fs::path(MIRABEX_FIXTURES_DIR) / "hives" / "minimal", file, fs::copy_options::overwrite_existing,
                error);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  std::unique_ptr<hive_h, HiveCloser> hive(hivex_open(file.c_str(), HIVEX_OPEN_WRITE));
  if (!hive) return false;
  for (const PendingKey& key : keys_) {
    const hive_node_h node = AddPath(hive.get(), key.path);
    if (node == 0 || !registry::WriteHiveValues(hive.get(), node, key.values)) return false;
  }
  return hivex_commit(hive.get(), file.c_str(), 0) == 0;
}

HiveBuilder HiveOf(const std::vector<HiveEntry>& entries) {
  HiveBuilder builder;
  for (const HiveEntry& entry : entries) builder.Value(entry.path, entry.name, entry.type, entry.data);
  return builder;
}

}  // namespace mirabex::test
