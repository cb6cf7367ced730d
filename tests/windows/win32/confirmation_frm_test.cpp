#include "ui/win32/keychange/confirmation_frm.h"

#include <gtest/gtest.h>

#include "presenters/keychange/confirmation_frm_design.h"
#include "tests/windows/win32/win32_test_support.h"

namespace mirabex::test {
namespace {

namespace confirmation_frm = presenters::confirmation_frm;

class Win32ConfirmationFrm : public ::testing::Test {
 protected:
  // Answers the next question or message with a press of `button`, after
  // checking which answer buttons it shows.
  static void AnswerWith(std::string_view button, bool question) {
    OnNextModal(confirmation_frm::kDesign.name, [button, question](ui::win32::Win32Window& dialog) {
      EXPECT_EQ(IsShown(Find(dialog, confirmation_frm::kQuestionOk)), question);
      EXPECT_EQ(IsShown(Find(dialog, confirmation_frm::kCancel)), question);
      EXPECT_EQ(IsShown(Find(dialog, confirmation_frm::kMessageOk)), !question);
      Click(Find(dialog, button));
    });
  }

  presenters::ResultDialogAnswer answer_;
  presenters::ConfirmationFrmDialog dialog_ = ui::win32::Win32ResultDialog(answer_);
};

TEST_F(Win32ConfirmationFrm, ShowsTheMessageWithItsLineBreaksUntilOk) {
  OnNextModal(confirmation_frm::kDesign.name, [](ui::win32::Win32Window& dialog) {
    EXPECT_EQ(TextOf(Find(dialog, confirmation_frm::kMessage)), "The key was changed.\r\nRestart now.");
    EXPECT_EQ(TextOf(Find(dialog, confirmation_frm::kTitle)), "Message!");
    Click(Find(dialog, confirmation_frm::kMessageOk));
  });
  dialog_.ShowMessage("The key was changed.\r\nRestart now.");
  EXPECT_EQ(ShownWindow(confirmation_frm::kDesign.name), nullptr);
  EXPECT_FALSE(answer_.ConfirmationOk);
}

TEST_F(Win32ConfirmationFrm, AnswersAQuestionWithOkOrCancel) {
  AnswerWith(confirmation_frm::kQuestionOk, true);
  EXPECT_TRUE(dialog_.AskQuestion("Remove the key?"));
  EXPECT_TRUE(answer_.ConfirmationOk);
  AnswerWith(confirmation_frm::kCancel, true);
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
  EXPECT_FALSE(answer_.ConfirmationOk);
}

TEST_F(Win32ConfirmationFrm, EscapeCancelsAndEnterAloneDoesNotAnswer) {
  OnNextModal(confirmation_frm::kDesign.name, [](ui::win32::Win32Window& dialog) {
    PostMessageA(Find(dialog, confirmation_frm::kQuestionOk), WM_KEYDOWN, VK_RETURN, 0);
    // Once the key has been handled, the question still waits: Escape.
    OnNextModal(confirmation_frm::kDesign.name, [](ui::win32::Win32Window& stillShown) {
      PostMessageA(Find(stillShown, confirmation_frm::kQuestionOk), WM_KEYDOWN, VK_ESCAPE, 0);
    });
  });
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
  EXPECT_FALSE(answer_.ConfirmationOk);
}

TEST_F(Win32ConfirmationFrm, AQuestionOpensOnCancelSoThatSpaceSaysNo) {
  answer_.ConfirmationOk = true;
  OnNextModal(confirmation_frm::kDesign.name, [](ui::win32::Win32Window& dialog) {
    EXPECT_EQ(GetFocus(), Find(dialog, confirmation_frm::kCancel));
    PressKey(GetFocus(), VK_SPACE);
  });
  EXPECT_FALSE(dialog_.AskQuestion("Remove the key?"));
}

}  // namespace
}  // namespace mirabex::test
