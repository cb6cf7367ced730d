#include "tests/support/registry_dump.h"

namespace mirabex::test {
namespace {

using namespace registry;

constexpr std::uint32_t kNameBufferSize = 16384;

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

void DumpValues(RegistryApi& registry, HKey key, const std::string& path, std::vector<std::string>& lines) {
  std::vector<char> name(kNameBufferSize);
  for (std::uint32_t index = 0;; ++index) {
    std::uint32_t nameLength = kNameBufferSize;
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (registry.RegEnumValueA(key, index, name.data(), &nameLength, &type, nullptr, &size) != kErrorSuccess) return;
    std::vector<std::uint8_t> data(size);
    nameLength = kNameBufferSize;
    registry.RegEnumValueA(key, index, name.data(), &nameLength, &type, data.data(), &size);
    lines.push_back(path + "|" + std::string(name.data(), nameLength) + "|" + std::to_string(type) + "|" + Hex(data));
  }
}

void DumpKey(RegistryApi& registry, HKey root, const std::string& path, std::uint32_t view,
             std::vector<std::string>& lines) {
  HKey key = 0;
  if (registry.RegOpenKeyExA(root, path, 0, kKeyRead | view, &key) != kErrorSuccess) {
    lines.push_back(path + " (cannot be opened)");
    return;
  }
  lines.push_back(path);
  DumpValues(registry, key, path, lines);
  std::vector<std::string> children;
  std::vector<char> name(kNameBufferSize);
  for (std::uint32_t index = 0; registry.RegEnumKeyA(key, index, name.data(), kNameBufferSize) == kErrorSuccess;
       ++index) {
    children.emplace_back(name.data());
  }
  registry.RegCloseKey(key);
  for (const std::string& child : children)
    DumpKey(registry, root, path.empty() ? child : path + "\\" + child, view, lines);
}

}  // namespace

std::vector<std::string> DumpRegistry(RegistryApi& registry, HKey root, std::string_view path, std::uint32_t view) {
  std::vector<std::string> lines;
  DumpKey(registry, root, std::string(path), view, lines);
  return lines;
}

}  // namespace mirabex::test
