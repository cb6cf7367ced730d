#include <gtest/gtest.h>
#include <string>

#include "platform/win32/win32_desktop.h"

namespace mirabex::test {
namespace {

TEST(Win32Clipboard, KeepsEveryAnsiByteExactly) {
  std::string bytes;
  for (int code = 1; code < 256; ++code) bytes += static_cast<char>(code);
  platform::win32::Win32Clipboard clipboard;
  ASSERT_TRUE(clipboard.SetText(bytes));
  EXPECT_EQ(clipboard.Text(), bytes);
  // Another user of the clipboard reads the same.
  EXPECT_EQ(platform::win32::Win32Clipboard().Text(), bytes);
  ASSERT_TRUE(clipboard.Clear());
  EXPECT_EQ(clipboard.Text(), "");
}

TEST(Win32Printer, SkipsItsLinesWhereThereIsNoPrinter) {
  // Wine's prefix has no printer: nothing is printed and nothing fails.
  platform::win32::Win32Printer printer;
  printer.PrintLine("first");
  printer.PrintLine("second");
}

}  // namespace
}  // namespace mirabex::test
