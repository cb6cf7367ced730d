// Every text the Qt windows show fits its control whole on this machine's
// fonts: each caption, the widest key at rest and lit up, every message of
// the result dialog. Measured on the shown windows, by Qt's own layout of
// them: where a line edit's end is, what a label needs, whether the message
// box has anything to scroll.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "core/ansi_text.h"
#include "platform/qt/qt_text.h"
#include "presenters/design/control_design.h"
#include "presenters/keychange/confirmation_frm_design.h"
#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/main/form1_design.h"
#include "presenters/office/form3_design.h"
#include "tests/support/program_messages.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt/keychange/confirmation_frm.h"
#include "ui/qt/keychange/frmchangekey.h"
#include "ui/qt/main/form1.h"
#include "ui/qt/office/form3.h"

namespace mirabex::test {
namespace {

namespace confirmation_frm = presenters::confirmation_frm;
namespace form1 = presenters::form1;

constexpr const char* kWidestKey = "WWWWW-WWWWW-WWWWW-WWWWW-WWWWW";

// Whether a line edit shows its text from its start to its end at once.
bool ShowsWhole(QLineEdit& box) {
  // With the caret at the end, a text wider than the box scrolls its start
  // out of view.
  box.end(false);
  const bool whole = box.cursorPositionAt(QPoint(4, box.height() / 2)) == 0;
  box.home(false);
  return whole;
}

// What Qt lays out for the control's text, against its box.
std::string Misfit(QWidget& control) {
  if (auto* box = qobject_cast<QLineEdit*>(&control)) return ShowsWhole(*box) ? "" : "cut";
  if (auto* area = qobject_cast<QTextEdit*>(&control)) {
    return area->verticalScrollBar()->maximum() == 0 ? "" : "scrolls";
  }
  if (auto* label = qobject_cast<QLabel*>(&control)) {
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height() ? "" : "too high";
    return label->sizeHint().width() <= label->width() ? "" : "too wide";
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    const QString shown = QString(button->text()).remove('&');
    return QFontMetrics(button->font()).horizontalAdvance(shown) + 6 <= button->width() ? "" : "too wide";
  }
  if (auto* frame = qobject_cast<QGroupBox*>(&control)) {
    return QFontMetrics(frame->font()).horizontalAdvance(frame->title()) + 16 <= frame->width() ? "" : "too wide";
  }
  return "";
}

// Shows the window and checks every control of its design that shows a text.
void ExpectEveryTextFits(presenters::WindowView& view, QWidget& window, const presenters::WindowDesign& design) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const presenters::ControlDesign& control : design.controls) {
    auto* widget = window.findChild<QWidget*>(platform::FromUtf8(control.name));
    if (!widget || view.Text(control.name).empty()) continue;
    EXPECT_EQ(Misfit(*widget), "") << control.name << ": \"" << view.Text(control.name) << "\" in "
                                   << widget->font().family().toStdString() << " " << widget->font().pointSizeF();
  }
}

class TextFit : public UiTest {};

TEST_F(TextFit, EveryCaptionAndTheWidestKeyAtRestAndLitUpFitTheMainWindow) {
  ui::Form1 window;
  presenters::FontDesign keyFont = presenters::FontOf(presenters::form1::kDesign, form1::kKeyBox);
  window.SetText(form1::kKeyBox, kWidestKey);
  for (const double points : {keyFont.points, 10.0, 11.0}) {
    SCOPED_TRACE(points);
    keyFont.points = points;
    window.SetFont(form1::kKeyBox, keyFont);
    ExpectEveryTextFits(window, window, presenters::form1::kDesign);
  }
}

TEST_F(TextFit, EveryCaptionAndTheWidestKeyFitTheOfficeAndKeyEntryWindows) {
  QWidget owner;
  ui::Form3 office(owner);
  office.SetText(presenters::form3::kKeyBox, kWidestKey);
  ExpectEveryTextFits(office, office, presenters::form3::kDesign);
  ui::FrmChangeKey entry(owner);
  for (std::string_view box : presenters::frmchangekey::kKeyBoxes) entry.SetText(box, "WWWWW");
  ExpectEveryTextFits(entry, entry, presenters::frmchangekey::kDesign);
}

TEST_F(TextFit, EveryMessageFitsTheResultDialog) {
  const std::vector<std::string> messages = ProgramMessages();
  ASSERT_GT(messages.size(), 10u);
  for (const std::string& message : messages) {
    ui::ConfirmationFrm dialog;
    dialog.SetText(confirmation_frm::kMessage, ansi::ToUtf8(message));
    ExpectEveryTextFits(dialog, dialog, presenters::confirmation_frm::kDesign);
    // At the dialog's own size: a reason that needs a smaller font is too long.
    EXPECT_EQ(Find<QTextEdit>(dialog, confirmation_frm::kMessage).font().pointSizeF(), 9.75) << message;
  }
}

}  // namespace
}  // namespace mirabex::test
