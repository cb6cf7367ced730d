// Hives that Windows left dirty, with the transaction logs beside them: what
// the logs hold is read with the hive, a log that fails a check is left
// unused with a warning, and a write-back keeps what the logs held.

#include "registry/hive/transaction_log.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <hivex.h>

#include "core/little_endian.h"
#include "files/file_replace.h"
#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "registry/tree/loaded_registry.h"
#include "tests/support/reglookup_view.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_hives.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMountedAt = "HKEY_USERS\\Mounted";

std::uint32_t NumberAt(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutChecksum(std::string& block) {
  std::uint32_t checksum = 0;
  for (std::size_t at = 0; at < 508; at += 4) checksum ^= NumberAt(block, at);
  PutLittleEndian(block, 508, checksum);
}

OpenedSource OpenMounted(const fs::path& hive) {
  return OpenRegistrySource({std::string(kMountedAt) + "=" + hive.string()});
}

const KeyNode& MountedRoot(const OpenedSource& opened) {
  return *static_cast<const LoadedRegistry&>(*opened.registry).Root(kHkeyUsers).FindChild("Mounted");
}

struct Counts {
  std::size_t keys = 0;
  std::size_t values = 0;
  bool operator==(const Counts&) const = default;
};

Counts CountsOf(const std::vector<std::string>& listing) {
  Counts counts;
  for (const std::string& line : listing) ++(line.ends_with(",KEY,,") ? counts.keys : counts.values);
  return counts;
}

void PrintTo(const Counts& counts, std::ostream* out) {
  *out << counts.keys << " keys, " << counts.values << " values";
}

struct DirtyFixture {
  const char* hive;
  std::vector<const char*> logs;
  std::size_t logsApplied;
  std::size_t pages;
  Counts recovered;
  Counts alone;
};

class DirtyHive : public testing::TestWithParam<DirtyFixture> {
 protected:
  void SetUp() override {
    MIRABEX_SKIP_WITHOUT_FIXTURES();
    hive_ = test::CopyFixture(std::string("hives/dirty/") + GetParam().hive + ".xz", dir_.Path());
    for (const char* log : GetParam().logs)
      logs_.push_back(test::CopyFixture(std::string("hives/dirty/") + log + ".xz", dir_.Path()));
  }

  test::TempDir dir_;
  fs::path hive_;
  std::vector<fs::path> logs_;
};

TEST_P(DirtyHive, GivesWhatItsLogsHoldAndTheHiveAloneWithoutThem) {
  const OpenedSource opened = OpenMounted(hive_);
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.warnings.empty()) << opened.warnings.front();
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(opened.recovered[0].hive, hive_.string());
  EXPECT_EQ(opened.recovered[0].logs.size(), GetParam().logsApplied);
  EXPECT_EQ(opened.recovered[0].logs[0], logs_[0].string());
  EXPECT_EQ(opened.recovered[0].pages, GetParam().pages);
  EXPECT_EQ(CountsOf(test::ReglookupListingOf(MountedRoot(opened))), GetParam().recovered);

  const fs::path away = dir_ / "away";
  fs::create_directory(away);
  for (const fs::path& log : logs_) fs::rename(log, away / log.filename());
  const OpenedSource alone = OpenMounted(hive_);
  ASSERT_TRUE(alone.registry) << alone.error;
  EXPECT_TRUE(alone.recovered.empty());
  EXPECT_EQ(CountsOf(test::ReglookupListingOf(MountedRoot(alone))), GetParam().alone);
}

// The written hive is clean, numbered above every entry of its logs, and
// holds the recovered hive with the change: read so with and without its
// logs, by our reader, reglookup and libhivex. The backup and the logs stay
// as they were.
TEST_P(DirtyHive, WritesBackTheRecoveredHiveAsACleanOneAndKeepsTheOriginalAndTheLogs) {
  const std::string original = test::ReadFileBytes(hive_);
  std::vector<std::string> logBytes;
  for (const fs::path& log : logs_) logBytes.push_back(test::ReadFileBytes(log));
  OpenedSource opened = OpenMounted(hive_);
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_TRUE(WriteRegistryString(*opened.registry, std::string(kMountedAt), "MirabexMark", "written", 0, {}));
  const std::vector<std::string> expected = test::ReglookupListingOf(MountedRoot(opened));

  EXPECT_EQ(test::ReadFileBytes(files::OriginalCopyPath(hive_)), original);
  for (std::size_t i = 0; i < logs_.size(); ++i) EXPECT_EQ(test::ReadFileBytes(logs_[i]), logBytes[i]);
  const std::string written = test::ReadFileBytes(hive_);
  std::uint32_t highest = 0;
  for (const std::string& log : logBytes) {
    for (std::size_t at = 512; at + 16 <= log.size(); at += 512) {
      if (log.compare(at, 4, "HvLE") == 0) highest = std::max(highest, NumberAt(log, at + 12));
    }
  }
  EXPECT_EQ(NumberAt(written, 4), NumberAt(written, 8));
  EXPECT_GT(NumberAt(written, 4), highest);

  const OpenedSource withLogs = OpenMounted(hive_);
  ASSERT_TRUE(withLogs.registry) << withLogs.error;
  EXPECT_TRUE(withLogs.recovered.empty());
  EXPECT_EQ(test::ReglookupListingOf(MountedRoot(withLogs)), expected);
  EXPECT_EQ(test::RunReglookup(hive_), expected);
  for (const fs::path& log : logs_) fs::remove(log);
  const OpenedSource withoutLogs = OpenMounted(hive_);
  ASSERT_TRUE(withoutLogs.registry) << withoutLogs.error;
  EXPECT_EQ(test::ReglookupListingOf(MountedRoot(withoutLogs)), expected);

  hive_h* hivex = hivex_open(hive_.c_str(), 0);
  ASSERT_NE(hivex, nullptr);
  EXPECT_NE(hivex_node_get_value(hivex, hivex_root(hivex), "MirabexMark"), 0u);
  hivex_close(hivex);
}

TEST(DirtyHiveSources, AnOfflineInstallationsHiveIsReadWithItsLogs) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path config = dir / "Windows" / "System32" / "config";
  fs::create_directories(config);
  ASSERT_TRUE(test::HiveOf(test::XpSoftwareEntries()).Save(config / "SOFTWARE"));
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.xz", dir.Path()), config / "SYSTEM");
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.LOG1.xz", dir.Path()), config / "system.log1");
  fs::rename(test::CopyFixture("hives/dirty/SYSTEM_B.LOG2.xz", dir.Path()), config / "SYSTEM.LOG2");

  const OpenedSource opened = OpenRegistrySource({dir.Path().string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(opened.recovered[0].hive, (config / "SYSTEM").string());
  EXPECT_EQ(opened.recovered[0].logs,
            (std::vector<std::string>{(config / "system.log1").string(), (config / "SYSTEM.LOG2").string()}));
  EXPECT_EQ(opened.recovered[0].pages, 315u);
}

// Entries numbered below the hive's own number are in the hive already: a
// hive that holds the first entries of its log, dirty again, takes the rest.
TEST(DirtyHiveSources, AppliesOnlyTheEntriesFromTheHivesNumberOn) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/dirty/transactions_NTUSER.DAT.xz", dir.Path());
  const fs::path logFile = test::CopyFixture("hives/dirty/transactions_ntuser.dat.log1.xz", dir.Path());
  const std::string log = test::ReadFileBytes(logFile);
  constexpr std::uint32_t kHiveNumber = 570;
  std::size_t split = 0;
  std::size_t pagesFromThere = 0;
  for (std::size_t at = 512; at + 40 <= log.size() && log.compare(at, 4, "HvLE") == 0; at += NumberAt(log, at + 4)) {
    if (NumberAt(log, at + 12) == kHiveNumber) split = at;
    if (NumberAt(log, at + 12) >= kHiveNumber) pagesFromThere += NumberAt(log, at + 20);
  }
  ASSERT_GT(split, 0u);
  std::string held = RecoverHive(test::ReadFileBytes(hive), {{logFile, log.substr(0, split)}}).hive;
  ASSERT_FALSE(held.empty());
  PutLittleEndian(held, 4, kHiveNumber + 1);
  PutLittleEndian(held, 8, kHiveNumber);
  PutChecksum(held);
  test::WriteFileBytes(hive, held);

  const OpenedSource opened = OpenMounted(hive);
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.warnings.empty()) << opened.warnings.front();
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(opened.recovered[0].pages, pagesFromThere);
  EXPECT_LT(pagesFromThere, 132u);
  EXPECT_EQ(CountsOf(test::ReglookupListingOf(MountedRoot(opened))), (Counts{3'105, 4'695}));
}

// Of a hive whose header is damaged, the copy in its latest log stands in.
TEST(DirtyHiveSources, AHiveWithADamagedHeaderTakesItFromItsLog) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/dirty/transactions_NTUSER.DAT.xz", dir.Path());
  test::CopyFixture("hives/dirty/transactions_ntuser.dat.log1.xz", dir.Path());
  test::CopyFixture("hives/dirty/transactions_ntuser.dat.log2.xz", dir.Path());
  const OpenedSource sound = OpenMounted(hive);
  ASSERT_TRUE(sound.registry) << sound.error;
  const std::vector<std::string> recovered = test::ReglookupListingOf(MountedRoot(sound));

  std::string bytes = test::ReadFileBytes(hive);
  bytes[0x30] ^= 1;
  test::WriteFileBytes(hive, bytes);
  const OpenedSource opened = OpenMounted(hive);
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(test::ReglookupListingOf(MountedRoot(opened)), recovered);
}

// SYSTEM_B's entries are numbered 2107 to 2110 in its first log and 2111 to
// 2130 in its second, and are applied in that order. Applied the other way
// round, the older entries written over the newer ones, the same 315 pages
// give 35,576 keys and 78,861 values, figures published for this hive.
TEST_P(DirtyHive, IsNotWrittenOnceALogChangedSinceItWasRead) {
  const std::string original = test::ReadFileBytes(hive_);
  OpenedSource opened = OpenMounted(hive_);
  ASSERT_TRUE(opened.registry) << opened.error;
  test::WriteFileBytes(logs_.back(), test::ReadFileBytes(logs_.back()) + std::string(512, '\0'));
  EXPECT_FALSE(WriteRegistryString(*opened.registry, std::string(kMountedAt), "MirabexMark", "x", 0, {}));
  const auto& registry = static_cast<const LoadedRegistry&>(*opened.registry);
  const auto failed = std::find_if(registry.Stores().begin(), registry.Stores().end(),
                                   [](const auto& store) { return !store->CommitFailure().empty(); });
  ASSERT_NE(failed, registry.Stores().end());
  EXPECT_EQ((*failed)->CommitFailure(),
            hive_.string() + ": its transaction logs changed since it was read; nothing was written");
  EXPECT_EQ(test::ReadFileBytes(hive_), original);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DirtyHive,
    testing::Values(
        DirtyFixture{"SYSTEM_B", {"SYSTEM_B.LOG1", "SYSTEM_B.LOG2"}, 2, 315, {35'595, 78'901}, {33'123, 74'957}},
        DirtyFixture{"transactions_NTUSER.DAT",
                     {"transactions_ntuser.dat.log1", "transactions_ntuser.dat.log2"},
                     1,
                     132,
                     {3'105, 4'695},
                     {2'590, 4'119}}),
    [](const testing::TestParamInfo<DirtyFixture>& param) {
      return std::string(param.param.hive).substr(0, std::string(param.param.hive).find('.'));
    });

// The entries of the newer format, damaged one check at a time in the user
// hive's first log: the damaged entry and those after it are left unused,
// with a warning naming the log; the hive opens with the entries before the
// damaged one, and is not written.
struct EntryDamage {
  const char* name;
  std::function<void(std::string& log, std::size_t second)> damage;
  const char* warning;
};

void Reseal(std::string& log, std::size_t entry) {
  const std::uint32_t size = NumberAt(log, entry + 4);
  PutLittleEndian(log, entry + 24, Marvin32(std::string_view(log).substr(entry + 40, size - 40)), 8);
  PutLittleEndian(log, entry + 32, Marvin32(std::string_view(log).substr(entry, 32)), 8);
}

class DamagedEntry : public testing::TestWithParam<EntryDamage> {};

TEST_P(DamagedEntry, LeavesItAndTheEntriesAfterItUnusedNamingTheLog) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path hive = test::CopyFixture("hives/dirty/transactions_NTUSER.DAT.xz", dir.Path());
  const fs::path log = test::CopyFixture("hives/dirty/transactions_ntuser.dat.log1.xz", dir.Path());
  std::string bytes = test::ReadFileBytes(log);
  const std::size_t second = 512 + NumberAt(bytes, 512 + 4);
  ASSERT_EQ(bytes.compare(second, 4, "HvLE"), 0);
  GetParam().damage(bytes, second);
  test::WriteFileBytes(log, bytes);

  OpenedSource opened = OpenMounted(hive);
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_EQ(opened.warnings.size(), 1u);
  EXPECT_TRUE(opened.warnings[0].starts_with(log.string() + ": ")) << opened.warnings[0];
  EXPECT_NE(opened.warnings[0].find(GetParam().warning), std::string::npos) << opened.warnings[0];
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(opened.recovered[0].pages, NumberAt(bytes, 512 + 20)) << "the first entry alone";
  EXPECT_FALSE(WriteRegistryString(*opened.registry, std::string(kMountedAt), "MirabexMark", "x", 0, {}))
      << "a hive whose log cannot all be used is not written";
  EXPECT_FALSE(fs::exists(files::OriginalCopyPath(hive)));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, DamagedEntry,
    testing::Values(EntryDamage{"Hash", [](std::string& log, std::size_t second) { log[second + 600] ^= 1; },
                                "its hash does not match"},
                    EntryDamage{"SequenceNumber",
                                [](std::string& log, std::size_t second) {
                                  PutLittleEndian(log, second + 12, NumberAt(log, second + 12) + 5);
                                  Reseal(log, second);
                                },
                                "has sequence number"},
                    EntryDamage{"PageOutsideTheHive",
                                [](std::string& log, std::size_t second) {
                                  PutLittleEndian(log, second + 40, NumberAt(log, second + 16));
                                  Reseal(log, second);
                                },
                                "lies outside the hive"},
                    EntryDamage{"HiveSizeBeyondWhatItCouldFill",
                                [](std::string& log, std::size_t second) {
                                  PutLittleEndian(log, second + 16, 0x7FFFF000);
                                  Reseal(log, second);
                                },
                                "larger than the hive and its logs could fill"},
                    EntryDamage{"Size",
                                [](std::string& log, std::size_t second) { PutLittleEndian(log, second + 4, 1u << 30); },
                                "does not fit the log"}),
    [](const testing::TestParamInfo<EntryDamage>& param) { return std::string(param.param.name); });

// A log of the older format (Windows XP to 8), built by hand: the copy of
// the header, the bitmap of dirty sectors, and the sectors of the newer hive
// that differ from the older one.
class OldFormatLog : public testing::Test {
 protected:
  void SetUp() override {
    MIRABEX_SKIP_WITHOUT_FIXTURES();
    const fs::path older = dir_ / "older";
    const fs::path newer = dir_ / "newer";
    ASSERT_TRUE(test::HiveOf({{"Setup", "Owner", 1, {'o', 0, 'l', 0, 'd', 0, 0, 0}}}).Save(older));
    ASSERT_TRUE(
        test::HiveOf({{"Setup", "Owner", 1, {'n', 0, 'e', 0, 'w', 0, 0, 0}}, {"Added", "Value", 4, {7, 0, 0, 0}}})
            .Save(newer));
    std::string hive = test::ReadFileBytes(older);
    const std::string target = test::ReadFileBytes(newer);
    // Dirty: a write of the hive was begun and not ended.
    PutLittleEndian(hive, 4, NumberAt(hive, 8) + 1);
    PutChecksum(hive);
    hive_ = dir_ / "NTUSER.DAT";
    test::WriteFileBytes(hive_, hive);

    const std::uint32_t dataSize = NumberAt(target, 40);
    std::string log = target.substr(0, 512);
    PutLittleEndian(log, 4, NumberAt(hive, 8));
    PutLittleEndian(log, 8, NumberAt(hive, 8));
    log.replace(12, 8, hive.substr(12, 8));
    PutLittleEndian(log, 28, 1);
    PutChecksum(log);
    std::string bitmap((dataSize / 512 + 7) / 8, '\0');
    std::string pages;
    for (std::size_t sector = 0; sector < dataSize / 512; ++sector) {
      const std::size_t at = 4096 + sector * 512;
      if (at + 512 <= hive.size() && hive.compare(at, 512, target, at, 512) == 0) continue;
      bitmap[sector / 8] = static_cast<char>(bitmap[sector / 8] | (1 << (sector % 8)));
      pages += target.substr(at, 512);
    }
    ASSERT_FALSE(pages.empty());
    log += "DIRT" + bitmap;
    log.resize((log.size() + 511) / 512 * 512, '\0');
    log_ = log + pages;
    expected_ = test::RunReglookup(newer);
  }

  OpenedSource OpenWithLog(const std::string& log) {
    test::WriteFileBytes(dir_ / "NTUSER.DAT.LOG", log);
    return OpenMounted(hive_);
  }

  test::TempDir dir_;
  fs::path hive_;
  std::string log_;
  std::vector<std::string> expected_;
};

TEST_F(OldFormatLog, GivesTheNewerHive) {
  const OpenedSource opened = OpenWithLog(log_);
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.warnings.empty()) << opened.warnings.front();
  ASSERT_EQ(opened.recovered.size(), 1u);
  EXPECT_EQ(opened.recovered[0].logs, std::vector<std::string>{(dir_ / "NTUSER.DAT.LOG").string()});
  EXPECT_EQ(test::ReglookupListingOf(MountedRoot(opened)), expected_);
}

TEST_F(OldFormatLog, WritesTheNewerHiveBackCleanAboveTheLogsNumber) {
  OpenedSource opened = OpenWithLog(log_);
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_TRUE(WriteRegistryString(*opened.registry, std::string(kMountedAt), "MirabexMark", "written", 0, {}));
  const std::vector<std::string> expected = test::ReglookupListingOf(MountedRoot(opened));
  const std::string written = test::ReadFileBytes(hive_);
  EXPECT_EQ(NumberAt(written, 4), NumberAt(written, 8));
  EXPECT_GT(NumberAt(written, 4), NumberAt(log_, 4));
  EXPECT_EQ(test::ReadFileBytes(dir_ / "NTUSER.DAT.LOG"), log_);
  EXPECT_EQ(test::RunReglookup(hive_), expected);
  const OpenedSource reopened = OpenMounted(hive_);
  ASSERT_TRUE(reopened.registry) << reopened.error;
  EXPECT_TRUE(reopened.recovered.empty());
  EXPECT_EQ(test::ReglookupListingOf(MountedRoot(reopened)), expected);
}

TEST_F(OldFormatLog, FailingACheckIsLeftUnusedNamingTheLog) {
  const std::vector<std::pair<std::function<void(std::string&)>, std::string>> damages = {
      {[](std::string& log) { log[100] ^= 1; }, "its header is damaged"},
      {[](std::string& log) {
         log[12] ^= 1;
         PutChecksum(log);
       },
       "written at another time"},
      {[](std::string& log) { log.replace(512, 4, "DIRX"); }, "no bitmap"},
      {[](std::string& log) { log.resize(log.size() - 512); }, "fewer pages than its bitmap names"},
  };
  for (const auto& [damage, warning] : damages) {
    std::string log = log_;
    damage(log);
    const OpenedSource opened = OpenWithLog(log);
    ASSERT_TRUE(opened.registry) << opened.error;
    EXPECT_TRUE(opened.recovered.empty()) << warning;
    ASSERT_EQ(opened.warnings.size(), 1u) << warning;
    EXPECT_NE(opened.warnings[0].find(warning), std::string::npos) << opened.warnings[0];
    EXPECT_NE(test::ReglookupListingOf(MountedRoot(opened)), expected_);
  }
}

TEST_F(OldFormatLog, IsNotAppliedToACleanHive) {
  std::string hive = test::ReadFileBytes(hive_);
  PutLittleEndian(hive, 4, NumberAt(hive, 8));
  PutChecksum(hive);
  test::WriteFileBytes(hive_, hive);
  const OpenedSource opened = OpenWithLog(log_);
  ASSERT_TRUE(opened.registry) << opened.error;
  EXPECT_TRUE(opened.recovered.empty());
  EXPECT_TRUE(opened.warnings.empty());
}

}  // namespace
}  // namespace mirabex::registry
