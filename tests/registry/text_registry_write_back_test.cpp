// Writing to a registry text file: the file is written back in its own
// format and encoding, changing only what was changed, after a one-time copy
// of the original; a file that cannot be written refuses writing.

#include <functional>
#include <gtest/gtest.h>
#include <regex>

#include "files/file_replace.h"
#include "registry/api/registry_path.h"
#include "registry/source/registry_source.h"
#include "registry/text/registry_value_syntax.h"
#include "tests/support/read_only_path.h"
#include "tests/support/registry_dump.h"
#include "tests/support/registry_probe.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_file_encoding.h"

namespace mirabex {
namespace {

using namespace registry;
using test::FileEncoding;

constexpr std::string_view kCurrentVersion = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

constexpr std::string_view kOriginalBody =
    "\r\n"
    "; owner and organisation\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
    "\"RegisteredOwner\"=\"Ada\"\r\n"
    "; keep this comment\r\n"
    "\"RegisteredOrganization\"=\"Works\"\r\n"
    "\"Old\"=hex:01,\\\r\n"
    "  02\r\n"
    "\"Spaced\" = \"kept as written\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Deep]\r\n"
    "\"x\"=dword:00000001\r\n";

constexpr std::string_view kWrittenBody =
    "\r\n"
    "; owner and organisation\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
    "\"RegisteredOwner\"=\"Zo\xC3\xAB \\\"Z\\\" C:\\\\\"\r\n"
    "; keep this comment\r\n"
    "\"RegisteredOrganization\"=\"Works\"\r\n"
    "\"Spaced\" = \"kept as written\"\r\n"
    "\"New\"=\"n\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Deep]\r\n"
    "\"x\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n"
    "\"Filled\"=\"f\"\r\n";

struct RegFileKind {
  const char* label;
  const char* header;
  FileEncoding encoding;
};

class RegFileWriteBackTest : public testing::TestWithParam<RegFileKind> {
 protected:
  std::string FileBytes(std::string_view body) const {
    return test::EncodeText(std::string(GetParam().header) + "\r\n" + std::string(body), GetParam().encoding);
  }
};

TEST_P(RegFileWriteBackTest, KeepsFormatEncodingAndEveryUnchangedLine) {
  test::TempDir dir;
  const auto file = dir / "machine.reg";
  test::WriteFileBytes(file, FileBytes(kOriginalBody));
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;

  EXPECT_TRUE(WriteRegistryString(*source.registry, kCurrentVersion, "RegisteredOwner", "Zo\xEB \"Z\" C:\\", 0, {}));
  EXPECT_TRUE(DeleteRegistryValue(*source.registry, std::string(kCurrentVersion) + "\\Old", {}));
  EXPECT_TRUE(WriteRegistryString(*source.registry, kCurrentVersion, "New", "n", 0, {}));
  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", "Filled", "f", 0, {}));
  EXPECT_EQ(test::ReadFileBytes(file), FileBytes(kWrittenBody));
  EXPECT_EQ(test::ReadFileBytes(files::OriginalCopyPath(file)), FileBytes(kOriginalBody));

  const OpenedSource reopened = OpenRegistrySource({file.string()});
  ASSERT_TRUE(reopened.registry) << reopened.error;
  EXPECT_EQ(ReadRegistryValue(*reopened.registry, kCurrentVersion, "RegisteredOwner", {}), "Zo\xEB \"Z\" C:\\");
  EXPECT_EQ(ReadRegistryValue(*reopened.registry, kCurrentVersion, "Old", {}), kReadFailureText);
  EXPECT_EQ(ReadRegistryValue(*reopened.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", "Filled", {}), "f");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RegFileWriteBackTest,
    testing::Values(RegFileKind{"Regedit4", "REGEDIT4", FileEncoding::Ansi},
                    RegFileKind{"Regedit5Utf8", "Windows Registry Editor Version 5.00", FileEncoding::Utf8},
                    RegFileKind{"Regedit5Utf8WithBom", "Windows Registry Editor Version 5.00",
                                FileEncoding::Utf8WithBom},
                    RegFileKind{"Regedit5Utf16", "Windows Registry Editor Version 5.00", FileEncoding::Utf16LeWithBom}),
    [](const auto& test) { return std::string(test.param.label); });

// A key's values are let go once it is closed and read again from the text
// when asked for: keys read before a write hold their lines, which are
// written back as they stand, and read the same after it.
TEST(TextRegistryWriteBackTest, KeysReadBeforeAWriteAreWrittenBackAsTheyStand) {
  test::TempDir dir;
  const auto file = dir / "machine.reg";
  const std::string header = "Windows Registry Editor Version 5.00\r\n";
  test::WriteFileBytes(file, header + std::string(kOriginalBody));
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;
  const std::string deep = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Deep";
  const std::string x = ReadRegistryValue(*source.registry, deep, "x", {});
  const std::string owner = ReadRegistryValue(*source.registry, kCurrentVersion, "RegisteredOwner", {});
  ASSERT_EQ(owner, "Ada");

  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Other", "Filled", "f", 0, {}));
  EXPECT_EQ(test::ReadFileBytes(file), header + std::string(kOriginalBody) +
                                           "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"Filled\"=\"f\"\r\n");
  EXPECT_EQ(ReadRegistryValue(*source.registry, deep, "x", {}), x);
  EXPECT_EQ(ReadRegistryValue(*source.registry, kCurrentVersion, "RegisteredOwner", {}), owner);
}

TEST(TextRegistryWriteBackTest, TheCopyOfTheOriginalIsMadeOnceAndKept) {
  test::TempDir dir;
  const auto file = dir / "machine.reg";
  const std::string original = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"0\"\n";
  test::WriteFileBytes(file, original);
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;

  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\A", "v", "1", 0, {}));
  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\A", "v", "2", 0, {}));
  EXPECT_EQ(test::ReadFileBytes(file), "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"2\"\n");
  EXPECT_EQ(test::ReadFileBytes(files::OriginalCopyPath(file)), original);
}

TEST(TextRegistryWriteBackTest, AReadOnlyFileRefusesWritingAndStaysAsItWas) {
  test::TempDir dir;
  const auto file = dir / "machine.reg";
  const std::string original = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\"v\"=\"0\"\r\n";
  test::WriteFileBytes(file, original);
  const test::ReadOnlyPath readOnly(file);
  if (!readOnly.Holds()) GTEST_SKIP() << "this user can write any file, so no file here is read-only";
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;

  HKey key = 0;
  EXPECT_EQ(source.registry->RegOpenKeyExA(kHkeyLocalMachine, "A", 0, kKeyWrite, &key), kErrorAccessDenied);
  EXPECT_FALSE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\A", "v", "1", 0, {}));
  EXPECT_EQ(ReadRegistryValue(*source.registry, "HKEY_LOCAL_MACHINE\\A", "v", {}), "0");
  EXPECT_EQ(test::ReadFileBytes(file), original);
  EXPECT_FALSE(std::filesystem::exists(files::OriginalCopyPath(file)));
}

TEST(TextRegistryWriteBackTest, AFileChangedSinceLoadingIsNotOverwritten) {
  test::TempDir dir;
  const auto file = dir / "machine.reg";
  test::WriteFileBytes(file, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"0\"\n");
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;
  const std::string changedMeanwhile = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"changed elsewhere\"\n";
  test::WriteFileBytes(file, changedMeanwhile);

  HKey key = 0;
  ASSERT_EQ(source.registry->RegOpenKeyExA(kHkeyLocalMachine, "A", 0, kKeyWrite, &key), kErrorSuccess);
  const std::uint8_t data[] = {'1', 0};
  EXPECT_EQ(source.registry->RegSetValueExA(key, "v", kRegSz, data, sizeof data), kErrorSuccess);
  EXPECT_EQ(source.registry->RegCloseKey(key), kErrorWriteFault);
  EXPECT_EQ(ReadRegistryValue(*source.registry, "HKEY_LOCAL_MACHINE\\A", "v", {}), "0");
  EXPECT_EQ(test::ReadFileBytes(file), changedMeanwhile);
}

class WineFileWriteBackTest : public testing::Test {
 protected:
  void SetUp() override {
    MIRABEX_SKIP_WITHOUT_FIXTURES();
    system_ = test::CopyFixture("wine/system.reg.xz", prefix_.Path());
    user_ = test::CopyFixture("wine/user.reg.xz", prefix_.Path());
    original_ = test::ReadFileBytes(system_);
  }

  // The original with `from` replaced by `to` at its first place after `after`.
  std::string OriginalWith(std::string_view after, std::string_view from, std::string_view to) const {
    std::string expected = original_;
    const std::size_t at = expected.find(from, expected.find(after));
    EXPECT_NE(at, std::string::npos);
    return expected.replace(at, from.size(), to);
  }

  test::TempDir prefix_;
  std::filesystem::path system_;
  std::filesystem::path user_;
  std::string original_;
};

TEST_F(WineFileWriteBackTest, ChangesOnlyTheWrittenValueOfTheViewWritten) {
  OpenedSource source = OpenRegistrySource({prefix_.Path().string()});
  ASSERT_TRUE(source.registry) << source.error;
  const std::string userBefore = test::ReadFileBytes(user_);

  EXPECT_TRUE(
      WriteRegistryString(*source.registry, kCurrentVersion, "RegisteredOwner", "Ada \xC6", kKeyWow64_64Key, {}));
  EXPECT_EQ(test::ReadFileBytes(system_),
            OriginalWith("\n[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] ", "\"RegisteredOwner\"=\"\"\n",
                         "\"RegisteredOwner\"=\"Ada \\xc6\"\n"));
  EXPECT_EQ(test::ReadFileBytes(user_), userBefore);
  EXPECT_FALSE(std::filesystem::exists(files::OriginalCopyPath(user_)));

  EXPECT_TRUE(WriteRegistryString(*source.registry, kCurrentVersion, "RegisteredOwner", "Bea", 0, {}));
  const OpenedSource reopened = OpenRegistrySource({prefix_.Path().string()});
  ASSERT_TRUE(reopened.registry) << reopened.error;
  EXPECT_EQ(ReadRegistryValue(*reopened.registry, kCurrentVersion, "RegisteredOwner", {}), "Ada \xC6");
  EXPECT_EQ(test::QueryString(*reopened.registry, kHkeyLocalMachine, kCurrentVersion.substr(19), "RegisteredOwner"),
            "Bea");
}

TEST_F(WineFileWriteBackTest, AKeyFilledForTheFirstTimeGetsAKeyLineAtTheEnd) {
  OpenedSource source = OpenRegistrySource({system_.string()});
  ASSERT_TRUE(source.registry) << source.error;
  ASSERT_EQ(original_.find("\n[Software] "), std::string::npos);

  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\Software", "Note", "x", kKeyWow64_64Key, {}));
  const std::string written = test::ReadFileBytes(system_);
  ASSERT_TRUE(written.starts_with(original_));
  EXPECT_TRUE(std::regex_match(written.substr(original_.size()),
                               std::regex("\n\\[Software\\] [0-9]+\n#time=[0-9a-f]+\n\"Note\"=\"x\"\n")))
      << written.substr(original_.size());

  // From then on the key has that section: later writes change it in place.
  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\Software", "Note", "y", kKeyWow64_64Key, {}));
  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\Software", "More", "z", kKeyWow64_64Key, {}));
  const std::string rewritten = test::ReadFileBytes(system_);
  ASSERT_TRUE(rewritten.starts_with(original_));
  EXPECT_TRUE(
      std::regex_match(rewritten.substr(original_.size()),
                       std::regex("\n\\[Software\\] [0-9]+\n#time=[0-9a-f]+\n\"Note\"=\"y\"\n\"More\"=\"z\"\n")))
      << rewritten.substr(original_.size());
}

// Every value of Wine's own files and of the sample, written afresh, comes
// out exactly as the file holds it.
TEST(TextRegistryWriteBackTest, FreshlyWrittenValuesAreLaidOutAsTheFormatsOwnToolsWriteThem) {
  MIRABEX_SKIP_WITHOUT_FIXTURES();
  test::TempDir dir;
  const struct {
    std::string source;
    TextRegistryFormat format;
    std::string_view newline;
  } sources[] = {
      {test::CopyFixture("wine/system.reg.xz", dir.Path()).string(), TextRegistryFormat::Wine, "\n"},
      {test::CopyFixture("wine/user.reg.xz", dir.Path()).string(), TextRegistryFormat::Wine, "\n"},
      {"demo", TextRegistryFormat::Regedit4, "\r\n"},
  };
  for (const auto& [name, format, newline] : sources) {
    const OpenedSource source = OpenRegistrySource({name});
    ASSERT_TRUE(source.registry) << source.error;
    std::size_t compared = 0;
    std::function<void(const KeyNode&)> compareKey = [&](const KeyNode& node) {
      for (const RegistryValue& value : node.Values()) {
        RegistryValue fresh = value;
        fresh.sourceText = {};
        EXPECT_EQ(FormatValueLine(fresh, format, newline), value.sourceText) << name << ": " << node.Path();
        ++compared;
      }
      for (const auto& child : node.Children()) compareKey(*child);
    };
    for (HKey root : {kHkeyLocalMachine, kHkeyCurrentUser}) compareKey(test::Loaded(source).Root(root));
    EXPECT_GT(compared, 10u) << name;
  }
}

// A file as regedit reads it: a key's sections merge, a value set twice
// keeps the later data, and a line may end in a CR alone. Written back, a
// value changes where it stands, a value set twice changes where it was set
// last, a new one joins the key's last section, and the rest stays as it was.
TEST(TextRegistryWriteBackTest, AKeyInSeveralSectionsAndCrLineEndsAreReadAndWrittenAsRegeditReadsThem) {
  constexpr std::string_view kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\K";
  const std::string original =
      "REGEDIT4\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n"
      "\"Owner\"=\"Ada\"\n"
      "\"Twice\"=\"first\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
      "\"x\"=\"1\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n"
      "\"Twice\"=\"second\"\n"
      "\"Org\"=\"Works\"\r\n"  // a stray CR after the value
      "\"Gone\"=\"g\"\n"
      "\"Gone\"=\"G\"\n"
      "\n";
  const std::string written =
      "REGEDIT4\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n"
      "\"Owner\"=\"Zo\xEB\"\n"
      "\"Twice\"=\"first\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n"
      "\"x\"=\"1\"\n"
      "\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\n"
      "\"Twice\"=\"third\"\n"
      "\"Org\"=\"Works\"\r\n"
      "\"New\"=\"n\"\n"
      "\n";
  for (const std::string_view newline : {"\r\n", "\r"}) {
    SCOPED_TRACE(newline.size() == 2 ? "CR LF" : "CR");
    const auto withNewline = [&](const std::string& text) {
      std::string lines;
      for (const char c : text) c == '\n' ? lines += newline : lines += c;
      return lines;
    };
    test::TempDir dir;
    const auto file = dir / "merged.reg";
    test::WriteFileBytes(file, withNewline(original));
    OpenedSource source = OpenRegistrySource({file.string()});
    ASSERT_TRUE(source.registry) << source.error;
    EXPECT_EQ(test::DumpRegistry(*source.registry, kHkeyLocalMachine, "SOFTWARE\\K"),
              (std::vector<std::string>{"SOFTWARE\\K", "SOFTWARE\\K|Owner|1|41646100",
                                        "SOFTWARE\\K|Twice|1|7365636f6e6400",  // "second"
                                        "SOFTWARE\\K|Org|1|576f726b7300", "SOFTWARE\\K|Gone|1|4700"}));

    EXPECT_TRUE(WriteRegistryString(*source.registry, kKey, "Owner", "Zo\xEB", 0, {}));
    EXPECT_TRUE(WriteRegistryString(*source.registry, kKey, "Twice", "third", 0, {}));
    EXPECT_TRUE(WriteRegistryString(*source.registry, kKey, "New", "n", 0, {}));
    EXPECT_TRUE(DeleteRegistryValue(*source.registry, std::string(kKey) + "\\Gone", {}));
    EXPECT_EQ(test::ReadFileBytes(file), withNewline(written));
  }
}

// The default value, whose name is empty, is written like any other in a key
// of several sections: once, where the key's other values would go, or where
// the item that holds it stands.
TEST(TextRegistryWriteBackTest, TheDefaultValueOfAKeyInSeveralSectionsIsWrittenOnce) {
  constexpr std::string_view kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\K";
  const struct {
    const char* label;
    std::string original;
    std::string written;
  } cases[] = {
      {"new", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n\"a\"=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n\"b\"=\"2\"\r\n\r\n",
       "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n\"a\"=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n\"b\"=\"2\"\r\n@=\"d\"\r\n\r\n"},
      {"set again", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n@=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n@=\"2\"\r\n\r\n",
       "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n@=\"1\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n@=\"d\"\r\n\r\n"},
  };
  for (const auto& shape : cases) {
    SCOPED_TRACE(shape.label);
    test::TempDir dir;
    const auto file = dir / "default.reg";
    test::WriteFileBytes(file, shape.original);
    OpenedSource source = OpenRegistrySource({file.string()});
    ASSERT_TRUE(source.registry) << source.error;
    EXPECT_TRUE(WriteRegistryString(*source.registry, kKey, "", "d", 0, {}));
    EXPECT_EQ(test::ReadFileBytes(file), shape.written);
  }
}

// The last line of a file may end in a CR alone, a key line too.
TEST(TextRegistryWriteBackTest, AKeyLineThatEndsTheFileInACarriageReturnIsAKeyLikeAnother) {
  test::TempDir dir;
  const auto file = dir / "cr.reg";
  test::WriteFileBytes(file, "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r");
  OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;
  EXPECT_EQ(test::DumpRegistry(*source.registry, kHkeyLocalMachine, "SOFTWARE"),
            (std::vector<std::string>{"SOFTWARE", "SOFTWARE\\K"}));
  EXPECT_TRUE(WriteRegistryString(*source.registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\K", "New", "n", 0, {}));
  EXPECT_EQ(test::ReadFileBytes(file), "REGEDIT4\r\r[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\"New\"=\"n\"\r");
}

// The index that finds a repeated name among a key's many values.
TEST(TextRegistryWriteBackTest, AValueSetAgainAmongManyKeepsItsPlaceAndTheLaterData) {
  std::string text = "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n";
  for (int i = 0; i < 40; ++i) text += "\"v" + std::to_string(i) + "\"=\"x\"\r\n";
  text += "\"V0\"=\"y\"\r\n";
  test::TempDir dir;
  const auto file = dir / "many.reg";
  test::WriteFileBytes(file, text);
  const OpenedSource source = OpenRegistrySource({file.string()});
  ASSERT_TRUE(source.registry) << source.error;
  const std::vector<std::string> dump = test::DumpRegistry(*source.registry, kHkeyLocalMachine, "SOFTWARE\\K");
  ASSERT_EQ(dump.size(), 41u);
  EXPECT_EQ(dump[1], "SOFTWARE\\K|V0|1|7900");  // "y"
}

}  // namespace
}  // namespace mirabex
