#include "ui/qt/main/exact_text_edit.h"

#include <QTest>
#include <gtest/gtest.h>

#include "tests/ui/ui_test_application.h"

namespace mirabex::ui {
namespace {

using namespace std::string_literals;

std::string AllByteValues() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

class ExactTextEditTest : public test::UiTest {
 protected:
  ExactTextEdit edit;
};

TEST_F(ExactTextEditTest, GivesBackEveryByteItWasGiven) {
  const std::vector<std::string> texts = {
      AllByteValues(), "\r\n"s, "\r\r\n\n\r"s, "\0\0"s, "key\r\nversion\r\n\xA0nbsp\xA0", ""s,
  };
  for (const std::string& text : texts) {
    edit.SetAnsiText(text);
    EXPECT_EQ(edit.AnsiText(), text);
  }
}

TEST_F(ExactTextEditTest, ShowsLineBreaksAsLinesAndOtherControlCodesAsSymbols) {
  edit.SetAnsiText("KEY\r\nXP\0\r\x01\n\x7F\x81\x9D\tend"s);
  EXPECT_EQ(edit.document()->blockCount(), 2);
  const QString shown = edit.toPlainText();
  EXPECT_EQ(shown, QString::fromUtf8("KEY\nXP\u2400\u240D\u2401\u240A\u2421\u2460\u2464\u2409end"));
}

TEST_F(ExactTextEditTest, TypedLineBreaksBecomeCrLfAndForeignCharactersStay) {
  edit.show();
  QTest::keyClicks(&edit, "ab");
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClicks(&edit, "c");
  edit.insertPlainText(QString::fromUtf8("\u4E2D"));  // as an input method or a paste puts it
  EXPECT_EQ(edit.Utf8Text(), "ab\r\nc\xE4\xB8\xAD");
  EXPECT_EQ(edit.AnsiText(), "ab\r\nc?");
}

}  // namespace
}  // namespace mirabex::ui
