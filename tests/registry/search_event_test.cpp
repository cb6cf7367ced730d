// The registry search over real sources (a built hive and a .reg file): the
// walk's order and every event's arguments, the flags, stops from a handler
// and from the event pump, a pending stop, keys that cannot be opened,
// entries that do not fit the buffers, errors, and a very deep tree.

#include "registry/search/search_event.h"

#include <gtest/gtest.h>
#include <new>

#include "registry/api/registry_api.h"
#include "registry/search/search_match.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/forwarding_registry.h"
#include "tests/support/registry_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;
using test::HiveEntry;
using test::StoredDword;
using test::StoredString;

constexpr std::uint32_t kAllFlags = kSearchValueNames | kSearchValueData | kSearchWholeText;

// Paths below HKLM\SOFTWARE. Keys come out sorted by upper-cased name.
const std::vector<HiveEntry>& SearchedEntries() {
  static const std::vector<HiveEntry> entries = {
      {"T", "Top", kRegSz, StoredString("top")},
      {"T\\b", "digitalPRODUCTid", kRegBinary, {10, 255, 0}},
      {"T\\b", "DigitalProductIDs", kRegDword, StoredDword(16)},
      {"T\\b\\Kinds", "expand", kRegExpandSz, StoredString("%x%")},
      {"T\\b\\Kinds", "multi", kRegMultiSz, StoredString("m")},
      {"T\\b\\Kinds", "none", kRegNone, {'n', 0}},
      {"T\\b\\Kinds", "quad", kRegQword, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"T\\A", "DigitalProductID", kRegBinary, {0x5A}},
      {"T\\A", "count", kRegDword, StoredDword(26)},
      {"T\\A\\A1", "DigitalProductID", kRegSz, StoredString("DigitalProductID")},
  };
  return entries;
}

// Every event as a line, in order.
class Recorder {
 public:
  SearchEvents Events() {
    return {
        [this](const SearchHit& hit) {
          lines.push_back("found " + hit.sRootKey + "|" + hit.sKey + "|" + hit.sValue + "|" +
                          std::to_string(NumberOf(hit.lFound)) + "|" + std::to_string(hit.view));
          if (onFound) onFound(hit);
        },
        [this](SearchReason lReason) { lines.push_back("finished " + std::to_string(NumberOf(lReason))); },
        [this](const std::string& sFullKeyName) { lines.push_back("key " + sFullKeyName); },
    };
  }

  std::vector<std::string> Found() const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.starts_with("found ")) found.push_back(line.substr(6));
    }
    return found;
  }

  std::vector<std::string> lines;
  std::function<void(const SearchHit&)> onFound;
};

// Counts the pump's turns; may run a handler in one of them.
class CountingPump final : public EventPump {
 public:
  void Pump() override {
    ++turns;
    if (onTurn) onTurn(turns);
  }
  int turns = 0;
  std::function<void(int turn)> onTurn;
};

// Forwards to a registry, counting opens and refusing those of one key path.
class WatchedRegistry final : public test::ForwardingRegistry {
 public:
  using ForwardingRegistry::ForwardingRegistry;

  Status RegOpenKeyExA(HKey parent, std::string_view subKey, std::uint32_t options, std::uint32_t samDesired,
                       HKey* result) override {
    ++opens;
    if (subKey == refusedPath) return kErrorAccessDenied;
    return ForwardingRegistry::RegOpenKeyExA(parent, subKey, options, samDesired, result);
  }

  int opens = 0;
  std::string refusedPath = "\x01";
};

struct Settings {
  HKey root = kHkeyLocalMachine;
  std::string subKey = "SOFTWARE\\T";
  std::string text;
  std::uint32_t flags = 0;
};

void Apply(searchevent& search, const Settings& settings) {
  search.RootKey(settings.root);
  search.SubKey(settings.subKey);
  search.SearchString(settings.text);
  search.SearchFlags(settings.flags);
}

// The searched entries as a hive file or as a .reg file, opened as a source.
class SearchOverSource : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    MIRABEX_SKIP_WITHOUT_FIXTURES();
    if (GetParam() == "hive") {
      const fs::path hive = dir_ / "SOFTWARE";
      ASSERT_TRUE(test::HiveOf(SearchedEntries()).Save(hive));
      source_ = OpenRegistrySource({"HKEY_LOCAL_MACHINE\\SOFTWARE=" + hive.string()});
    } else {
      const fs::path file = dir_ / "searched.reg";
      test::WriteFileBytes(file, test::RegFileOf("HKEY_LOCAL_MACHINE\\SOFTWARE", SearchedEntries()));
      source_ = OpenRegistrySource({file.string()});
    }
    ASSERT_TRUE(source_.registry) << source_.error;
  }

  std::vector<std::string> Run(const Settings& settings, Recorder& recorder) {
    searchevent search(*source_.registry, pump_, recorder.Events());
    Apply(search, settings);
    search.DoSearch();
    EXPECT_EQ(static_cast<LoadedRegistry&>(*source_.registry).OpenHandleCount(), 0u);
    return recorder.lines;
  }

  test::TempDir dir_;
  OpenedSource source_;
  CountingPump pump_;
};

TEST_P(SearchOverSource, WalksDepthFirstAndReportsEveryEventWithItsArguments) {
  Recorder recorder;
  const std::vector<std::string> expected = {
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\T",
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\A",
      "found HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\DigitalProductID|5A|1|0",
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\A\\A1",
      "found HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\A1\\DigitalProductID|DigitalProductID|1|0",
      "found HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\A1\\DigitalProductID|DigitalProductID|2|0",
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\b",
      "found HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\digitalPRODUCTid|0A FF 00|1|0",
      "key HKEY_LOCAL_MACHINE\\SOFTWARE\\T\\b\\Kinds",
      "finished 0",
  };
  EXPECT_EQ(Run({.text = "DigitalProductID", .flags = kAllFlags}, recorder), expected);
  EXPECT_EQ(pump_.turns, 4 + 5) << "one turn per sub key, and one that ends each key's listing";
}

struct FlagsCase {
  std::string text;
  std::uint32_t flags;
  std::vector<std::string> found;
};

TEST_P(SearchOverSource, FindsWhatEachFlagAsksFor) {
  const FlagsCase cases[] = {
      // Every sub key name and value name, the start key's values included but not its own name.
      {"",
       kSearchValueNames,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\Top|top|1|0", "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A|*|0|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\DigitalProductID|5A|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\count|0x0000001A(26)|1|0", "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\A1|*|0|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\A1\\DigitalProductID|DigitalProductID|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b|*|0|0", "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\digitalPRODUCTid|0A FF 00|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\DigitalProductIDs|0x00000010(16)|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds|*|0|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\expand|Temporary unsupported|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\multi|Temporary unsupported|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\none|n|1|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\quad|Temporary unsupported|1|0"}},
      {"Temporary",
       kSearchValueData,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\expand|Temporary unsupported|2|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\multi|Temporary unsupported|2|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\quad|Temporary unsupported|2|0"}},
      {"ff 00", kSearchValueData, {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\digitalPRODUCTid|0A FF 00|2|0"}},
      {"0x000000",
       kSearchValueData,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\count|0x0000001A(26)|2|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\DigitalProductIDs|0x00000010(16)|2|0"}},
      // Without value flags only key names count, and no value is looked at.
      {"i", 0, {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds|*|0|0"}},
      {"kinds", kSearchWholeText, {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds|*|0|0"}},
  };
  for (const FlagsCase& c : cases) {
    Recorder recorder;
    Run({.text = c.text, .flags = c.flags}, recorder);
    EXPECT_EQ(recorder.Found(), c.found) << "'" << c.text << "', flags " << c.flags;
  }
}

// The texts of numbers and bytes are made of a few characters; each still
// matches in any case, whole or in part.
TEST_P(SearchOverSource, NumberAndByteTextsMatchInAnyCase) {
  const FlagsCase cases[] = {
      {"0X0000001a(26)",
       kSearchValueData | kSearchWholeText,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\count|0x0000001A(26)|2|0"}},
      {"a(2", kSearchValueData, {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\count|0x0000001A(26)|2|0"}},
      {"0a ff 00",
       kSearchValueData | kSearchWholeText,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\digitalPRODUCTid|0A FF 00|2|0"}},
      {"TEMPORARY unsupported",
       kSearchValueData | kSearchWholeText,
       {"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\expand|Temporary unsupported|2|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\multi|Temporary unsupported|2|0",
        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b\\Kinds\\quad|Temporary unsupported|2|0"}},
      {"0x(", kSearchValueData, {}},
  };
  for (const FlagsCase& c : cases) {
    Recorder recorder;
    Run({.text = c.text, .flags = c.flags}, recorder);
    EXPECT_EQ(recorder.Found(), c.found) << "'" << c.text << "', flags " << c.flags;
  }
}

// The search reads its text as it runs: one that a handler sets is what the
// data that follows is matched against, of any type.
TEST_P(SearchOverSource, ATextSetFromAHandlerMatchesTheDataThatFollows) {
  Recorder recorder;
  searchevent search(*source_.registry, pump_, recorder.Events());
  recorder.onFound = [&](const SearchHit& hit) {
    if (hit.sKey == "SOFTWARE\\T\\Top") search.SearchString("5a");
  };
  Apply(search, {.text = "top", .flags = kSearchValueNames | kSearchValueData});
  search.DoSearch();
  EXPECT_EQ(recorder.Found(), (std::vector<std::string>{"HKEY_LOCAL_MACHINE|SOFTWARE\\T\\Top|top|1|0",
                                                        "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\DigitalProductID|5A|2|0"}));
}

TEST_P(SearchOverSource, AStopFromAFoundHandlerEndsTheWalkAtTheNextKey) {
  Recorder recorder;
  searchevent search(*source_.registry, pump_, recorder.Events());
  recorder.onFound = [&](const SearchHit& hit) {
    if (hit.sKey == "SOFTWARE\\T\\A\\DigitalProductID") search.StopSearch();
  };
  Apply(search, {.text = "", .flags = kSearchValueNames});
  search.DoSearch();
  // The stopped key's values are still listed and the loops running go on
  // naming their sub keys, but no further key is opened.
  const std::vector<std::string> expected = {
      "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\Top|top|1|0",
      "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A|*|0|0",
      "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\DigitalProductID|5A|1|0",
      "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\A\\count|0x0000001A(26)|1|0",
      "HKEY_LOCAL_MACHINE|SOFTWARE\\T\\b|*|0|0",
  };
  EXPECT_EQ(recorder.Found(), expected);
  EXPECT_EQ(recorder.lines.back(), "finished 1");

  // The stop ended with the search that it stopped.
  recorder.lines.clear();
  recorder.onFound = nullptr;
  search.DoSearch();
  EXPECT_EQ(recorder.lines.back(), "finished 0");
  EXPECT_EQ(recorder.Found().size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(HiveAndRegFile, SearchOverSource, testing::Values("hive", "reg"));

std::unique_ptr<LoadedRegistry> ThreeLevels() {
  return test::RegistryBuilder()
      .String("HKEY_LOCAL_MACHINE\\S\\A\\A1", "v", "a1")
      .String("HKEY_LOCAL_MACHINE\\S\\B", "v", "b")
      .String("HKEY_LOCAL_MACHINE\\S\\C", "v", "c")
      .Build();
}

TEST(SearchStop, AStopWhileNoSearchRunsEndsTheNextSearchAtOnce) {
  const auto registry = ThreeLevels();
  CountingPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.subKey = "S", .text = "", .flags = kSearchValueNames});
  search.StopSearch();
  search.DoSearch();
  EXPECT_EQ(recorder.lines, std::vector<std::string>{"finished 1"});
  EXPECT_EQ(pump.turns, 0);
  search.DoSearch();
  EXPECT_EQ(recorder.lines.back(), "finished 0");
  EXPECT_EQ(recorder.Found().size(), 7u);
}

TEST(SearchStop, ThePumpTurnsOncePerSubKeyAndAStopThereOpensNoFurtherKey) {
  const auto registry = ThreeLevels();
  WatchedRegistry watched(*registry);
  CountingPump pump;
  Recorder recorder;
  searchevent search(watched, pump, recorder.Events());
  Apply(search, {.subKey = "S", .text = "", .flags = 0});
  search.DoSearch();
  EXPECT_EQ(pump.turns, 4 + 5);  // four sub keys below S, five keys whose listing ends
  EXPECT_EQ(watched.opens, 5);

  pump.turns = 0;
  watched.opens = 0;
  recorder.lines.clear();
  pump.onTurn = [&](int turn) {
    if (turn == 2) search.StopSearch();  // while A1 is about to be read from A
  };
  search.DoSearch();
  EXPECT_EQ(watched.opens, 2) << "S and A were open; no key after the stop";
  // The loops still open go on naming their sub keys, each with a turn of the pump.
  EXPECT_EQ(recorder.Found(),
            (std::vector<std::string>{"HKEY_LOCAL_MACHINE|S\\A|*|0|0", "HKEY_LOCAL_MACHINE|S\\A\\A1|*|0|0",
                                      "HKEY_LOCAL_MACHINE|S\\B|*|0|0", "HKEY_LOCAL_MACHINE|S\\C|*|0|0"}));
  EXPECT_EQ(recorder.lines.back(), "finished 1");
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(SearchWalk, SkipsAKeyThatCannotBeOpenedWithItsSubtree) {
  const auto registry = ThreeLevels();
  WatchedRegistry watched(*registry);
  watched.refusedPath = "S\\A";
  NoEventPump pump;
  Recorder recorder;
  searchevent search(watched, pump, recorder.Events());
  Apply(search, {.subKey = "S", .text = "v", .flags = kSearchValueNames | kSearchWholeText});
  search.DoSearch();
  EXPECT_EQ(recorder.Found(),
            (std::vector<std::string>{"HKEY_LOCAL_MACHINE|S\\B\\v|b|1|0", "HKEY_LOCAL_MACHINE|S\\C\\v|c|1|0"}));
  EXPECT_EQ(recorder.lines.back(), "finished 0");
}

// Windows XP wrote this hive: its key "zero\0key" is listed by the name up to
// the NUL, which names no key, so the key is skipped like an unopenable one.
TEST(SearchWalk, AKeyWhoseNameHoldsANulIsNamedUpToItAndSkipped) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/special", dir.Path());
  OpenedSource source = OpenRegistrySource({"HKEY_LOCAL_MACHINE\\SOFTWARE=" + hive.string()});
  ASSERT_TRUE(source.registry) << source.error;
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*source.registry, pump, recorder.Events());
  Apply(search, {.subKey = "SOFTWARE", .text = "", .flags = kSearchValueNames});
  search.DoSearch();
  const std::vector<std::string> found = recorder.Found();
  ASSERT_EQ(found.size(), 5u) << testing::PrintToString(found);
  EXPECT_EQ(found[4], "HKEY_LOCAL_MACHINE|SOFTWARE\\zero|*|0|0");
  EXPECT_EQ(recorder.lines.back(), "finished 0");
}

TEST(SearchWalk, AnEntryThatDoesNotFitItsBufferEndsTheListingOfItsKey) {
  const std::string longest(259, 'n');
  const auto registry = test::RegistryBuilder()
                            .String("HKEY_CURRENT_USER\\K", "first", "1")
                            .String("HKEY_CURRENT_USER\\K", longest, "fits")
                            .String("HKEY_CURRENT_USER\\K", longest + "n", "too long")
                            .String("HKEY_CURRENT_USER\\K", "after", "never seen")
                            .Value("HKEY_CURRENT_USER\\L", "small", kRegBinary, std::vector<std::uint8_t>(4096, 1))
                            .Value("HKEY_CURRENT_USER\\L", "big", kRegBinary, std::vector<std::uint8_t>(4097, 1))
                            .String("HKEY_CURRENT_USER\\L", "after", "never seen")
                            .Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.root = kHkeyCurrentUser, .subKey = "", .text = "", .flags = kSearchValueNames});
  search.DoSearch();
  std::vector<std::string> names;
  for (const std::string& found : recorder.Found()) names.push_back(found.substr(0, found.find('|', 18)));
  EXPECT_EQ(names, (std::vector<std::string>{"HKEY_CURRENT_USER|K", "HKEY_CURRENT_USER|K\\first",
                                             "HKEY_CURRENT_USER|K\\" + longest, "HKEY_CURRENT_USER|L",
                                             "HKEY_CURRENT_USER|L\\small"}));
}

TEST(SearchWalk, AValueWithoutDataIsShownByTheOneZeroByteTheSearchKeeps) {
  const auto registry = test::RegistryBuilder()
                            .Value("HKEY_CURRENT_USER\\E", "binary", kRegBinary, {})
                            .Value("HKEY_CURRENT_USER\\E", "dword", kRegDword, {})
                            .Value("HKEY_CURRENT_USER\\E", "string", kRegSz, {})
                            .Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.root = kHkeyCurrentUser, .subKey = "E", .text = "", .flags = kSearchValueNames});
  search.DoSearch();
  EXPECT_EQ(recorder.Found(), (std::vector<std::string>{"HKEY_CURRENT_USER|E\\binary|00|1|0",
                                                        "HKEY_CURRENT_USER|E\\dword|0x00000000(0)|1|0",
                                                        "HKEY_CURRENT_USER|E\\string||1|0"}));
}

TEST(SearchWalk, ValuesDirectlyBelowARootAreNamedAlone) {
  const auto registry = test::RegistryBuilder()
                            .String("HKEY_CURRENT_USER", "Direct", "here")
                            .String("HKEY_CURRENT_USER\\Sub", "Direct", "below")
                            .Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.root = kHkeyCurrentUser, .subKey = "", .text = "direct", .flags = kSearchValueNames});
  search.DoSearch();
  EXPECT_EQ(recorder.Found(),
            (std::vector<std::string>{"HKEY_CURRENT_USER|Direct|here|1|0", "HKEY_CURRENT_USER|Sub\\Direct|below|1|0"}));
}

TEST(SearchWalk, WithoutARootSearchesEveryRootInOrderButNotTheirStartKeysValues) {
  const auto registry = test::RegistryBuilder()
                            .String("HKEY_USERS\\Match", "Match", "u")
                            .String("HKEY_CURRENT_USER", "Match", "at the start key")
                            .String("HKEY_CURRENT_USER\\Match", "Match", "cu")
                            .String("HKEY_LOCAL_MACHINE\\Match", "other", "lm")
                            .Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.root = 0, .subKey = "", .text = "match", .flags = kSearchValueNames | kSearchWholeText});
  search.DoSearch();
  EXPECT_EQ(recorder.Found(),
            (std::vector<std::string>{"HKEY_CURRENT_USER|Match|*|0|0", "HKEY_CURRENT_USER|Match\\Match|cu|1|0",
                                      "HKEY_LOCAL_MACHINE|Match|*|0|0", "HKEY_USERS|Match|*|0|0",
                                      "HKEY_USERS|Match\\Match|u|1|0"}));

  // A stop within one root leaves the later roots unsearched.
  recorder.lines.clear();
  recorder.onFound = [&](const SearchHit&) { search.StopSearch(); };
  search.DoSearch();
  EXPECT_EQ(recorder.Found(), std::vector<std::string>{"HKEY_CURRENT_USER|Match|*|0|0"});
  EXPECT_EQ(recorder.lines.back(), "finished 1");
}

TEST(SearchWalk, SearchesTheViewItIsGivenAndReportsItWithEachHit) {
  const auto registry = test::RegistryBuilder()
                            .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Office\\11.0", "DigitalProductID", "32")
                            .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Office\\14.0", "DigitalProductID", "64")
                            .Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.subKey = "SOFTWARE\\Office", .text = "DigitalProductID", .flags = kAllFlags});
  for (const std::uint32_t view : {0u, kKeyWow64_32Key, kKeyWow64_64Key}) {
    search.View(view);
    search.DoSearch();
  }
  EXPECT_EQ(recorder.Found(),
            (std::vector<std::string>{"HKEY_LOCAL_MACHINE|SOFTWARE\\Office\\11.0\\DigitalProductID|32|1|0",
                                      "HKEY_LOCAL_MACHINE|SOFTWARE\\Office\\11.0\\DigitalProductID|32|1|512",
                                      "HKEY_LOCAL_MACHINE|SOFTWARE\\Office\\14.0\\DigitalProductID|64|1|256"}));
}

TEST(SearchWalk, AnErrorInAHandlerEndsTheSearchWithItsNumber) {
  const auto registry = ThreeLevels();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  recorder.onFound = [](const SearchHit&) { throw std::bad_alloc(); };
  Apply(search, {.subKey = "S", .text = "A1", .flags = kSearchWholeText});
  search.DoSearch();
  EXPECT_EQ(recorder.lines.back(), "finished 7");
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(SearchWalk, AnOwnerReleasedDuringTheSearchHearsNothingMore) {
  const auto registry = ThreeLevels();
  CountingPump pump;
  Recorder recorder;
  auto search = std::make_unique<searchevent>(*registry, pump, recorder.Events());
  Apply(*search, {.subKey = "S", .text = "", .flags = 0});
  pump.onTurn = [&](int turn) {
    if (turn != 2) return;
    search->StopSearch();  // as a closing window does
    search.reset();
  };
  search->DoSearch();
  EXPECT_EQ(recorder.Found(), std::vector<std::string>{"HKEY_LOCAL_MACHINE|S\\A|*|0|0"});
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

TEST(SearchWalk, WalksATreeThousandsOfLevelsDeep) {
  constexpr int kDepth = 3000;
  std::string path = "HKEY_LOCAL_MACHINE\\Deep";
  for (int level = 0; level < kDepth; ++level) path += "\\k";
  const auto registry = test::RegistryBuilder().String(path, "DigitalProductID", "bottom").Build();
  NoEventPump pump;
  Recorder recorder;
  searchevent search(*registry, pump, recorder.Events());
  Apply(search, {.subKey = "Deep", .text = "DigitalProductID", .flags = kAllFlags});
  search.DoSearch();
  ASSERT_EQ(recorder.Found().size(), 1u);
  EXPECT_EQ(recorder.Found()[0], "HKEY_LOCAL_MACHINE|" + path.substr(19) + "\\DigitalProductID|bottom|1|0");
  EXPECT_EQ(recorder.lines.back(), "finished 0");
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

}  // namespace
}  // namespace mirabex::registry
