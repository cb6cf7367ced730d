// The regf reader: it reads what libhivex reads on every hive fixture, and
// on crafted hives it answers nothing where a record, a list or a datum
// does not lie whole in the file, never reading outside it.

#include "registry/hive/regf_reader.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <hivex.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/little_endian.h"
#include "registry/hive/hive_access.h"
#include "registry/hive/regf_format.h"
#include "registry/source/registry_source.h"
#include "tests/support/temp_dir.h"

namespace mirabex::registry {
namespace {

namespace fs = std::filesystem;

struct HiveCloser {
  void operator()(hive_h* hive) const { hivex_close(hive); }
};

// hivex's answers as ours are given: nothing for a list it refuses.
std::optional<std::vector<std::uint64_t>> ListOf(std::size_t* handles) {
  if (!handles) return std::nullopt;
  const Malloced<std::size_t> owned(handles);
  std::vector<std::uint64_t> list;
  for (const std::size_t* handle = handles; *handle != 0; ++handle) list.push_back(*handle);
  return list;
}

class HiveFixture : public testing::TestWithParam<const char*> {};

TEST_P(HiveFixture, ReadsEveryKeyListValueAndDatumAsLibhivexDoes) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const fs::path file = test::CopyFixture(std::string("hives/") + GetParam(), dir.Path());
  const std::unique_ptr<hive_h, HiveCloser> hive(hivex_open(file.c_str(), 0));
  ASSERT_TRUE(hive);
  const std::string bytes = test::ReadFileBytes(file);
  ASSERT_TRUE(CheckRegf(bytes).readable);
  const RegfReader reader(bytes);
  ASSERT_EQ(reader.Root(), hivex_root(hive.get()));

  std::vector<std::uint64_t> pending{reader.Root()};
  while (!pending.empty()) {
    const std::uint64_t key = pending.back();
    pending.pop_back();
    const std::optional<std::vector<std::uint64_t>> valueList = reader.Values(key);
    ASSERT_EQ(valueList, ListOf(hivex_node_values(hive.get(), key))) << "values of the key at " << key;
    for (std::uint64_t value : valueList.value_or(std::vector<std::uint64_t>{})) {
      const std::optional<RegistryValue> ours = reader.Value(value);
      hive_type type{};
      std::size_t length = 0;
      const Malloced<char> theirs(hivex_value_value(hive.get(), value, &type, &length));
      ASSERT_EQ(ours.has_value(), theirs != nullptr) << "the value at " << value;
      if (!ours) continue;
      // Windows stores types beyond the enumeration's: read as stored.
      std::uint32_t storedType = 0;
      std::memcpy(&storedType, &type, sizeof storedType);
      EXPECT_EQ(ours->type, storedType) << "the value at " << value;
      EXPECT_EQ(ours->data, std::vector<std::uint8_t>(theirs.get(), theirs.get() + length)) << "the value at " << value;
    }
    const std::optional<std::vector<std::uint64_t>> children = reader.SubKeys(key);
    ASSERT_EQ(children, ListOf(hivex_node_children(hive.get(), key))) << "sub keys of the key at " << key;
    if (children) pending.insert(pending.end(), children->begin(), children->end());
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, HiveFixture,
                         testing::Values("minimal", "special", "rlenvalue_test_hive", "real/SYSTEM.xz",
                                         "real/SYSTEM_WIN_10_1709.xz", "real/NTUSER.DAT.xz",
                                         "real/ntuser_software_partial.xz"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A hive of one page laid out by hand, cell by cell; offsets count from the
// first page, as the records' own do.
class CraftedHive {
 public:
  CraftedHive() : bytes_(0x1020, '\0') {
    bytes_.replace(0, 4, "regf");
    Put(0x14, 1);  // major version
    bytes_.replace(0x1000, 4, "hbin");
    Put(0x1008, 0x1000);
  }

  // Appends a cell in use holding `body`; returns its offset.
  std::uint32_t Cell(const std::string& body) {
    const auto offset = static_cast<std::uint32_t>(bytes_.size() - 0x1000);
    std::string cell(4 + body.size(), '\0');
    cell.replace(4, body.size(), body);
    cell.resize((cell.size() + 7) / 8 * 8, '\0');
    bytes_ += cell;
    Put(0x1000 + offset, static_cast<std::uint32_t>(-static_cast<std::int32_t>(cell.size())));
    return offset;
  }

  static std::string Key(const std::string& name, std::uint32_t subKeys, std::uint32_t list, std::uint32_t values = 0,
                         std::uint32_t valueList = 0) {
    std::string body(0x4C, '\0');
    body.replace(0, 2, "nk");
    PutLittleEndian(body, 0x02, 0x20, 2);  // an ASCII name
    PutLittleEndian(body, 0x14, subKeys);
    PutLittleEndian(body, 0x1C, list);
    PutLittleEndian(body, 0x24, values);
    PutLittleEndian(body, 0x28, valueList);
    PutLittleEndian(body, 0x48, static_cast<std::uint32_t>(name.size()), 2);
    return body + name;
  }

  static std::string List(const char* signature, const std::vector<std::uint32_t>& entries) {
    std::string body(4, '\0');
    body.replace(0, 2, signature);
    PutLittleEndian(body, 2, static_cast<std::uint32_t>(entries.size()), 2);
    const bool hashed = signature[1] == 'f' || signature[1] == 'h';
    for (std::uint32_t entry : entries) {
      std::string field(hashed ? 8 : 4, '\0');
      PutLittleEndian(field, 0, entry);
      body += field;
    }
    return body;
  }

  static std::string Offsets(const std::vector<std::uint32_t>& entries) {
    std::string body;
    for (std::uint32_t entry : entries) {
      std::string field(4, '\0');
      PutLittleEndian(field, 0, entry);
      body += field;
    }
    return body;
  }

  static std::string Value(const std::string& name, std::uint32_t length, std::uint32_t data, std::uint32_t type = 3) {
    std::string body(0x14, '\0');
    body.replace(0, 2, "vk");
    PutLittleEndian(body, 0x02, static_cast<std::uint32_t>(name.size()), 2);
    PutLittleEndian(body, 0x04, length);
    PutLittleEndian(body, 0x08, data);
    PutLittleEndian(body, 0x0C, type);
    PutLittleEndian(body, 0x10, 1, 2);  // an ASCII name
    return body + name;
  }

  static std::string BigData(std::uint16_t segments, std::uint32_t list) {
    std::string body(8, '\0');
    body.replace(0, 2, "db");
    PutLittleEndian(body, 2, segments, 2);
    PutLittleEndian(body, 4, list);
    return body;
  }

  // The bytes, with the root's offset, the page's size and the checksum set.
  std::string Bytes(std::uint32_t root) {
    std::string bytes = bytes_;
    bytes.resize((bytes.size() + 0xFFF) / 0x1000 * 0x1000, '\0');
    const auto pages = static_cast<std::uint32_t>(bytes.size() - 0x1000);
    // What is left of the page is one free cell.
    if (const std::size_t used = bytes_.size(); used < bytes.size()) {
      PutLittleEndian(bytes, used, static_cast<std::uint32_t>(bytes.size() - used));
    }
    PutLittleEndian(bytes, 0x1008, pages);
    PutLittleEndian(bytes, 0x24, root);
    PutLittleEndian(bytes, 0x28, pages);
    std::uint32_t checksum = 0;
    for (std::size_t at = 0; at < 0x1FC; at += 4) checksum ^= RegfNumber(bytes, at, 4);
    PutLittleEndian(bytes, 0x1FC, checksum);
    return bytes;
  }

 private:
  void Put(std::size_t at, std::uint32_t value) { PutLittleEndian(bytes_, at, value); }

  std::string bytes_;
};

constexpr std::uint64_t kFirstPage = 0x1000;

TEST(RegfReader, ReadsKeysFromEachKindOfListAndAListOfListsOneLevelDeep) {
  CraftedHive hive;
  const std::uint32_t a = hive.Cell(CraftedHive::Key("a", 0, 0));
  const std::uint32_t b = hive.Cell(CraftedHive::Key("b", 0, 0));
  const std::uint32_t lf = hive.Cell(CraftedHive::List("lf", {a}));
  const std::uint32_t li = hive.Cell(CraftedHive::List("li", {b}));
  const std::uint32_t ri = hive.Cell(CraftedHive::List("ri", {lf, li}));
  const std::uint32_t riOfRi = hive.Cell(CraftedHive::List("ri", {ri}));
  const std::uint32_t root = hive.Cell(CraftedHive::Key("root", 2, ri));
  const std::uint32_t nested = hive.Cell(CraftedHive::Key("nested", 2, riOfRi));
  const std::uint32_t overfull = hive.Cell(CraftedHive::Key("overfull", 1, ri));
  const std::uint32_t underfull = hive.Cell(CraftedHive::Key("underfull", 3, ri));
  const std::uint32_t itself = hive.Cell(CraftedHive::Key("itself", 1, 0));
  const std::string bytes = hive.Bytes(root);
  // The last key's list is the key itself: no list.
  const RegfReader reader(bytes);

  EXPECT_EQ(reader.SubKeys(root + kFirstPage), (std::vector<std::uint64_t>{a + kFirstPage, b + kFirstPage}));
  EXPECT_EQ(reader.KeyName(a + kFirstPage), "a");
  EXPECT_EQ(reader.SubKeys(nested + kFirstPage), std::nullopt);
  EXPECT_EQ(reader.SubKeys(overfull + kFirstPage), std::nullopt);
  EXPECT_EQ(reader.SubKeys(underfull + kFirstPage), std::nullopt);
  EXPECT_EQ(reader.SubKeys(itself + kFirstPage), std::nullopt);
  EXPECT_EQ(reader.KeyName(lf + kFirstPage), std::nullopt);
}

TEST(RegfReader, ReadsDataInlineInACellAndInSegmentsAndNothingThatLiesOutsideTheFile) {
  CraftedHive hive;
  const std::uint32_t cell = hive.Cell("0123456789");
  const std::uint32_t first = hive.Cell(std::string(12, 'x'));   // 16 bytes: 8 of data, and 4 that are not
  const std::uint32_t second = hive.Cell(std::string(20, 'y'));  // 24 bytes: 16 of data
  const std::uint32_t segments = hive.Cell(CraftedHive::Offsets({first, second}));
  const std::uint32_t big = hive.Cell(CraftedHive::BigData(2, segments));
  const std::uint32_t badSegments = hive.Cell(CraftedHive::Offsets({first, 0x7FFFFFF0}));
  const std::uint32_t badBig = hive.Cell(CraftedHive::BigData(2, badSegments));
  const std::uint32_t tooManySegments = hive.Cell(CraftedHive::BigData(200, segments));
  const std::uint32_t repeatedSegments = hive.Cell(CraftedHive::Offsets({first, second, first}));
  const std::uint32_t repeatingBig = hive.Cell(CraftedHive::BigData(3, repeatedSegments));
  struct Case {
    const char* name;
    std::string record;
    std::optional<std::string> data;
  } cases[] = {
      {"inline", CraftedHive::Value("i", 0x80000003, 0x00636261), "abc"},
      {"inline, longer than the record holds", CraftedHive::Value("i", 0x80000005, 0), std::nullopt},
      {"in a cell", CraftedHive::Value("c", 10, cell), "0123456789"},
      {"in segments, cut at the length", CraftedHive::Value("s", 20, big), std::string(8, 'x') + std::string(12, 'y')},
      {"in segments that hold less", CraftedHive::Value("s", 40, big), std::string(8, 'x') + std::string(16, 'y')},
      {"a segment outside the file", CraftedHive::Value("s", 40, badBig), std::nullopt},
      {"more segments than the list holds", CraftedHive::Value("s", 40, tooManySegments), std::nullopt},
      {"a segment listed twice", CraftedHive::Value("s", 40, repeatingBig), std::nullopt},
      {"longer than its cell, no segments", CraftedHive::Value("c", 40, cell), std::nullopt},
      {"a cell outside the file", CraftedHive::Value("c", 4, 0x7FFFFFF0), std::nullopt},
  };
  std::vector<std::uint32_t> records;
  for (const Case& c : cases) records.push_back(hive.Cell(c.record));
  const std::uint32_t list = hive.Cell(CraftedHive::Offsets(records));
  const std::uint32_t root =
      hive.Cell(CraftedHive::Key("root", 0, 0, static_cast<std::uint32_t>(records.size()), list));
  const std::uint32_t tooManyValues =
      hive.Cell(CraftedHive::Key("many", 0, 0, static_cast<std::uint32_t>(records.size()) + 1, list));
  const std::uint32_t repeatedList = hive.Cell(CraftedHive::Offsets({records[0], records[2], records[0]}));
  const std::uint32_t repeatedValues = hive.Cell(CraftedHive::Key("again", 0, 0, 3, repeatedList));
  const std::string bytes = hive.Bytes(root);
  const RegfReader reader(bytes);

  std::vector<std::uint64_t> listed;
  for (std::uint32_t record : records) listed.push_back(record + kFirstPage);
  EXPECT_EQ(reader.Values(root + kFirstPage), listed);
  EXPECT_EQ(reader.Values(tooManyValues + kFirstPage), std::nullopt);
  EXPECT_EQ(reader.Values(repeatedValues + kFirstPage), std::nullopt);
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::optional<RegistryValue> value = reader.Value(records[i] + kFirstPage);
    ASSERT_EQ(value.has_value(), cases[i].data.has_value());
    if (!value) continue;
    EXPECT_EQ(std::string(value->data.begin(), value->data.end()), *cases[i].data);
    EXPECT_EQ(value->type, 3u);
  }
}

TEST(RegfReader, AnswersNothingForCellsThatAreFreeMisplacedOrRunPastTheFile) {
  CraftedHive hive;
  const std::uint32_t root = hive.Cell(CraftedHive::Key("root", 0, 0));
  std::string bytes = hive.Bytes(root);
  const RegfReader whole(bytes);
  ASSERT_EQ(whole.KeyName(root + kFirstPage), "root");
  EXPECT_EQ(whole.KeyName(root + kFirstPage + 4), std::nullopt);  // inside a cell
  EXPECT_EQ(whole.KeyName(0), std::nullopt);                      // the header
  EXPECT_EQ(whole.KeyName(bytes.size() - 4), std::nullopt);       // the free cell at the end

  // The root's cell claims to run past the end of the file.
  bytes.replace(root + kFirstPage, 4, std::string("\x00\xF0\xFF\xFF", 4));
  const RegfReader overlong(bytes);
  EXPECT_EQ(overlong.KeyName(root + kFirstPage), std::nullopt);
  EXPECT_EQ(overlong.SubKeys(root + kFirstPage), std::nullopt);
  EXPECT_EQ(RegfReader(std::string_view(bytes).substr(0, 100)).KeyName(root + kFirstPage), std::nullopt);
}

// Each refusal names the check that failed and the cell it failed on.
TEST(RegfReader, NamesWhyItRefusesAndWhere) {
  CraftedHive hive;
  const std::uint32_t data = hive.Cell("0123456789");
  const std::uint32_t key = hive.Cell(CraftedHive::Key("k", 0, 0));
  const std::uint32_t shortList = hive.Cell(CraftedHive::Offsets({data}));
  const std::uint32_t twiceList = hive.Cell(CraftedHive::Offsets({data, data}));
  const std::uint32_t wrongList = hive.Cell(CraftedHive::List("xx", {key}));
  const std::uint32_t overlongList = hive.Cell(CraftedHive::List("lf", {key}).replace(2, 1, "\x09"));
  const std::uint32_t notKeys = hive.Cell(CraftedHive::List("li", {data}));
  const std::uint32_t innerRi = hive.Cell(CraftedHive::List("ri", {}));
  const std::uint32_t riOfRi = hive.Cell(CraftedHive::List("ri", {innerRi}));
  const std::uint32_t segments = hive.Cell(CraftedHive::Offsets({data, data}));
  const std::uint32_t twiceBig = hive.Cell(CraftedHive::BigData(2, segments));
  const std::uint32_t overlongBig = hive.Cell(CraftedHive::BigData(9, segments));
  const std::uint32_t manySubKeys = hive.Cell(CraftedHive::Key("s", 0x7FFFFFFF, 0));
  const std::uint32_t overlongInline = hive.Cell(CraftedHive::Value("i", 0x80000005, 0));
  enum class Ask { SubKeys, Values, Value };
  struct Case {
    const char* name;
    Ask ask;
    std::uint32_t record;
    const char* what;
    std::uint64_t at;  // from the first page
    const char* fault;
  } cases[] = {
      {"a value list too short for its count", Ask::Values, hive.Cell(CraftedHive::Key("v", 0, 0, 3, shortList)),
       "a value list", shortList, "runs past its cell"},
      {"a value listed twice", Ask::Values, hive.Cell(CraftedHive::Key("v", 0, 0, 2, twiceList)), "a value list",
       twiceList, "names a value twice"},
      {"a value list outside the pages", Ask::Values, hive.Cell(CraftedHive::Key("v", 0, 0, 1, 0x7FFFFFF0)), "a cell",
       0x7FFFFFF0, "lies outside the pages"},
      {"a misaligned value list", Ask::Values, hive.Cell(CraftedHive::Key("v", 0, 0, 1, data + 2)), "a cell", data + 2,
       "is not aligned"},
      {"a value list in a free cell", Ask::Values, hive.Cell(CraftedHive::Key("v", 0, 0, 1, data + 4)), "a cell",
       data + 4, "is free"},
      {"a subkey list of no kind", Ask::SubKeys, hive.Cell(CraftedHive::Key("s", 1, wrongList)), "a subkey list",
       wrongList, "has the wrong signature"},
      {"a subkey list too short for its count", Ask::SubKeys, hive.Cell(CraftedHive::Key("s", 1, overlongList)),
       "a subkey list", overlongList, "runs past its cell"},
      {"a list of lists within one", Ask::SubKeys, hive.Cell(CraftedHive::Key("s", 1, riOfRi)), "a subkey list",
       innerRi, "is a list of lists within one"},
      {"a subkey that is no key", Ask::SubKeys, hive.Cell(CraftedHive::Key("s", 1, notKeys)), "a record", data,
       "has the wrong signature"},
      {"a key counting more subkeys than fit", Ask::SubKeys, manySubKeys, "a key", manySubKeys,
       "counts more subkeys than the pages hold"},
      {"inline data longer than fits", Ask::Value, overlongInline, "a value", overlongInline,
       "holds more inline data than fits"},
      {"data longer than its cell", Ask::Value, hive.Cell(CraftedHive::Value("c", 40, data)), "a value's data", data,
       "runs past its cell"},
      {"a segment listed twice", Ask::Value, hive.Cell(CraftedHive::Value("b", 40, twiceBig)), "a segment list",
       segments, "names a segment twice"},
      {"more segments than listed", Ask::Value, hive.Cell(CraftedHive::Value("b", 40, overlongBig)), "a segment list",
       segments, "runs past its cell"},
  };
  const std::string bytes = hive.Bytes(key);
  const RegfReader reader(bytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t record = c.record + kFirstPage;
    const bool answered = c.ask == Ask::SubKeys  ? reader.SubKeys(record).has_value()
                          : c.ask == Ask::Values ? reader.Values(record).has_value()
                                                 : reader.Value(record).has_value();
    ASSERT_FALSE(answered);
    EXPECT_STREQ(reader.Refusal().what, c.what);
    EXPECT_EQ(reader.Refusal().offset, c.at + kFirstPage);
    EXPECT_STREQ(reader.Refusal().fault, c.fault);
  }
  EXPECT_EQ((RegfRefusal{"a value list", 0x1a020, "runs past its cell"}).Text(),
            "a value list at 0x1a020 runs past its cell");
}

// How much more memory than it held before a child process holds at its
// peak after `work`, in MiB.
double PeakGrowthMiB(const std::function<void()>& work) {
  int pipe[2];
  if (::pipe(pipe) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    work();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    const double grown = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024;
    const bool written = ::write(pipe[1], &grown, sizeof grown) == sizeof grown;
    ::_exit(written ? 0 : 1);
  }
  ::close(pipe[1]);
  double grown = -1;
  if (::read(pipe[0], &grown, sizeof grown) != sizeof grown) grown = -1;
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return grown;
}

// Records that all name one big cell would make a small file hold gigabytes:
// what a hive makes the program hold stays a small multiple of its size,
// and the rest is named as damage.
// A list checks only what a list needs of the cells it names; asking of
// them next, in their order, still checks the rest.
TEST(RegfReader, AKeyOrValueItsListNamedIsStillCheckedWholeWhenAskedOfNext) {
  CraftedHive hive;
  const std::uint32_t stub = hive.Cell("nk" + std::string(6, '\0'));  // a key's signature, none of its fields
  const std::uint32_t sound = hive.Cell(CraftedHive::Key("sound", 0, 0));
  const std::uint32_t list = hive.Cell(CraftedHive::List("lf", {stub, sound}));
  const std::uint32_t notAValue = hive.Cell(CraftedHive::Key("key", 0, 0));
  const std::uint32_t values = hive.Cell(CraftedHive::Offsets({notAValue}));
  const std::uint32_t root = hive.Cell(CraftedHive::Key("root", 2, list, 1, values));
  const std::string bytes = hive.Bytes(root);
  const RegfReader reader(bytes);

  ASSERT_EQ(reader.Values(root + kFirstPage), (std::vector<std::uint64_t>{notAValue + kFirstPage}));
  EXPECT_EQ(reader.Value(notAValue + kFirstPage), std::nullopt);
  EXPECT_STREQ(reader.Refusal().fault, "has the wrong signature");
  ASSERT_EQ(reader.SubKeys(root + kFirstPage),
            (std::vector<std::uint64_t>{stub + kFirstPage, sound + kFirstPage}));
  EXPECT_EQ(reader.KeyName(stub + kFirstPage), std::nullopt);
  EXPECT_STREQ(reader.Refusal().fault, "is shorter than its fields");
  EXPECT_EQ(reader.KeyName(sound + kFirstPage), "sound");
  EXPECT_EQ(reader.KeyName(root + kFirstPage), "root");  // out of turn
}

TEST(RegfReader, ASmallHiveCannotMakeTheReaderHoldMuchMoreThanItsSize) {
  CraftedHive hive;
  constexpr std::uint32_t kDataSize = 16000;
  const std::uint32_t data = hive.Cell(std::string(kDataSize, 'd'));
  std::vector<std::uint32_t> records;
  for (int i = 0; i < 16384; ++i) records.push_back(hive.Cell(CraftedHive::Value("v", kDataSize, data)));
  const std::uint32_t list = hive.Cell(CraftedHive::Offsets(records));
  const std::uint32_t root =
      hive.Cell(CraftedHive::Key("root", 0, 0, static_cast<std::uint32_t>(records.size()), list));
  test::TempDir dir;
  const fs::path file = dir / "amplified";
  const std::string bytes = hive.Bytes(root);
  test::WriteFileBytes(file, bytes);

  const double grown = PeakGrowthMiB([&] {
    const OpenedSource opened = OpenRegistrySource({"HKEY_LOCAL_MACHINE\\SOFTWARE=" + file.string()});
    const bool named =
        opened.warnings.size() == 1 &&
        opened.warnings[0].find("it holds more keys and values than its size allows") != std::string::npos;
    if (!named) ::_exit(2);
  });
  EXPECT_GE(grown, 0) << "the child found no warning of the damage";
  EXPECT_LT(grown, 16 * static_cast<double>(bytes.size()) / (1 << 20) + 32);
}

// A sub key list that leads back to a key met before is a loop: the store
// loads the rest, read-only, and says so.
TEST(RegfReader, AHiveWhoseListsLoopLoadsItsReadablePartReadOnly) {
  CraftedHive hive;
  // The root's only sub key lists the root as its own sub key.
  const std::uint32_t rootList = hive.Cell(CraftedHive::List("lf", {0x1000}));  // patched below
  const std::uint32_t child = hive.Cell(CraftedHive::Key("child", 1, 0));
  const std::uint32_t root = hive.Cell(CraftedHive::Key("root", 1, rootList));
  const std::uint32_t childList = hive.Cell(CraftedHive::List("lf", {root}));
  std::string bytes = hive.Bytes(root);
  PutLittleEndian(bytes, kFirstPage + rootList + 8, child);
  PutLittleEndian(bytes, kFirstPage + child + 4 + 0x1C, childList);
  // The checksum covers the header only, which the patches leave alone.
  test::TempDir dir;
  const fs::path file = dir / "loop";
  test::WriteFileBytes(file, bytes);

  const OpenedSource opened = OpenRegistrySource({"HKEY_LOCAL_MACHINE\\SOFTWARE=" + file.string()});
  ASSERT_TRUE(opened.registry) << opened.error;
  ASSERT_EQ(opened.warnings.size(), 1u);
  EXPECT_NE(opened.warnings[0].find("1 key or value could not be read"), std::string::npos) << opened.warnings[0];
  HKey key = 0;
  EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\child", 0, kKeyRead, &key), kErrorSuccess);
  opened.registry->RegCloseKey(key);
  EXPECT_EQ(opened.registry->RegOpenKeyExA(kHkeyLocalMachine, "SOFTWARE\\child\\root", 0, kKeyRead, &key),
            kErrorFileNotFound);
}

}  // namespace
}  // namespace mirabex::registry
