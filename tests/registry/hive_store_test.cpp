// Reading hive files: names as Windows wrote them, and bad input, which
// gives a clear error or the readable part, never a crash.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <hivex.h>
#include <sys/wait.h>
#include <unistd.h>

#include "registry/api/registry_path.h"
#include "registry/hive/hive_reader.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/hive_builder.h"
#include "tests/support/registry_dump.h"
#include "tests/support/temp_dir.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

const std::string kSpecialSource = "hives/special";

LoadedRegistry& Loaded(const OpenedSource& opened) { return static_cast<LoadedRegistry&>(*opened.registry); }

std::string Utf16(std::string_view ascii) {
  std::string bytes;
  for (char c : ascii) bytes += {c, '\0'};
  return bytes;
}

// `special`, changed `at` bytes from where `find` first occurs.
std::string PatchedSpecial(const std::string& find, long at, const std::string& replacement) {
  test::TempDir dir;
  std::string bytes = test::ReadFileBytes(test::CopyFixture(kSpecialSource, dir.Path()));
  const std::size_t offset = bytes.find(find);
  EXPECT_NE(offset, std::string::npos);
  return bytes.replace(static_cast<std::size_t>(static_cast<long>(offset) + at), replacement.size(), replacement);
}

OpenedSource OpenAt(const std::string& place, const fs::path& file) {
  return OpenRegistrySource({place + "=" + file.string()});
}

TEST(HiveStore, KeepsNamesAsWindowsStoredThemAndWalksPastThoseTheInterfaceCannotName) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture(kSpecialSource, dir.Path());
  OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", hive);
  ASSERT_TRUE(opened.registry) << opened.error;

  const KeyNode& root = *Loaded(opened).Root(kHkeyLocalMachine).FindChild("SOFTWARE");
  ASSERT_EQ(root.Children().size(), 3u);
  EXPECT_EQ(root.Children()[0]->Name(), "abcd_äöüß");
  EXPECT_EQ(root.Children()[1]->Name(), "weird™");
  EXPECT_EQ(root.Children()[1]->Values().at(0).name, "symbols $£₤₧€");
  EXPECT_EQ(root.Children()[2]->Name(), std::string("zero\0key", 8));
  EXPECT_EQ(root.Children()[2]->Values().at(0).name, std::string("zero\0val", 8));

  // In ANSI, ₤ and ₧ have no character, and the NUL ends the name.
  EXPECT_EQ(test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SOFTWARE"),
            (std::vector<std::string>{
                "SOFTWARE",
                "SOFTWARE\\abcd_\xE4\xF6\xFC\xDF",
                "SOFTWARE\\abcd_\xE4\xF6\xFC\xDF|abcd_\xE4\xF6\xFC\xDF|4|00000000",
                "SOFTWARE\\weird\x99",
                "SOFTWARE\\weird\x99|symbols $\xA3??\x80|4|00000000",
                "SOFTWARE\\zero (cannot be opened)",
            }));

  // Given whole, the name with the NUL opens its key.
  HKey key = 0;
  ASSERT_EQ(
      opened.registry->RegOpenKeyExA(kHkeyLocalMachine, std::string_view("SOFTWARE\\zero\0key", 17), 0, kKeyRead, &key),
      kErrorSuccess);
  char name[32];
  std::uint32_t nameLength = sizeof name;
  EXPECT_EQ(opened.registry->RegEnumValueA(key, 0, name, &nameLength, nullptr, nullptr, nullptr), kErrorSuccess);
  EXPECT_EQ(std::string(name, nameLength), std::string("zero\0val", 8));
  opened.registry->RegCloseKey(key);
}

TEST(HiveStore, ReadsANameWithAnUnpairedSurrogateAsStored) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = dir / "lone";
  test::WriteFileBytes(hive, PatchedSpecial(Utf16("weird") + "\x22\x21", 10, std::string("\x00\xD8", 2)));
  OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", hive);
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.warnings.empty());
  EXPECT_TRUE(Loaded(opened).Stores().front()->Writable());

  const KeyNode& root = *Loaded(opened).Root(kHkeyLocalMachine).FindChild("SOFTWARE");
  ASSERT_EQ(root.Children().size(), 3u);
  EXPECT_EQ(root.Children()[1]->Name(), "weird\xED\xA0\x80");  // U+D800, kept as it is
  EXPECT_EQ(root.Children()[1]->Values().at(0).name, "symbols $£₤₧€");
}

// `bytes` with `patch` written over them at `offset`.
std::string Patched(std::string bytes, std::size_t offset, std::string_view patch) {
  std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

TEST(HiveStore, RefusesAFileThatIsNoReadableHiveNamingItAndTheReason) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const std::string special = test::ReadFileBytes(test::CopyFixture(kSpecialSource, dir.Path()));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"short", special.substr(0, 100), "it is too short to be a hive: 100 bytes"},
      {"checksum", Patched(special, 0x30, "Z"), "its header is damaged: the checksum does not match"},
      {"page", Patched(special, 0x1000, "XXXX"), "a page of it is damaged at offset 0x1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / c.name;
    test::WriteFileBytes(file, c.bytes);
    const OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", file);
    EXPECT_FALSE(opened.registry);
    EXPECT_EQ(opened.error, file.string() + ": not a readable hive: " + c.reason);
  }
}

TEST(HiveStore, LoadsTheReadablePartOfADamagedHiveReadOnlyAndSaysSo) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const std::string user = test::ReadFileBytes(test::CopyFixture("hives/real/NTUSER.DAT.xz", dir.Path()));
  struct Case {
    const char* name;
    std::function<fs::path()> make;
    const char* readableKey;
    const char* damage;
  } cases[] = {
      {"a broken value record",
       [&] {
         test::WriteFileBytes(dir / "value", PatchedSpecial(Utf16("symbols"), -0x18 + 4, "xx"));
         return dir / "value";
       },
       "SYSTEM\\weird\x99", "1 key or value could not be read"},
      {"a key name that begins with a NUL",
       [&] {
         test::WriteFileBytes(dir / "nul", PatchedSpecial("zero", 0, std::string(1, '\0')));
         return dir / "nul";
       },
       "SYSTEM\\weird\x99", "1 key or value could not be read"},
      {"a key name with a backslash",
       [&] {
         test::WriteFileBytes(dir / "backslash", PatchedSpecial("abcd_", 2, "\\"));
         return dir / "backslash";
       },
       "SYSTEM\\weird\x99", "1 key or value could not be read"},
      {"a hive cut short",
       [&] {
         test::WriteFileBytes(dir / "cut", user.substr(0, user.size() / 2));
         return dir / "cut";
       },
       "SYSTEM\\AppEvents", "it is cut short: its header announces 737280 bytes, the file holds 393216"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = c.make();
    OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SYSTEM", file);
    ASSERT_TRUE(opened.registry) << opened.error;
    ASSERT_EQ(opened.warnings.size(), 1u);
    EXPECT_TRUE(opened.warnings[0].starts_with(file.string() + ": damaged hive (")) << opened.warnings[0];
    EXPECT_NE(opened.warnings[0].find(c.damage), std::string::npos) << opened.warnings[0];
    EXPECT_TRUE(opened.warnings[0].ends_with("); only its readable part is loaded, read-only")) << opened.warnings[0];
    EXPECT_FALSE(Loaded(opened).Stores().front()->Writable());
    EXPECT_GT(test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SYSTEM").size(), 1u);

    HKey key = 0;
    EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, c.readableKey, 0, kKeyRead, &key), kErrorSuccess);
    opened.registry->RegCloseKey(key);
    EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, c.readableKey, 0, kKeyWrite, &key), kErrorAccessDenied);
  }
}

// A hive too big to be read whole when it opens is read as it is used:
// damage met on the way leaves out what it spoils, and the hive is
// read-only from then on.
TEST(HiveStore, DamageMetWhileABigHiveIsReadLeavesItReadOnlyFromThenOn) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  std::string bytes = test::ReadFileBytes(test::CopyFixture("hives/real/SYSTEM.xz", dir.Path()));
  ASSERT_GT(bytes.size(), 4u << 20);
  // The value record of Select's LastKnownGood: its name follows its signature by 0x14 bytes.
  std::size_t name = bytes.find("LastKnownGood");
  while (name != std::string::npos && bytes.compare(name - 0x14, 2, "vk") != 0)
    name = bytes.find("LastKnownGood", name + 1);
  ASSERT_NE(name, std::string::npos);
  bytes.replace(name - 0x14, 2, "xx");
  const fs::path file = dir / "damaged";
  test::WriteFileBytes(file, bytes);

  OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SYSTEM", file);
  ASSERT_TRUE(opened.registry) << opened.error;
  const RegistryStore& store = *Loaded(opened).Stores().front();
  EXPECT_TRUE(store.Writable());
  EXPECT_NE(ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SYSTEM\\Select", "Current", {}), kReadFailureText);
  EXPECT_EQ(ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SYSTEM\\Select", "LastKnownGood", {}),
            kReadFailureText);
  EXPECT_FALSE(store.Writable());
  char record[24];
  std::snprintf(record, sizeof record, "0x%zx", name - 0x14 - 4);
  EXPECT_NE(store.Damage().find(std::string("1 key or value could not be read (the first: a record at ") + record +
                                " has the wrong signature)"),
            std::string::npos)
      << store.Damage();
  HKey key = 0;
  EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SYSTEM\\Select", 0, kKeyWrite, &key),
            kErrorAccessDenied);
}

// A key's values are let go once no handle holds it, and read again when it
// is next used: they come back as they were, even once the file changed,
// and neither their damage nor their cost counts again, however often.
TEST(HiveStore, ValuesReadAgainComeBackAsTheyWereAndCountForNothingMore) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  test::HiveBuilder builder;
  builder.Value("Key", "kept", 3, std::vector<std::uint8_t>(200, 0xA5)).Value("Key", "spoiled", 4, {1, 2, 3, 4});
  // Too big to be read whole on opening.
  const std::vector<std::uint8_t> filler(16000, 0x5A);
  for (int i = 0; i < 300; ++i) builder.Value("Filler\\" + std::to_string(i), "data", 3, filler);
  ASSERT_TRUE(builder.Save(dir / "hive"));
  std::string bytes = test::ReadFileBytes(dir / "hive");
  // The value record of "spoiled": its name follows its signature by 0x14 bytes.
  const std::size_t name = bytes.find("spoiled");
  ASSERT_EQ(bytes.compare(name - 0x14, 2, "vk"), 0);
  bytes.replace(name - 0x14, 2, "xx");
  test::WriteFileBytes(dir / "hive", bytes);

  OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", dir / "hive");
  ASSERT_TRUE(opened.registry) << opened.error;
  const RegistryStore& store = *Loaded(opened).Stores().front();
  const std::string kept = ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Key", "kept", {});
  ASSERT_NE(kept, kReadFailureText);
  const std::string damage = store.Damage();
  EXPECT_NE(damage.find("1 key or value could not be read"), std::string::npos) << damage;

  // Far more reads than the hive's budget would pay for, were each charged.
  for (int read = 0; read < 20000; ++read) {
    ASSERT_EQ(ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Key", "kept", {}), kept);
  }
  EXPECT_EQ(store.Damage(), damage);

  // Once a key not read yet shows the file cut short, what was read still reads.
  fs::resize_file(dir / "hive", 0);
  EXPECT_EQ(ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Filler\\299", "data", {}),
            kReadFailureText);
  ASSERT_TRUE(store.ChangedWhileRead());
  EXPECT_EQ(ReadRegistryValue(*opened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Key", "kept", {}), kept);
}

// How a child process that runs `work` ends: its exit code, or 128 and the
// signal that ended it.
int EndOfChild(const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A hive too big to be read whole on opening has its pages checked as their
// cells are read: one found damaged later leaves out what lies in it, and
// the store says so and writes nothing.
TEST(HiveStore, APageFoundDamagedAfterOpeningMakesTheStoreReadOnlyAndSaysSo) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  test::HiveBuilder builder;
  const std::vector<std::uint8_t> filler(16000, 0x5A);
  for (int i = 0; i < 300; ++i) builder.Value("Filler\\" + std::to_string(i), "data", 3, filler);
  ASSERT_TRUE(builder.Save(dir / "big"));
  std::string bytes = test::ReadFileBytes(dir / "big");
  ASSERT_GT(bytes.size(), std::size_t{4} << 20);
  // The page of a key's record in the middle of the hive.
  const std::size_t spoiled =
      bytes.find(std::string("\x03\x00\x00\x00"
                             "150",
                             7));
  ASSERT_NE(spoiled, std::string::npos);
  std::size_t page = spoiled / 0x1000 * 0x1000;
  while (bytes.compare(page, 4, "hbin") != 0) page -= 0x1000;
  bytes.replace(page, 4, "XXXX");
  test::WriteFileBytes(dir / "big", bytes);

  OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", dir / "big");
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_EQ(opened.warnings, std::vector<std::string>{});
  const std::vector<std::string> dump = test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SOFTWARE");
  const auto listed = [&dump](const std::string& key) {
    return std::find(dump.begin(), dump.end(), key) != dump.end();
  };
  EXPECT_TRUE(listed("SOFTWARE\\Filler"));
  EXPECT_FALSE(listed("SOFTWARE\\Filler\\150"));
  const LaterDamage later = DamageMetSinceOpening(opened);
  ASSERT_EQ(later.warnings.size(), 1u);
  char offset[16];
  std::snprintf(offset, sizeof offset, "0x%zx", page);
  EXPECT_NE(later.warnings[0].find(std::string("a page of it is damaged at offset ") + offset), std::string::npos)
      << later.warnings[0];
  EXPECT_FALSE(Loaded(opened).Stores().front()->Writable());
}

// Another program cuts the hive short, or writes another over it, while it
// is read as it is used: what is read after that is left out, the store
// says so and writes nothing, and nothing crashes.
TEST(HiveStore, AHiveThatChangesWhileItIsReadIsLeftAsReadBeforeAndNamedAsChanged) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path original = test::CopyFixture("hives/real/SYSTEM.xz", dir.Path());
  std::string rewritten = test::ReadFileBytes(original);
  rewritten[rewritten.size() / 2] ^= 1;
  test::WriteFileBytes(dir / "rewritten", rewritten);
  const struct {
    const char* name;
    std::string command;  // run by another process once the hive is open
  } cases[] = {
      {"cut short", "truncate -s 8192"},
      {"emptied", "truncate -s 0"},
      {"written over in place", "cp '" + (dir / "rewritten").string() + "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "hive";
    fs::copy_file(original, file, fs::copy_options::overwrite_existing);
    const int end = EndOfChild([&] {
      OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SYSTEM", file);
      if (!opened.registry || !opened.warnings.empty()) return 2;
      const std::string change = c.command + " '" + file.string() + "'";
      if (std::system(change.c_str()) != 0) return 3;
      test::DumpRegistry(*opened.registry, kHkeyLocalMachine, "SYSTEM");
      const RegistryStore& store = *Loaded(opened).Stores().front();
      const LaterDamage later = DamageMetSinceOpening(opened);
      const bool named = later.changedWhileRead && later.warnings.size() == 1 &&
                         later.warnings[0] == file.string() +
                                                  ": changed while it was read; only what was read before is "
                                                  "loaded, read-only";
      return named && !store.Writable() ? 0 : 4;
    });
    EXPECT_EQ(end, 0) << "2: not opened, 3: not changed, 4: not named as changed, 128 and more: a signal";
  }
}

// A store of nothing but a hive's reader, to replace its file under it.
class ReaderStore final : public RegistryStore {
 public:
  explicit ReaderStore(const fs::path& file) : reader(file, this) {}
  std::string Name() const override { return "reader"; }
  bool Writable() const override { return false; }
  void Fill(KeyNode& key) override { reader.Fill(key); }
  Status Commit(const KeyNode&) override { return kErrorWriteFault; }
  HiveReader reader;
};

struct HivexCloser {
  void operator()(hive_h* hive) const { hivex_close(hive); }
};

// A window runs long: after a write, the file written from the same hive
// holds records beyond the old one's end, which must still be read.
TEST(HiveStore, AfterTheFileIsWrittenKeysBeyondItsOldEndAreRead) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path file = dir / "grown";
  ASSERT_TRUE(test::HiveBuilder().Key("a").Save(file));
  const auto oldSize = fs::file_size(file);
  ReaderStore store(file);
  std::string damage;
  const std::unique_ptr<KeyNode> root = store.reader.Root(damage);
  ASSERT_TRUE(root) << damage;

  const std::unique_ptr<hive_h, HivexCloser> hive(hivex_open(file.c_str(), HIVEX_OPEN_WRITE));
  ASSERT_TRUE(hive);
  std::vector<std::string> names{"a"};
  for (char c = 'b'; c < 'f'; ++c) {
    names.push_back(std::string(200, c));
    ASSERT_NE(hivex_node_add_child(hive.get(), hivex_root(hive.get()), names.back().c_str()), 0u);
  }
  ASSERT_EQ(hivex_commit(hive.get(), file.c_str(), 0), 0);
  ASSERT_GT(fs::file_size(file), oldSize);
  store.reader.Remap();

  std::vector<std::string> read;
  for (const auto& child : root->Children()) read.push_back(child->Name());
  EXPECT_EQ(read, names);
  EXPECT_EQ(store.reader.Damage(), "");
}

TEST(HiveStore, KeysDeeperThanWindowsNestsThemAreLeftOutNamedAsSuch) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  std::string path = "deep";
  for (int level = 1; level < 515; ++level) path += "\\d";
  ASSERT_TRUE(test::HiveBuilder().Key(path).Save(dir / "deep"));
  const OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SOFTWARE", dir / "deep");
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_EQ(opened.warnings.size(), 1u);
  EXPECT_NE(opened.warnings[0].find("1 key lies deeper than the 512 levels Windows nests keys, and was left out with "
                                    "all below"),
            std::string::npos)
      << opened.warnings[0];
}

// libhivex's heuristics for hives it refuses read outside the file where a
// crafted hive points them; such a hive is refused, naming its damage.
TEST(HiveStore, AHiveLibhivexRefusesIsRefusedWithItsDamage) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path file = test::CopyFixture("hives/real/corrupted_system_hive.xz", dir.Path());
  const OpenedSource opened = OpenAt("HKEY_LOCAL_MACHINE\\SYSTEM", file);
  EXPECT_FALSE(opened.registry);
  EXPECT_EQ(opened.error, file.string() + ": not a readable hive: a page of it is damaged at offset 0x1a000");
}

}  // namespace
}  // namespace mirabex::registry
