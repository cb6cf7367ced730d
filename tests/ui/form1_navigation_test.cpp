#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/settings.h"
#include "platform/qt/open_web_address.h"
#include "tests/support/fake_desktop.h"
#include "tests/ui/ui_test_support.h"
#include "ui/main/form1.h"

namespace mirabex::test {
namespace {

using registry::Panel;

void ExpectOnlyVisible(const ui::Form1& form, Panel shown) {
  for (Panel panel : {Panel::About, Panel::Windows, Panel::Windows98, Panel::Encryption}) {
    EXPECT_EQ(!form.PanelFrame(panel)->isHidden(), panel == shown) << static_cast<int>(panel);
  }
}

// Records the pages opened in place of the browser.
class BrowserRecorder {
 public:
  explicit BrowserRecorder(bool opens = true) {
    platform::SetWebAddressOpener({[this, opens](const std::string& url) {
                                     opened.push_back(url);
                                     return opens;
                                   },
                                   [this] { ++beeps; }});
  }
  ~BrowserRecorder() {
    platform::SetWebAddressOpener({[](const std::string&) { return false; }, [] {}});
  }
  BrowserRecorder(const BrowserRecorder&) = delete;
  BrowserRecorder& operator=(const BrowserRecorder&) = delete;

  std::vector<std::string> opened;
  int beeps = 0;
};

class Form1Navigation : public UiTest {};

TEST_F(Form1Navigation, EachButtonShowsItsPanelAlone) {
  const auto registry = Windows98Registry();  // where every panel button is enabled
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  const struct {
    const char* button;
    Panel shown;
  } steps[] = {
      {"Command29", Panel::About},  {"Command1", Panel::Windows}, {"Command24", Panel::Windows98},
      {"Command1", Panel::Windows}, {"Command29", Panel::About},  {"Command24", Panel::Windows98},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.button);
    QTest::mouseClick(&Find<QPushButton>(form, step.button), Qt::LeftButton);
    ExpectOnlyVisible(form, step.shown);
  }
}

TEST_F(Form1Navigation, SwitchingKeepsTheBoxes) {
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  Find<QLineEdit>(form, "Text3").setText("Edited Owner");
  QTest::mouseClick(&Find<QPushButton>(form, "Command29"), Qt::LeftButton);
  QTest::mouseClick(&Find<QPushButton>(form, "Command1"), Qt::LeftButton);
  ExpectOnlyVisible(form, Panel::Windows);
  EXPECT_EQ(Find<QLineEdit>(form, "Text1").text(), "Microsoft Windows XP");
  EXPECT_EQ(Find<QLineEdit>(form, "Text2").text(), kXpKey);
  EXPECT_EQ(Find<QLineEdit>(form, "Text3").text(), "Edited Owner");
}

TEST_F(Form1Navigation, DisabledButtonsDoNotReact) {
  BrowserRecorder browser;
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  for (const char* name : {"Command24", "Command13"}) {
    QPushButton& button = Find<QPushButton>(form, name);
    EXPECT_FALSE(button.isEnabled()) << name;
    QTest::mouseClick(&button, Qt::LeftButton);
    ExpectOnlyVisible(form, Panel::Windows);
  }
  EXPECT_TRUE(browser.opened.empty());
  // "Help/ Support" stays disabled on Windows 98/ME too.
  const auto windows98 = Windows98Registry();
  const ui::Form1 form98(*windows98, "", desktop.Services());
  EXPECT_FALSE(Find<QPushButton>(form98, "Command13").isEnabled());
}

TEST_F(Form1Navigation, LinksOpenTheirAddresses) {
  BrowserRecorder browser;
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  QTest::mouseClick(&Find<QPushButton>(form, "Command35"), Qt::LeftButton);
  QTest::mouseClick(&Find<QPushButton>(form, "Command34"), Qt::LeftButton);
  QTest::mouseClick(&Find<QPushButton>(form, "Command33"), Qt::LeftButton);
  QTest::mouseClick(&Find<QWidget>(form, "Label10"), Qt::LeftButton);
  QTest::mouseClick(&Find<QWidget>(form, "Label10"), Qt::RightButton);

  const auto url = [](std::string_view address) { return "http://" + std::string(address); };
  EXPECT_EQ(browser.opened,
            (std::vector<std::string>{url(settings::kSupportForumAddress), url(settings::kHomePageAddress),
                                      url(settings::kDonationAddress), url(settings::kSupportForumAddress)}));
  EXPECT_EQ(browser.beeps, 0);
  EXPECT_EQ(AnsiText(Find<QPushButton>(form, "Command34").text()), settings::kHomePageDomain);
  ExpectOnlyVisible(form, Panel::Windows);
}

TEST_F(Form1Navigation, APageThatCannotBeOpenedBeeps) {
  BrowserRecorder browser(false);
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  QTest::mouseClick(&Find<QPushButton>(form, "Command33"), Qt::LeftButton);
  EXPECT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.beeps, 1);
}

TEST_F(Form1Navigation, ExitClosesTheWindow) {
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  form.show();
  QTest::mouseClick(&Find<QPushButton>(form, "Command36"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Navigation, AltXClosesTheWindow) {
  const auto registry = WindowsXpRegistry();
  test::FakeDesktop desktop;
  ui::Form1 form(*registry, "", desktop.Services());
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(form.windowHandle(), Qt::Key_X, Qt::AltModifier);
  // An access key presses its button visibly, a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.isVisible(); }, 2000));
}

}  // namespace
}  // namespace mirabex::test
