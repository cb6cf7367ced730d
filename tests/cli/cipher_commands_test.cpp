#include <gtest/gtest.h>

#include "core/text_cipher.h"
#include "platform/text_file.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_dir.h"

namespace mirabex {
namespace {

using test::ReadFileBytes;
using test::RunMirabexCli;
using test::TempDir;
using test::WriteFileBytes;

const std::string kReport = "BCDFG-HJKMP-QRTVW-XY234-6789B\r\nMicrosoft Windows XP\r\nEncrypted Using Mirabex";

TEST(CipherCommands, EncipherAndDecipherBetweenStandardStreams) {
  const test::CliRun encrypted = RunMirabexCli({"encrypt", "--key", "Secret"}, kReport);
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;
  EXPECT_EQ(encrypted.out, EncryptText(kReport, "Secret"));
  const test::CliRun decrypted = RunMirabexCli({"decrypt", "--key", "Secret", "-", "-"}, encrypted.out);
  EXPECT_EQ(decrypted.status, 0) << decrypted.err;
  EXPECT_EQ(decrypted.out, kReport);
}

TEST(CipherCommands, ReadAndWriteFilesAsAnsiBytes) {
  TempDir dir;
  std::string everyByte;
  for (int code = 0; code < 256; ++code) everyByte += static_cast<char>(code);
  WriteFileBytes(dir / "plain.txt", everyByte);
  WriteFileBytes(dir / "Encrypted.qmx", "old");
  // The key arrives as UTF-8 and is used as the window uses it, in ANSI.
  const test::CliRun encrypted = RunMirabexCli(
      {"encrypt", "--key", "Schl\xC3\xBCssel", (dir / "plain.txt").string(), (dir / "Encrypted.qmx").string()});
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;
  EXPECT_EQ(encrypted.out, "");
  EXPECT_EQ(ReadFileBytes(dir / "Encrypted.qmx"), EncryptText(everyByte, "Schl\xFCssel"));
  RunMirabexCli({"decrypt", "--key", "k", (dir / "plain.txt").string(), (dir / "decrypted.txt").string()});
  EXPECT_EQ(std::filesystem::status(dir / "decrypted.txt").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  WriteFileBytes(dir / "key.txt", "Schl\xC3\xBCssel\r\n");
  const test::CliRun decrypted =
      RunMirabexCli({"decrypt", "--key-file", (dir / "key.txt").string(), (dir / "Encrypted.qmx").string()});
  EXPECT_EQ(decrypted.status, 0) << decrypted.err;
  EXPECT_EQ(decrypted.out, everyByte);
}

TEST(CipherCommands, AnEmptyKeyIsAKey) {
  const test::CliRun encrypted = RunMirabexCli({"encrypt", "--key", ""}, kReport);
  ASSERT_EQ(encrypted.status, 0) << encrypted.err;
  EXPECT_EQ(encrypted.out, EncryptText(kReport, ""));
}

TEST(CipherCommands, BadInputIsAClearFailure) {
  TempDir dir;
  WriteFileBytes(dir / "huge", std::string(platform::kMaxTextFileBytes + 1, 'x'));
  WriteFileBytes(dir / "in.txt", "text");
  const std::vector<std::pair<std::vector<std::string>, std::string>> failures = {
      {{"decrypt", "--key", "k", (dir / "missing.qmx").string()}, "no such file"},
      {{"decrypt", "--key", "k", dir.Path().string()}, "not a regular file"},
      {{"decrypt", "--key", "k", (dir / "huge").string()}, "too large"},
      {{"decrypt", "--key-file", (dir / "missing").string()}, "no such file"},
      {{"encrypt", "--key", "k", (dir / "in.txt").string(), (dir / "no" / "out.qmx").string()}, "out.qmx"},
  };
  for (const auto& [arguments, reason] : failures) {
    const test::CliRun run = RunMirabexCli(arguments);
    EXPECT_EQ(run.status, 1) << arguments.back();
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const test::CliRun tooMuch =
      RunMirabexCli({"encrypt", "--key", "k"}, std::string(platform::kMaxTextFileBytes + 1, 'x'));
  EXPECT_EQ(tooMuch.status, 1);
  EXPECT_NE(tooMuch.err.find("standard input: too large"), std::string::npos) << tooMuch.err;
}

TEST(CipherCommands, TheKeyMustBeGivenOnce) {
  EXPECT_EQ(RunMirabexCli({"encrypt"}, kReport).status, 2);
  EXPECT_EQ(RunMirabexCli({"encrypt", "--key", "a", "--key-file", "b"}, kReport).status, 2);
}

}  // namespace
}  // namespace mirabex
