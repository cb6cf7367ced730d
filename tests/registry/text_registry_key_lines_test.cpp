// The key lines of a registry text file build one tree of keys, however a
// line's path relates to the line's before it: a name that only begins like
// the last line's, a way back up the tree, a root in another case, the same
// key again in another section, the same path below another root. In each
// encoding a .reg file is written in.

#include <gtest/gtest.h>

#include "registry/source/registry_source.h"
#include "registry/text/text_encoding.h"
#include "tests/support/registry_probe.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using registry::kHkeyCurrentUser;
using registry::kHkeyLocalMachine;

constexpr std::string_view kText =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B]\r\n\"v\"=\"AB\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\BC]\r\n\"v\"=\"ABC\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C]\r\n\"v\"=\"A B C\"\r\n\r\n"
    "[hkey_local_machine\\software\\a\\b]\r\n\"w\"=\"in lower case\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C\\D]\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\r\n\"v\"=\"A\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\A\\B]\r\n\"v\"=\"below another root\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C]\r\n\"x\"=\"again\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C\\D\\E]\r\n\"v\"=\"deepest\"\r\n";

std::vector<std::string> SubKeyNames(const registry::OpenedSource& opened, std::string_view path) {
  std::vector<std::string> names;
  const registry::KeyNode* node = &test::Loaded(opened).Root(kHkeyLocalMachine);
  for (std::size_t start = 0; node && start <= path.size();) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    node = node->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  if (!node) return {"(no key)"};
  for (const auto& child : node->Children()) names.push_back(child->Name());
  return names;
}

TEST(TextRegistryKeyLines, BuildOneTreeHoweverEachPathFollowsTheOneBefore) {
  for (const auto encoding : {registry::TextEncoding::Utf8, registry::TextEncoding::Utf16LeWithBom}) {
    test::TempDir dir;
    const auto file = dir / "keys.reg";
    test::WriteFileBytes(file, registry::EncodeRegistryText(kText, encoding));
    const registry::OpenedSource opened = registry::OpenRegistrySource({file.string()});
    ASSERT_TRUE(opened.registry) << opened.error;
    auto& api = *opened.registry;
    EXPECT_EQ(SubKeyNames(opened, "SOFTWARE\\A"), (std::vector<std::string>{"B", "BC"}));
    EXPECT_EQ(SubKeyNames(opened, "SOFTWARE\\A\\B"), std::vector<std::string>{"C"});
    EXPECT_EQ(SubKeyNames(opened, "SOFTWARE\\A\\B\\C"), std::vector<std::string>{"D"});
    EXPECT_EQ(SubKeyNames(opened, "SOFTWARE\\A\\B\\C\\D"), std::vector<std::string>{"E"});
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A", "v"), "A");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\B", "v"), "AB");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\B", "w"), "in lower case");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\BC", "v"), "ABC");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\B\\C", "v"), "A B C");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\B\\C", "x"), "again");
    EXPECT_EQ(test::QueryString(api, kHkeyLocalMachine, "SOFTWARE\\A\\B\\C\\D\\E", "v"), "deepest");
    EXPECT_EQ(test::QueryString(api, kHkeyCurrentUser, "SOFTWARE\\A\\B", "v"), "below another root");
    EXPECT_EQ(test::QueryString(api, kHkeyCurrentUser, "SOFTWARE\\A\\BC", "v"), std::nullopt);
  }
}

}  // namespace
}  // namespace mirabex
