// The hive store against an independent reader: on hives of real Windows
// installations, every key path, value name, type and datum it loads must be
// what reglookup lists, and the registry interface must reach all of it.

#include <algorithm>
#include <gtest/gtest.h>

#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/registry_dump.h"
#include "tests/support/reglookup_view.h"
#include "tests/support/temp_dir.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

// The first lines in which two sorted listings differ, for the failure message.
std::string Differences(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  std::vector<std::string> onlyOurs, onlyTheirs;
  std::set_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(), std::back_inserter(onlyOurs));
  std::set_difference(theirs.begin(), theirs.end(), ours.begin(), ours.end(), std::back_inserter(onlyTheirs));
  std::string text;
  for (std::size_t i = 0; i < std::min<std::size_t>(onlyOurs.size(), 10); ++i) text += "\n  ours:      " + onlyOurs[i];
  for (std::size_t i = 0; i < std::min<std::size_t>(onlyTheirs.size(), 10); ++i)
    text += "\n  reglookup: " + onlyTheirs[i];
  return text;
}

class RealHive : public testing::TestWithParam<const char*> {};

TEST_P(RealHive, LoadsWhatReglookupListsAndEnumeratesAllOfIt) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture(std::string("hives/real/") + GetParam() + ".xz", dir.Path());
  OpenedSource opened = OpenRegistrySource({"HKEY_USERS\\Mounted=" + hive.string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.warnings.empty());

  const KeyNode* root = static_cast<LoadedRegistry&>(*opened.registry).Root(kHkeyUsers).FindChild("Mounted");
  ASSERT_NE(root, nullptr);
  const std::vector<std::string> ours = test::ReglookupListingOf(*root);
  const std::vector<std::string> theirs = test::RunReglookup(hive);
  ASSERT_GT(theirs.size(), 1000u);
  EXPECT_TRUE(ours == theirs) << ours.size() << " lines against reglookup's " << theirs.size()
                              << Differences(ours, theirs);

  const std::vector<std::string> dump = test::DumpRegistry(*opened.registry, kHkeyUsers, "Mounted");
  EXPECT_EQ(dump.size(), ours.size());
  EXPECT_EQ(std::count_if(dump.begin(), dump.end(),
                          [](const std::string& line) { return line.ends_with("(cannot be opened)"); }),
            0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealHive,
                         testing::Values("SYSTEM", "SYSTEM_WIN_10_1709", "NTUSER.DAT", "ntuser_software_partial"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

}  // namespace
}  // namespace mirabex::registry
