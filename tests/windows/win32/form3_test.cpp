// The Office key window through its Win32 view, opened as the program opens
// it from the main window's "MS Office", over Office registrations in Wine's
// live registry: its frame and place, the hidden search button pressed from
// the keyboard, the product drop-down, the reports and the key removal.

#include "ui/win32/office/form3.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

#include "core/key_reports.h"
#include "presenters/keychange/confirmation_frm_design.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "presenters/office/form3_design.h"
#include "registry/source/registry_source.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/reference_layouts.h"
#include "tests/windows/win32/win32_test_support.h"
#include "ui/win32/keychange/confirmation_frm.h"
#include "ui/win32/main/form1.h"
#include "ui/win32/win32_controls.h"

namespace mirabex::test {
namespace {

namespace confirmation_frm = presenters::confirmation_frm;
namespace form1 = presenters::form1;

using namespace presenters::form3;

struct Registration {
  const char* path;  // below HKEY_LOCAL_MACHINE, in the process's own view
  const char* name;
  const char* key;
};

// Found in this order: the window shows the later.
constexpr Registration k2003{"Software\\Microsoft\\Office\\11.0\\Registration\\{90110409-6000-11D3-8CFE-0150048383C9}",
                             "Microsoft Office Professional Edition 2003", "CQ9XW-BT4KJ-7PVRG-HM3D8-F6Y2K"};
constexpr Registration k2007{"Software\\Microsoft\\Office\\12.0\\Registration\\{90120000-0011-0000-0000-0000000FF1CE}",
                             "Microsoft Office Professional Plus 2007", "KB6VW-TRJ9C-P3GX8-D7HMQ-2Y4FW"};

void Register(const Registration& office) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, office.path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::vector<std::uint8_t> record = MakeDigitalProductId(office.key);
  RegSetValueExA(key, "DigitalProductID", 0, REG_BINARY, record.data(), static_cast<DWORD>(record.size()));
  const char productId[] = "81602-640-0000106-57479";
  RegSetValueExA(key, "ProductID", 0, REG_SZ, reinterpret_cast<const BYTE*>(productId), sizeof productId);
  RegSetValueExA(key, "ProductName", 0, REG_SZ, reinterpret_cast<const BYTE*>(office.name),
                 static_cast<DWORD>(std::char_traits<char>::length(office.name) + 1));
  RegCloseKey(key);
}

bool HasValue(const Registration& office, const char* value) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, office.path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  const bool found = RegQueryValueExA(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

void DeleteValue(const Registration& office, const char* value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, office.path, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  RegDeleteValueA(key, value);
  RegCloseKey(key);
}

std::string ClassOf(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  return name;
}

// The combo box's edit line, where its keys go.
HWND EditLineOf(HWND comboBox) {
  HWND line = FindWindowExA(comboBox, nullptr, "Edit", nullptr);
  return line ? line : comboBox;
}

void PressAltS(HWND control) {
  constexpr LPARAM kAltHeld = 1 << 29;
  PostMessageA(control, WM_SYSCHAR, 's', kAltHeld);
  PumpMessages();
}

// The main window as the program puts it together, on the live registry
// with two Office products registered, and the real result dialog.
class Win32Form3 : public ::testing::Test {
 protected:
  Win32Form3() {
    Register(k2003);
    Register(k2007);
    view_.RunModal();
    PumpMessages();
  }

  // Clicks "MS Office" and runs `act` on the Office window once it shows;
  // closes it with Escape if it is still open.
  void OpenOfficeWindow(std::function<void(ui::win32::Win32Window& window)> act) {
    bool shown = false;
    OnNextModal(kDesign.name, [&](ui::win32::Win32Window& window) {
      shown = true;
      act(window);
      if (IsWindowVisible(window.Handle())) PressKey(Find(window, kSearchButton), VK_ESCAPE);
    });
    Click(Find(view_, form1::kOfficeButton));
    EXPECT_TRUE(shown);
    EXPECT_EQ(ShownWindow(kDesign.name), nullptr);
    EXPECT_TRUE(IsWindowEnabled(view_.Handle()));
  }

  static std::string Shown(const ui::win32::Win32Window& window) {
    return TextOf(Find(window, kNameBox)) + "|" + TextOf(Find(window, kKeyBox));
  }
  static std::string ShownOf(const Registration& office) { return std::string(office.name) + "|" + office.key; }

  registry::OpenedSource live_ = registry::OpenRegistrySource({});
  Win32TestPorts ports_;
  presenters::ResultDialogAnswer answer_;
  presenters::ConfirmationFrmDialog resultDialog_ = ui::win32::Win32ResultDialog(answer_);
  // The program's pump, with a look at the windows before each yield.
  struct WatchedPump final : platform::EventPump {
    platform::win32::Win32EventPump pump = ui::win32::WindowEventPump();
    std::function<void()> watch;
    void PumpEvents() override {
      if (watch) watch();
      pump.PumpEvents();
    }
  } pump_;
  platform::DesktopPorts desktop_{ports_.clipboard,          ports_.fakes.printer,    ports_.fakes.folders,
                                  ports_.fakes.openDialog,   ports_.fakes.browser,    resultDialog_,
                                  ports_.fakes.programs,     ports_.fakes.messageBox, pump_,
                                  &ports_.fakes.keyInstaller};
  ui::win32::Form1 view_;
  presenters::Form1Presenter presenter_{
      view_, *live_.registry, "", desktop_, {}, [this] { return std::make_unique<ui::win32::Form3>(view_); }};
};

TEST_F(Win32Form3, OpensAsAFixedDialogOfTheMainWindowWithTheLastProductAndTheSearchButtonFocused) {
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    HWND handle = window.Handle();
    EXPECT_EQ(GetWindow(handle, GW_OWNER), view_.Handle());
    EXPECT_FALSE(IsWindowEnabled(view_.Handle())) << "modal";
    char caption[64] = {};
    GetWindowTextA(handle, caption, sizeof caption);
    EXPECT_STREQ(caption, "Mirabex 1.73 Final");
    const LONG style = GetWindowLongA(handle, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "the close box";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    RECT client;
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, 526);
    EXPECT_EQ(client.bottom, 141);
    RECT own;
    RECT owner;
    GetWindowRect(handle, &own);
    GetWindowRect(view_.Handle(), &owner);
    EXPECT_LE(std::abs((own.left + own.right) - (owner.left + owner.right)), 2);
    EXPECT_LE(std::abs((own.top + own.bottom) - (owner.top + owner.bottom)), 2);

    EXPECT_EQ(Shown(window), ShownOf(k2007));
    HWND search = Find(window, kSearchButton);
    EXPECT_EQ(GetFocus(), search);
    EXPECT_EQ(TextOf(search), "&Start Search");
    EXPECT_GE(PlaceOf(search).top, client.bottom) << "below the client area";
    EXPECT_EQ(GetNextDlgTabItem(handle, search, FALSE), Find(window, kKeyBox)) << "then the key box";
    for (std::string_view hidden : {kHeadingLabel, kStatusLabel, kPathBox}) {
      EXPECT_FALSE(IsShown(Find(window, hidden))) << hidden;
    }
    EXPECT_EQ(TextOf(Find(window, kStatusLabel)), "Done!");
  });
}

TEST_F(Win32Form3, SpaceEnterAndAltSSearchAgainAndTheCloseBoxCloses) {
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    HWND status = Find(window, kStatusLabel);
    HWND search = Find(window, kSearchButton);
    const auto searchedAgain = [&](const char* how, const std::function<void()>& press) {
      SetTextOf(status, "");
      press();
      EXPECT_EQ(TextOf(status), "Done!") << how;
      EXPECT_EQ(Shown(window), ShownOf(k2007)) << how;
    };
    searchedAgain("Space", [&] { PressKey(search, VK_SPACE); });
    searchedAgain("Enter", [&] { PressKey(search, VK_RETURN); });
    searchedAgain("Alt+S", [&] { PressAltS(search); });
    SetFocus(Find(window, kKeyBox));
    searchedAgain("Alt+S from the key box", [&] { PressAltS(Find(window, kKeyBox)); });
    SendMessageA(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
  });
}

TEST_F(Win32Form3, WhileTheLoadSearchesTheMainWindowShowsTheBusyPointerAndTakesNoInput) {
  bool busyPointer = false;
  pump_.watch = [&] {
    SendMessageA(view_.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(view_.Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    busyPointer = GetCursor() == LoadCursor(nullptr, IDC_WAIT);
  };
  // Waiting in the queue until the search first yields: "About" clicked,
  // and Alt+X, the access key of "E&XIT".
  HWND about = Find(view_, form1::kAboutButton);
  PostMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, Centre(about));
  PostMessageA(about, WM_LBUTTONUP, 0, Centre(about));
  PostMessageA(about, WM_SYSCHAR, 'x', 1 << 29);
  OpenOfficeWindow([&](ui::win32::Win32Window&) {
    EXPECT_TRUE(busyPointer);
    EXPECT_TRUE(IsShown(Find(view_, form1::kWindowsPanel)));
    EXPECT_FALSE(IsShown(Find(view_, form1::kAboutPanel)));
  });
  EXPECT_TRUE(IsWindow(view_.Handle()));
  SendMessageA(view_.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(view_.Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
}

// Closed by the window system, or the user logging out.
TEST_F(Win32Form3, AnEndRequestWhileTheLoadSearchesEndsTheSearchAndTheProgramAtOnce) {
  for (const UINT request : {WM_CLOSE, WM_ENDSESSION}) {
    SCOPED_TRACE(request);
    ui::win32::Form1 view;
    presenters::Form1Presenter presenter{
        view, *live_.registry, "", desktop_, {}, [&view] { return std::make_unique<ui::win32::Form3>(view); }};
    view.RunModal();
    int pumps = 0;
    pump_.watch = [&] {
      if (++pumps == 1) PostMessageA(view.Handle(), request, TRUE, 0);
    };
    Click(Find(view, form1::kOfficeButton));
    EXPECT_FALSE(IsWindow(view.Handle()));
    EXPECT_EQ(ShownWindow(kDesign.name), nullptr);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "for the program's loop";
  }
}

TEST_F(Win32Form3, ASecondPressWhileTheSearchRunsStopsIt) {
  for (const char* how : {"Enter", "Alt+S"}) {
    SCOPED_TRACE(how);
    OpenOfficeWindow([&](ui::win32::Win32Window& window) {
      HWND search = Find(window, kSearchButton);
      const auto press = [&] {
        if (how == std::string_view("Enter")) {
          PostMessageA(search, WM_KEYDOWN, VK_RETURN, 1);
        } else {
          PostMessageA(search, WM_SYSCHAR, 's', 1 << 29);
        }
      };
      // The second press waits in the queue until the search first yields.
      press();
      press();
      PumpMessages();
      EXPECT_EQ(TextOf(Find(window, kStatusLabel)), "Terminated by user!");
      EXPECT_EQ(TextOf(search), "&Start Search");
      char caption[64] = {};
      GetWindowTextA(window.Handle(), caption, sizeof caption);
      EXPECT_STREQ(caption, "Exiting...");
    });
  }
}

TEST_F(Win32Form3, TheNameBoxListsEveryProductAndTheChosenOneIsShownAndSaved) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "mirabex-office-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  ports_.fakes.folders.answer = folder;
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    HWND names = Find(window, kNameBox);
    EXPECT_EQ(ClassOf(names), "ComboBox");
    EXPECT_EQ(GetWindowLongA(names, GWL_STYLE) & 3, CBS_DROPDOWN) << "editable";
    const SpecifiedPlace& expected = SpecifiedPlaceOf(kForm3Places, kNameBox);
    const RECT place = PlaceOf(names);
    EXPECT_EQ(place.left, PixelsOfTwips(expected.left));
    EXPECT_EQ(place.top, PixelsOfTwips(expected.top));
    EXPECT_EQ(place.right, PixelsOfTwips(expected.left + expected.width));
    EXPECT_EQ(place.bottom, PixelsOfTwips(expected.top + expected.height));
    ASSERT_EQ(SendMessageA(names, CB_GETCOUNT, 0, 0), 2);
    char item[128] = {};
    SendMessageA(names, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, k2003.name);
    SendMessageA(names, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, k2007.name);
    EXPECT_EQ(SendMessageA(names, CB_GETCURSEL, 0, 0), 1);

    // By the arrow keys, and from the opened list.
    SetFocus(names);
    HWND line = EditLineOf(names);
    PressKey(line, VK_UP);
    EXPECT_EQ(Shown(window), ShownOf(k2003));
    PressKey(line, VK_DOWN);
    EXPECT_EQ(Shown(window), ShownOf(k2007));
    PressKey(line, VK_F4);
    EXPECT_TRUE(SendMessageA(names, CB_GETDROPPEDSTATE, 0, 0));
    PressKey(line, VK_UP);
    PressKey(line, VK_RETURN);
    EXPECT_FALSE(SendMessageA(names, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Shown(window), ShownOf(k2003));
    // Escape closes the opened list, not the window.
    PressKey(line, VK_F4);
    PressKey(line, VK_ESCAPE);
    EXPECT_FALSE(SendMessageA(names, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(window.Handle()));
    EXPECT_EQ(Shown(window), ShownOf(k2003));
    Click(Find(window, kSaveButton));
  });
  EXPECT_EQ(FileText(folder + "\\Office_Key.txt"), reports::OfficeKeyFile(k2003.name, k2003.key));
}

TEST_F(Win32Form3, WithOneProductLeftTheNameBoxIsATextBoxAgain) {
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    ASSERT_EQ(ClassOf(Find(window, kNameBox)), "ComboBox");
    DeleteValue(k2007, "DigitalProductID");
    PressKey(Find(window, kSearchButton), VK_SPACE);
    HWND names = Find(window, kNameBox);
    EXPECT_EQ(ClassOf(names), "Edit");
    EXPECT_EQ(Shown(window), ShownOf(k2003));
    EXPECT_EQ(GetFocus(), Find(window, kSearchButton));
    const SpecifiedPlace& expected = SpecifiedPlaceOf(kForm3Places, kNameBox);
    EXPECT_EQ(PlaceOf(names).top, PixelsOfTwips(expected.top));
    EXPECT_EQ(PlaceOf(names).right, PixelsOfTwips(expected.left + expected.width));
    // In its place in the tab order, between the key box and "Change Key".
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), Find(window, kKeyBox), FALSE), names);
    EXPECT_EQ(GetNextDlgTabItem(window.Handle(), names, FALSE), Find(window, kChangeKeyButton));
    SendMessageA(names, EM_SETSEL, 0, -1);
    Type(names, "Typed");
    EXPECT_EQ(TextOf(names), "Typed");
  });
}

TEST_F(Win32Form3, EncryptAndSaveFillsTheEncryptionPanelAndClosesTheWindow) {
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    Click(Find(window, kEncryptButton));
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
  });
  EXPECT_TRUE(IsShown(Find(view_, form1::kEncryptionPanel)));
  EXPECT_FALSE(IsShown(Find(view_, form1::kWindowsPanel)));
  EXPECT_EQ(view_.Text(form1::kCipherText), reports::OfficeEncryptionReport(k2007.name, k2007.key));
}

TEST_F(Win32Form3, ChangeKeyAsksAndOnOkRemovesTheShownProductsKeyAndStartsWordAndProject) {
  const auto answerWith = [](std::string_view button) {
    OnNextModal(confirmation_frm::kDesign.name, [button](ui::win32::Win32Window& dialog) {
      EXPECT_NE(TextOf(Find(dialog, confirmation_frm::kMessage)).find("Delete your Existing Product Key"),
                std::string::npos);
      Click(Find(dialog, button));
    });
  };
  OpenOfficeWindow([&](ui::win32::Win32Window& window) {
    answerWith(confirmation_frm::kCancel);  // Cancel
    Click(Find(window, kChangeKeyButton));
    EXPECT_TRUE(HasValue(k2007, "DigitalProductID"));
    EXPECT_TRUE(ports_.fakes.programs.started.empty());

    answerWith(confirmation_frm::kQuestionOk);  // Ok
    Click(Find(window, kChangeKeyButton));
    EXPECT_FALSE(HasValue(k2007, "DigitalProductID"));
    EXPECT_FALSE(HasValue(k2007, "ProductID"));
    EXPECT_TRUE(HasValue(k2007, "ProductName"));
    EXPECT_TRUE(HasValue(k2003, "DigitalProductID")) << "only the shown product";
    EXPECT_TRUE(HasValue(k2003, "ProductID"));
    EXPECT_EQ(ports_.fakes.programs.started, (std::vector<std::string>{"Winword", "Winproj"}));
    EXPECT_EQ(Shown(window), ShownOf(k2007)) << "the window keeps what it showed";
  });
}

// What the name box tells whoever listens.
struct HeardFromTheNameBox : presenters::ControlEvents {
  std::vector<std::string> changes;
  std::vector<std::size_t> choices;
  void OnTextChanged(std::string_view control, std::string_view text) override {
    if (control == kNameBox) changes.emplace_back(text);
  }
  void OnChoiceMade(std::string_view control, std::size_t index) override {
    if (control == kNameBox) choices.push_back(index);
  }
};

TEST(Win32DropDownBox, TellsEveryChangeOfItsTextAndEveryChoiceButNothingWhileGivenItsChoices) {
  ui::win32::Form1 owner;
  ui::win32::Form3 window(owner);
  HeardFromTheNameBox heard;
  window.Attach(heard);
  window.SetText(kNameBox, "Second");
  const std::string choices[] = {"First", "Second"};
  window.SetChoices(kNameBox, choices, 1);
  HWND names = Find(window, kNameBox);
  ASSERT_EQ(ClassOf(names), "ComboBox");
  EXPECT_EQ(TextOf(names), "Second");
  EXPECT_EQ(heard.changes, std::vector<std::string>{"Second"});

  window.SetText(kNameBox, "Set");
  EXPECT_EQ(heard.changes.back(), "Set");
  Type(EditLineOf(names), "!");
  EXPECT_EQ(heard.changes.back(), TextOf(names));
  EXPECT_EQ(TextOf(names).size(), 4U);
  PressKey(EditLineOf(names), VK_UP);
  EXPECT_EQ(heard.choices, std::vector<std::size_t>{0});
  EXPECT_EQ(heard.changes.back(), "First");

  // Back to the text box with one choice, the text kept, quietly again.
  const std::size_t heardBefore = heard.changes.size();
  window.SetChoices(kNameBox, std::span(choices, 1), 0);
  EXPECT_EQ(ClassOf(Find(window, kNameBox)), "Edit");
  EXPECT_EQ(TextOf(Find(window, kNameBox)), "First");
  EXPECT_EQ(heard.changes.size(), heardBefore);
}

}  // namespace
}  // namespace mirabex::test
