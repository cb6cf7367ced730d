#include "core/key_reports.h"

#include <functional>
#include <gtest/gtest.h>

namespace mirabex::reports {
namespace {

struct ReportCase {
  const char* name;
  std::function<std::string()> build;
  std::string expected;
};

const std::string kKey = "BCDFG-HJKMP-QRTVW-XY234-6789B";

class ReportTextTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTextTest, IsExactlyTheSpecifiedBytes) { EXPECT_EQ(GetParam().build(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReportTextTest,
    ::testing::Values(
        ReportCase{"WindowsKeyFile", [] { return WindowsKeyFile(kKey, "Microsoft Windows XP"); },
                   kKey + "\r\n\r\nMicrosoft Windows XP\r\n\r\nCopied using Mirabex!"},
        ReportCase{"WindowsKeyFileEmptyVersion", [] { return WindowsKeyFile(kKey, ""); },
                   kKey + "\r\n\r\n\r\n\r\nCopied using Mirabex!"},
        ReportCase{"WindowsKeyFileEmptyKey", [] { return WindowsKeyFile("", "XP"); },
                   "\r\n\r\nXP\r\n\r\nCopied using Mirabex!"},
        ReportCase{"WindowsKeyFileKeepsOddValues",
                   [] { return WindowsKeyFile("Could not Read Product Key", "  x\r\ny "); },
                   "Could not Read Product Key\r\n\r\n  x\r\ny \r\n\r\nCopied using Mirabex!"},
        ReportCase{"OfficeKeyFileNameFirst", [] { return OfficeKeyFile("Microsoft Office Professional", kKey); },
                   "Microsoft Office Professional\r\n\r\n" + kKey + "\r\n\r\nCopied using Mirabex!"},
        ReportCase{"OfficeKeyFileEmpty", [] { return OfficeKeyFile("", ""); }, "\r\n\r\n\r\n\r\nCopied using Mirabex!"},
        ReportCase{"CopiedKeyIsTheKeyAlone", [] { return CopiedKey(" " + kKey + " "); }, " " + kKey + " "},
        ReportCase{"WindowsEncryptionReport", [] { return WindowsEncryptionReport(kKey, "Windows 7"); },
                   kKey + "\r\nWindows 7\r\nEncrypted Using Mirabex"},
        ReportCase{"WindowsEncryptionReportEmpty", [] { return WindowsEncryptionReport("", ""); },
                   "\r\n\r\nEncrypted Using Mirabex"},
        ReportCase{"Windows98EncryptionReport",
                   [] { return Windows98EncryptionReport("Windows 98", "HOMEPC", "12345-OEM-0012345-12345"); },
                   "Windows Version: Windows 98\r\nComputer Name: HOMEPC\r\n"
                   "KeyCode Used For Installtion: 12345-OEM-0012345-12345"},
        ReportCase{"Windows98EncryptionReportEmpty", [] { return Windows98EncryptionReport("", "", ""); },
                   "Windows Version: \r\nComputer Name: \r\nKeyCode Used For Installtion: "},
        ReportCase{"OfficeEncryptionReport", [] { return OfficeEncryptionReport("Office 2003", kKey); },
                   "Office 2003\r\n" + kKey + "\r\n\r\nCopied using Mirabex!"},
        ReportCase{"OfficeEncryptionReportHighBytes", [] { return OfficeEncryptionReport("Caf\xE9 \x80", ""); },
                   "Caf\xE9 \x80\r\n\r\n\r\nCopied using Mirabex!"}),
    [](const ::testing::TestParamInfo<ReportCase>& testCase) { return std::string(testCase.param.name); });

TEST(PrintedLines, AreTheSixItemsInOrder) {
  const auto lines = PrintedLines(kKey, "");
  EXPECT_EQ(lines[0], kKey);
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], " Mirabex");
  EXPECT_TRUE(lines[4].starts_with(" By: ") && lines[4].size() > 5) << lines[4];
  EXPECT_TRUE(lines[5].starts_with(" E-mail: ") && lines[5].find('@') != std::string::npos) << lines[5];
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace mirabex::reports
