// The Office key window through its Qt view, opened as the program opens it
// from the main window's "MS Office": its place and look, the hidden search
// button pressed from the keyboard, the product drop-down, and "Encrypt and
// Save" into the main window's encryption panel.

#include "ui/qt/office/form3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/key_reports.h"
#include "platform/qt/qt_event_pump.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "presenters/office/form3_design.h"
#include "presenters/office/form3_presenter.h"
#include "registry/source/registry_source.h"
#include "tests/support/fake_ports.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/registry_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt/drop_down_box.h"
#include "ui/qt/main/form1.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;

using namespace presenters::form3;

constexpr const char* k2003 = "Microsoft Office Professional Edition 2003";
constexpr const char* k2003Key = "CQ9XW-BT4KJ-7PVRG-HM3D8-F6Y2K";
constexpr const char* k2007 = "Microsoft Office Professional Plus 2007";
constexpr const char* k2007Key = "KB6VW-TRJ9C-P3GX8-D7HMQ-2Y4FW";

// Runs `act` on the modal window once it is shown. The window searches
// before it shows, pumping events meanwhile, so the check repeats until it
// is there.
void WhenModalShown(std::function<void(QWidget& modal)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), tries = 0]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && ++tries < 500) return;
    poll->stop();
    poll->deleteLater();
    if (modal) {
      // Keys reach it once the window system has made it active and its
      // focus has arrived; under load the main window may hold it a moment longer.
      EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
      EXPECT_TRUE(QTest::qWaitFor([modal] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == modal;
      }));
      act(*modal);
    } else {
      ADD_FAILURE() << "no modal window is shown";
    }
  });
  poll->start(10);
}

// The main window on the bundled sample registry (Office 2003 and 2007), with
// the real event pump and the Office window the program opens.
class OfficeWindow : public UiTest {
 protected:
  OfficeWindow() {
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // Clicks "MS Office" and runs `act` on the Office window once it shows.
  void OpenOfficeWindow(std::function<void(QWidget& window)> act) {
    bool shown = false;
    WhenModalShown([&, act = std::move(act)](QWidget& window) {
      shown = true;
      act(window);
      if (window.isVisible()) QTest::keyClick(&window, Qt::Key_Escape);
    });
    QTest::mouseClick(&Find<QPushButton>(form_, form1::kOfficeButton), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }

  static std::string Shown(QWidget& window) {
    return Find<ui::DropDownBox>(window, kNameBox).currentText().toStdString() + "|" +
           Find<QLineEdit>(window, kKeyBox).text().toStdString();
  }

  registry::OpenedSource sample_ = registry::OpenRegistrySource({"demo"});
  FakePorts fakes_;
  // The program's pump, with a look at the windows before each yield.
  struct WatchedPump final : platform::EventPump {
    platform::QtEventPump pump;
    std::function<void()> watch;
    void PumpEvents() override {
      if (watch) watch();
      pump.PumpEvents();
    }
  } pump_;
  platform::DesktopPorts ports_{
      fakes_.clipboard, fakes_.printer,    fakes_.folders, fakes_.openDialog,   fakes_.browser, fakes_.resultDialog,
      fakes_.programs,  fakes_.messageBox, pump_,          &fakes_.keyInstaller};
  ui::Form1 form_;
  presenters::Form1Presenter presenter_{
      form_, *sample_.registry, "", ports_, {}, [this] { return std::make_unique<ui::Form3>(form_); }};
};

TEST_F(OfficeWindow, OpensModallyOnTheMainWindowWithTheLastProductAndTheSearchButtonOutOfSight) {
  OpenOfficeWindow([&](QWidget& window) {
    EXPECT_EQ(window.objectName().toStdString(), kDesign.name);
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.windowTitle(), "Mirabex 1.73 Final");
    EXPECT_EQ(window.size(), QSize(526, 141));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed";
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_LT((window.frameGeometry().center() - form_.frameGeometry().center()).manhattanLength(), 5);
    EXPECT_EQ(Shown(window), std::string(k2007) + "|" + k2007Key);

    auto& search = Find<QPushButton>(window, kSearchButton);
    EXPECT_EQ(search.text(), "&Start Search");
    EXPECT_TRUE(search.isVisible());
    EXPECT_GE(search.geometry().top(), window.height()) << "below the client area";
    EXPECT_EQ(QApplication::focusWidget(), &search);
    for (std::string_view hidden : {kHeadingLabel, kStatusLabel, kPathBox})
      EXPECT_TRUE(Find(window, hidden).isHidden()) << hidden;
    EXPECT_EQ(Find<QLabel>(window, kStatusLabel).text(), "Done!");
  });
}

TEST_F(OfficeWindow, WhileTheLoadSearchesTheMainWindowShowsTheBusyPointerAndTakesNoInput) {
  std::vector<bool> busyPointer;
  pump_.watch = [&] {
    const QCursor* cursor = QApplication::overrideCursor();
    busyPointer.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    if (busyPointer.size() != 1) return;
    // "About" clicked, Alt+X pressed (the access key of "E&XIT"), a move
    // over the key box, which would re-read the key.
    QTest::mouseClick(&Find<QPushButton>(form_, form1::kAboutButton), Qt::LeftButton);
    QTest::keyClick(form_.windowHandle(), Qt::Key_X, Qt::AltModifier);
    QTest::mouseMove(&Find<QLineEdit>(form_, form1::kKeyBox));
  };
  OpenOfficeWindow([&](QWidget&) {
    EXPECT_FALSE(Find(form_, form1::kAboutPanel).isVisible());
    EXPECT_TRUE(Find(form_, form1::kWindowsPanel).isVisible());
  });
  ASSERT_FALSE(busyPointer.empty());
  EXPECT_EQ(std::ranges::count(busyPointer, false), 0);
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(Find<QLineEdit>(form_, form1::kKeyBox).font().pointSizeF(), 9.75) << "no hover while busy";
}

TEST_F(OfficeWindow, ClosingTheMainWindowWhileTheLoadSearchesEndsTheSearchAndTheProgramAtOnce) {
  int pumps = 0;
  pump_.watch = [&] {
    if (++pumps == 1) form_.close();
  };
  QTest::mouseClick(&Find<QPushButton>(form_, form1::kOfficeButton), Qt::LeftButton);
  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the Office window is never shown";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OfficeWindow, SpaceEnterAndAltSRunTheSearchAgainOnTheSameProduct) {
  OpenOfficeWindow([&](QWidget& window) {
    auto& status = Find<QLabel>(window, kStatusLabel);
    ASSERT_EQ(QApplication::focusWidget(), &Find<QPushButton>(window, kSearchButton));
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_S, Qt::AltModifier}}) {
      status.setText("");
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      // An access key presses its button a moment later.
      EXPECT_TRUE(QTest::qWaitFor([&] { return status.text() == "Done!"; }, 2000)) << key;
      EXPECT_EQ(Shown(window), std::string(k2007) + "|" + k2007Key);
    }
    // Alt+S works wherever the focus is.
    Find<QLineEdit>(window, kKeyBox).setFocus();
    status.setText("");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.text() == "Done!"; }, 2000));
  });
}

TEST_F(OfficeWindow, TheNameBoxOffersEveryProductAndTheChosenOneIsShownAndSaved) {
  const TempDir folder;
  fakes_.folders.answer = folder.Path().string();
  OpenOfficeWindow([&](QWidget& window) {
    auto& names = Find<ui::DropDownBox>(window, kNameBox);
    EXPECT_TRUE(names.isEditable());
    EXPECT_EQ(names.geometry(), QRect(152, 24, 361, 25)) << "the name box's place and size";
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.itemText(0), k2003);
    EXPECT_EQ(names.itemText(1), k2007);
    EXPECT_EQ(names.currentIndex(), 1);
    EXPECT_LT(names.lineEdit()->width(), names.width()) << "an arrow beside the text";

    names.setFocus();
    QTest::keyClick(&names, Qt::Key_Up);
    EXPECT_EQ(Shown(window), std::string(k2003) + "|" + k2003Key);
    QTest::mouseClick(&Find<QPushButton>(window, kSaveButton), Qt::LeftButton);
  });
  EXPECT_EQ(ReadFileBytes(folder / "Office_Key.txt"), reports::OfficeKeyFile(k2003, k2003Key));
}

TEST_F(OfficeWindow, EncryptAndSaveFillsTheEncryptionPanelAndClosesTheWindow) {
  OpenOfficeWindow([&](QWidget& window) {
    QTest::mouseClick(&Find<QPushButton>(window, kEncryptButton), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
  });
  EXPECT_FALSE(Find(form_, form1::kEncryptionPanel).isHidden());
  EXPECT_TRUE(Find(form_, form1::kWindowsPanel).isHidden());
  EXPECT_EQ(form_.Text(form1::kCipherText), reports::OfficeEncryptionReport(k2007, k2007Key));
}

// With one product the name box is a text box: no arrow, no list.
class OneProductWindow : public UiTest {};

TEST_F(OneProductWindow, TheNameBoxLooksAndBehavesAsATextBox) {
  const auto registry = RegistryBuilder()
                            .Value("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\11.0\\R", "DigitalProductID",
                                   registry::kRegBinary, MakeDigitalProductId(k2003Key))
                            .String("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\11.0\\R", "ProductName", k2003)
                            .Build();
  FakePorts fakes;
  QWidget owner;
  ui::Form3 window(owner);
  presenters::Form3Presenter presenter(window, *registry, fakes.Ports(), {});
  WhenModalShown([&](QWidget&) {
    auto& names = Find<ui::DropDownBox>(window, kNameBox);
    EXPECT_EQ(names.lineEdit()->geometry(), names.rect());
    EXPECT_TRUE(names.lineEdit()->hasFrame());
    names.setFocus();
    QTest::keyClick(&names, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no list opens";
    QTest::keyClick(names.lineEdit(), Qt::Key_End);
    QTest::keyClicks(names.lineEdit(), " Pro");
    EXPECT_EQ(names.currentText(), QString(k2003) + " Pro") << "typed as into a text box";
    window.Close();
  });
  presenter.Run();
}

}  // namespace
}  // namespace mirabex::test
