#pragma once

// The registry of a source that is not the live Windows registry: the trees
// of one or more stores, mounted under the predefined roots. Each key is read
// from its store once, when the source opens or when the key is first used;
// values its store can read again are let go once no handle holds the key.
// Every operation works on the loaded trees; a write reaches the store's file
// when the written key is closed.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "registry/api/registry_api.h"
#include "registry/tree/key_node.h"
#include "registry/tree/registry_store.h"
#include "registry/tree/value_data.h"

namespace mirabex::registry {

class LoadedRegistry final : public RegistryApi {
 public:
  LoadedRegistry();

  // The tree of a predefined root (HKEY_CLASSES_ROOT .. HKEY_DYN_DATA).
  KeyNode& Root(HKey root);
  const KeyNode& Root(HKey root) const;

  // Attaches `tree`, whose values and sub keys belong at `path` (UTF-8,
  // backslash-separated, empty for the root itself) below `root`. Keys that
  // exist already are joined; a key that two stores both fill with values is
  // refused. Returns the reason on refusal, and then nothing is attached.
  std::string Mount(HKey root, std::string_view path, std::unique_ptr<KeyNode> tree);

  // Keeps a store alive as long as the registry; its keys refer to it.
  RegistryStore& AddStore(std::unique_ptr<RegistryStore> store);
  const std::vector<std::unique_ptr<RegistryStore>>& Stores() const { return stores_; }

  std::size_t OpenHandleCount() const { return handles_.size(); }

  Status RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options, std::uint32_t samDesired,
                       HKey* result) override;
  Status RegQueryValueExA(HKey key, std::string_view valueName, std::uint32_t* type, std::uint8_t* data,
                          std::uint32_t* size) override;
  Status RegSetValueExA(HKey key, std::string_view valueName, std::uint32_t type, const std::uint8_t* data,
                        std::uint32_t size) override;
  Status RegDeleteValueA(HKey key, std::string_view valueName) override;
  Status RegEnumKeyA(HKey key, std::uint32_t index, char* name, std::uint32_t nameSize) override;
  Status RegEnumValueA(HKey key, std::uint32_t index, char* name, std::uint32_t* nameLength, std::uint32_t* type,
                       std::uint8_t* data, std::uint32_t* dataSize) override;
  Status RegCloseKey(HKey key) override;
  std::string WriteFailure() const override { return writeFailure_; }

 private:
  struct OpenKey {
    KeyNode* node = nullptr;
    std::uint32_t access = 0;
    bool written = false;
    std::vector<RegistryValue> valuesBeforeWrite;  // restored when the commit fails
  };

  // Where `key` is among the open handles, or would be.
  std::vector<std::pair<HKey, OpenKey>>::iterator HandleAt(HKey key);
  OpenKey* Find(HKey key);
  HKey NewHandle();
  // The key `subKey` (UTF-8) names below `from`, in the view `access` asks for.
  KeyNode* Resolve(KeyNode& from, std::string_view subKey, std::uint32_t access);
  // Goes down `names` from `node`, keeping the key of each name that is a part of `subKey`.
  KeyNode* WalkDown(KeyNode& node, std::span<const std::string_view> names, std::string_view subKey);
  KeyNode* Child(const KeyNode& node, std::string_view name);
  OpenKey* ForWriting(HKey key, Status& status);
  Status Written(HKey key, OpenKey& open);
  Status Commit(OpenKey& open);
  void LetGoOfValuesUnlessOpen(KeyNode& key);

  std::array<std::unique_ptr<KeyNode>, 7> roots_;
  std::array<OpenKey, 7> rootKeys_;
  // Sorted by handle. Handles mostly count up and close in the reverse order,
  // so that opening and closing mostly work at the end, without allocating.
  std::vector<std::pair<HKey, OpenKey>> handles_;
  static constexpr HKey kFirstHandle = 0x1000;
  HKey nextHandle_ = kFirstHandle;
  std::vector<std::unique_ptr<RegistryStore>> stores_;
  std::string writeFailure_;
  AnsiConversionRoom conversionRoom_;

  // The last path resolved, with the key each of its names led to: a walk of
  // the tree opens path after path that share all but their last names, and
  // each goes down only from where it parts from the one before. Keys stay
  // where they are once mounted, so the keys kept stay valid.
  struct ResolvedName {
    std::size_t end = 0;  // where the name ends in the path
    KeyNode* key = nullptr;
  };
  struct ResolvedPath {
    const KeyNode* from = nullptr;
    bool redirects = false;  // whether the 32-bit view could apply
    std::string path;        // UTF-8, as asked for
    // Each name of the path that was found, in order; a name the view puts in is none of them.
    std::vector<ResolvedName> names;
    // How many of the names `other` begins with, as the same text up to a backslash or its end.
    std::size_t NamesBegunBy(std::string_view other) const;
  };
  ResolvedPath lastResolved_;

  // The sub key listed last: a walk opens each sub key just after listing it.
  struct ListedKey {
    const KeyNode* parent = nullptr;
    std::size_t index = 0;
  };
  ListedKey lastListed_;

  // Room reused from call to call, as every open, query and enumeration converts names.
  std::vector<std::string_view> pathNames_;
  std::string utf8Text_;
  std::string ansiText_;
};

}  // namespace mirabex::registry
