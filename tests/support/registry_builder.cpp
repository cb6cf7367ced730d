#include "tests/support/registry_builder.h"

#include "core/unicode_text.h"
#include "registry/api/root_keys.h"
#include "registry/tree/value_data.h"

namespace mirabex::test {

using namespace registry;

RegistryBuilder::RegistryBuilder(bool writable) : registry_(std::make_unique<LoadedRegistry>()) {
  store_ = &registry_->AddStore(std::make_unique<MemoryStore>("memory", writable));
}

KeyNode& RegistryBuilder::Node(std::string_view fullPath) {
  const std::size_t backslash = fullPath.find('\\');
  const HKey root = RootKeyFromName(fullPath.substr(0, backslash));
  KeyNode* node = &registry_->Root(root);
  node->SetOwner(store_);
  std::string_view rest = backslash == std::string_view::npos ? std::string_view{} : fullPath.substr(backslash + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find('\\');
    node = &node->GetOrAddChild(rest.substr(0, next), store_);
    rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
  }
  return *node;
}

RegistryBuilder& RegistryBuilder::Key(std::string_view fullPath) {
  Node(fullPath);
  return *this;
}

RegistryBuilder& RegistryBuilder::Value(std::string_view fullPath, std::string_view name, std::uint32_t type,
                                        std::vector<std::uint8_t> data) {
  Node(fullPath).SetValue(name, type, std::move(data));
  return *this;
}

RegistryBuilder& RegistryBuilder::String(std::string_view fullPath, std::string_view name, std::string_view utf8) {
  return Value(fullPath, name, kRegSz, StoredString(utf8));
}

RegistryBuilder& RegistryBuilder::Dword(std::string_view fullPath, std::string_view name, std::uint32_t value) {
  return Value(fullPath, name, kRegDword, StoredDword(value));
}

std::vector<std::uint8_t> StoredString(std::string_view utf8) {
  std::u16string text = unicode::Utf16FromUtf8(utf8);
  text += u'\0';
  return unicode::BytesFromUtf16(text);
}

std::vector<std::uint8_t> StoredDword(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

}  // namespace mirabex::test
