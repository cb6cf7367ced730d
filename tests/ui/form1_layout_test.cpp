#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "presenters/main/form1_design.h"
#include "tests/ui/form1_window.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

class Form1Layout : public UiTest {
 protected:
  std::unique_ptr<registry::LoadedRegistry> registry_ = WindowsXpRegistry();
  Form1Window window_{*registry_};
  ui::Form1& form_ = window_.view;
};

TEST_F(Form1Layout, WindowIsFixedBorderlessAndCaptioned) {
  EXPECT_EQ(form_.size(), QSize(11085 / 15, 6660 / 15));
  EXPECT_EQ(form_.minimumSize(), form_.maximumSize());
  EXPECT_TRUE(form_.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form_.windowTitle(), "Mirabex 1.73 Final");
  EXPECT_EQ(form_.font().family(), "Tahoma");
  EXPECT_DOUBLE_EQ(form_.font().pointSizeF(), 8.25);
}

TEST_F(Form1Layout, ControlsLieWhereTheFormPlacesThem) {
  ExpectPlacedAsSpecified(form_, kForm1Places);
  // The buttons belong to the navigation bar, the value boxes to the inner frame.
  EXPECT_EQ(Find(form_, form1::kExitButton).parentWidget(), &Find(form_, form1::kNavigationBar));
  EXPECT_EQ(Find(form_, form1::kProductIdBox).parentWidget(), &Find(form_, form1::kInnerFrame));
}

TEST_F(Form1Layout, NavigationButtonsHaveTheirCaptionsAndColours) {
  const QColor face = QPushButton().palette().color(QPalette::Button);
  const struct {
    std::string_view name;
    QString caption;
    QColor background;
  } buttons[] = {
      {form1::kWindowsButton, "Windows XP, Vista, 7", face},
      {form1::kWindows98Button, "Windows 98 / ME", face},
      {form1::kOfficeButton, "MS Office", face},
      {form1::kAboutButton, "About", face},
      {form1::kHelpButton, "Help/ Support", face},
      {form1::kForumButton, "Support on Forum", QColor(224, 224, 224)},
      {form1::kHomePageButton, platform::ToQString(settings::kHomePageDomain), QColor(224, 224, 224)},
      {form1::kDonateButton, "Donate", QColor(224, 224, 224)},
      {form1::kExitButton, "E&XIT", Qt::white},
  };
  for (const auto& button : buttons) {
    const QPushButton& control = Find<QPushButton>(form_, button.name);
    EXPECT_EQ(control.text(), button.caption) << button.name;
    EXPECT_EQ(control.palette().color(QPalette::Button), button.background) << button.name;
    EXPECT_EQ(control.font().bold(), button.name == form1::kHelpButton) << button.name;
  }
  EXPECT_EQ(QKeySequence::mnemonic(Find<QPushButton>(form_, form1::kExitButton).text()), QKeySequence("Alt+X"));
}

TEST_F(Form1Layout, LabelsCarryTheirTexts) {
  const struct {
    std::string_view name;
    const char* text;
  } labels[] = {
      {form1::kTitle, " Mirabex 1.73 Final"},
      {form1::kStatusLine,
       "Mirabex 1.73 Final - Supports- Windows XP, Vista, 7, 32bit and 64 bit OS. MS Office XP,2003, 2007, 2010"},
      {form1::kLicenceHeading, "License Agreement!"},
      {form1::kDisclaimerLink, "Disclaimer"},
      {form1::kDisclaimer, ""},
      {form1::kWindows98NoticeLabel,
       "Above is your Windows Information For Windows 98/ME/95, Mirabex Doesnot Provide Key changing Facility For "
       "Windows 98 due to security reasons! "},
      {form1::kVersionLabel, "Windows Version:"},
      {form1::kKeyLabel, "Product Key:"},
      {form1::kServicePackLabel, "Service Pack:"},
      {form1::kOwnerLabel, "Owner:"},
      {form1::kOrganizationLabel, "Organization:"},
      {form1::kProductIdLabel, "Product ID:"},
      {form1::kComputerNameLabel, "Computer Name"},
      {form1::kWindows98VersionLabel, "Windows Version"},
      {form1::kWindows98KeyLabel, "Product Key"},
      {form1::kRegisteredUserLabel, "Registered User"},
      {form1::kRegisteredOrganizationLabel, "Registered Organization"},
  };
  for (const auto& label : labels) EXPECT_EQ(Find<QLabel>(form_, label.name).text(), label.text) << label.name;
  EXPECT_EQ(Find<QLabel>(form_, form1::kTitle).palette().color(QPalette::WindowText), Qt::white);
  EXPECT_EQ(Find<QLabel>(form_, form1::kDisclaimerLink).palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(Find<QLabel>(form_, form1::kDisclaimer).palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(Find<QLabel>(form_, form1::kDisclaimerLink).font().underline());
  EXPECT_TRUE(
      Find<QLabel>(form_, form1::kTrademarkLabel).text().contains("registered trademarks or trademarks of Microsoft"));

  // The labels of each row stand level with their boxes.
  for (const auto& [box, label] :
       {std::pair{form1::kVersionBox, form1::kVersionLabel}, std::pair{form1::kProductIdBox, form1::kProductIdLabel},
        std::pair{form1::kComputerNameBox, form1::kComputerNameLabel},
        std::pair{form1::kRegisteredOrganizationBox, form1::kRegisteredOrganizationLabel}}) {
    const QWidget& control = Find(form_, box);
    EXPECT_EQ(control.mapTo(&form_, QPoint(0, 0)).y(), Find(form_, label).mapTo(&form_, QPoint(0, 0)).y()) << box;
  }
}

TEST_F(Form1Layout, LicenceNamesTheMakerAndItsAddresses) {
  const QString licence = Find<QPlainTextEdit>(form_, form1::kLicenceText).toPlainText();
  for (std::string_view part : {settings::kMakerName, settings::kHomePageAddress, settings::kSupportEmail}) {
    EXPECT_TRUE(licence.contains(platform::ToQString(part))) << part;
  }
  EXPECT_TRUE(Find<QPlainTextEdit>(form_, form1::kLicenceText).isReadOnly());
}

TEST_F(Form1Layout, TheFrameIsDrawnInItsColours) {
  const QImage image = form_.grab().toImage();
  const struct {
    const char* where;
    QPoint at;
    QColor colour;
  } probes[] = {
      {"outline", {1, 200}, QColor(0, 128, 0)},
      {"title strip", {600, 24}, QColor(0, 192, 0)},
      {"title strip outline", {300, 9}, QColor(0, 128, 0)},
      {"body", {156, 200}, QColor(224, 224, 224)},
      {"body outline", {9, 200}, QColor(192, 192, 192)},
      {"navigation bar", {28, 300}, Qt::white},
      {"panel", {164, 60}, Qt::white},
      {"background", {738, 200}, form_.palette().color(QPalette::Disabled, QPalette::WindowText)},
  };
  for (const auto& probe : probes) EXPECT_EQ(image.pixelColor(probe.at), probe.colour) << probe.where;
}

}  // namespace
}  // namespace mirabex::test
