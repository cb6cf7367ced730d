#include "ui/win32/main/form1.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "registry/source/registry_source.h"
#include "tests/support/form1_cases.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/reference_layouts.h"
#include "tests/support/startup_cases.h"
#include "tests/support/windows_systems.h"
#include "tests/windows/win32/win32_test_support.h"
#include "ui/win32/keychange/frmchangekey.h"
#include "ui/win32/win32_controls.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;
namespace frmchangekey = presenters::frmchangekey;

using presenters::Panel;

// The main window as the program puts it together, shown, over a registry.
struct Form1Window {
  explicit Form1Window(registry::RegistryApi& registry, std::string computerName = "")
      : presenter(view, registry, std::move(computerName), ports.Ports(),
                  [this] { return std::make_unique<ui::win32::FrmChangeKey>(view); }) {
    view.RunModal();
    PumpMessages();
  }

  HWND operator[](std::string_view name) const { return Find(view, name); }

  void ExpectOnlyVisible(Panel shown) const {
    for (Panel panel : presenters::kPanels) {
      EXPECT_EQ(IsShown((*this)[presenters::PanelFrame(panel)]), panel == shown) << presenters::PanelFrame(panel);
    }
  }

  Win32TestPorts ports;
  ui::win32::Form1 view;
  presenters::Form1Presenter presenter;
};

TEST(Win32Form1, OpensOnTheLiveRegistryWithItsValues) {
  // Written as Windows keeps it: in the 64-bit view the window reads.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                            KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char owner[] = "Owner of the live registry";
  RegSetValueExA(key, "RegisteredOwner", 0, REG_SZ, reinterpret_cast<const BYTE*>(owner), sizeof owner);
  RegCloseKey(key);

  const registry::OpenedSource live = registry::OpenRegistrySource({});
  ASSERT_TRUE(live.registry);
  EXPECT_TRUE(live.live);
  const Form1Window window(*live.registry);
  EXPECT_EQ(TextOf(window[form1::kOwnerBox]), owner);
  EXPECT_FALSE(TextOf(window[form1::kVersionBox]).empty());
}

class Win32Form1Startup : public testing::TestWithParam<StartupCase> {};

TEST_P(Win32Form1Startup, FillsTheBoxesButtonsAndPanel) {
  const StartupCase& startup = GetParam();
  const auto registry = startup.Registry();
  const Form1Window window(*registry, "SAMPLE-PC");

  for (const auto& [box, text] : startup.boxes) EXPECT_EQ(TextOf(window[box]), text) << box;
  EXPECT_EQ(IsWindowEnabled(window[form1::kWindows98Button]) != FALSE, startup.windows98Enabled);
  EXPECT_EQ(IsWindowEnabled(window[form1::kChangeKeyButton]) != FALSE, startup.changeKeyEnabled);
  window.ExpectOnlyVisible(startup.shown);
  EXPECT_EQ(registry->OpenHandleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Systems, Win32Form1Startup, testing::ValuesIn(kStartupCases),
                         [](const testing::TestParamInfo<StartupCase>& param) { return param.param.name; });

TEST(Win32Form1, PlacesEveryControlAsItsDesignSays) {
  const auto registry = WindowsXpRegistry();
  const Form1Window window(*registry);
  RECT client;
  GetClientRect(window.view.Handle(), &client);
  EXPECT_EQ(client.right, PixelsOfTwips(presenters::form1::kDesign.clientWidth));
  EXPECT_EQ(client.bottom, PixelsOfTwips(presenters::form1::kDesign.clientHeight));
  for (const presenters::ControlDesign& control : presenters::form1::kControls) {
    if (presenters::IsShape(control.kind)) continue;
    SCOPED_TRACE(std::string(control.name));
    const RECT place = PlaceOf(window[control.name]);
    EXPECT_EQ(place.left, PixelsOfTwips(control.box.left));
    EXPECT_EQ(place.top, PixelsOfTwips(control.box.top));
    EXPECT_EQ(place.right - place.left, PixelsOfTwips(control.box.width));
    EXPECT_EQ(place.bottom - place.top, PixelsOfTwips(control.box.height));
    if (!control.caption.empty()) {
      EXPECT_EQ(TextOf(window[control.name]), control.caption);
    }
    // Each control lies in the frame its design names.
    const HWND parent = control.parent.empty() ? window.view.Handle() : window[control.parent];
    EXPECT_EQ(GetParent(window[control.name]), parent);
  }
}

TEST(Win32Form1, EachButtonShowsItsPanelAlone) {
  const auto registry = Windows98Registry();  // where every panel button is enabled
  const Form1Window window(*registry);
  for (const PanelStep& step : kPanelSteps) {
    SCOPED_TRACE(step.button);
    Click(window[step.button]);
    window.ExpectOnlyVisible(step.shown);
  }
}

TEST(Win32Form1, DisabledButtonsDoNotReact) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  for (std::string_view name : {form1::kWindows98Button, form1::kHelpButton}) {
    EXPECT_FALSE(IsWindowEnabled(window[name])) << name;
    ClickWithMouse(window[name]);
    window.ExpectOnlyVisible(Panel::Windows);
  }
  EXPECT_TRUE(window.ports.fakes.browser.opened.empty());
}

TEST(Win32Form1, LinksOpenTheirAddresses) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  std::vector<std::string> expected;
  for (const LinkCase& link : kLinks) {
    // The buttons by their click message, the label by the mouse.
    if (std::string_view(link.control).starts_with("Label")) {
      ClickWithMouse(window[link.control]);
    } else {
      Click(window[link.control]);
    }
    expected.push_back("http://" + std::string(link.address));
  }
  ClickWithMouse(window[form1::kDisclaimerLink], WM_RBUTTONDOWN, WM_RBUTTONUP);  // a right click opens nothing
  EXPECT_EQ(window.ports.fakes.browser.opened, expected);
  EXPECT_EQ(TextOf(window[form1::kHomePageButton]), settings::kHomePageDomain);
}

TEST(Win32Form1, CopyPutsTheKeyOnTheSystemClipboard) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  Click(window[form1::kCopyButton]);
  EXPECT_EQ(platform::win32::Win32Clipboard().Text(), kXpKey);
}

TEST(Win32Form1, ShowsAnsiTextsAsTheirBytes) {
  RegistryBuilder builder;
  const auto registry = AddWindowsXp(builder).String(kNtKey, "RegisteredOwner", "Ad\xC3\xA4 S\xC3\xB8rensen").Build();
  const Form1Window window(*registry);
  EXPECT_EQ(TextOf(window[form1::kOwnerBox]), "Ad\xE4 S\xF8rensen");
  EXPECT_EQ(window.view.Text(form1::kOwnerBox), "Ad\xC3\xA4 S\xC3\xB8rensen");
}

TEST(Win32Form1, HoverAndEditsOfTheKeyBoxReReadTheKey) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  SetNtValue(*registry, "DigitalProductId", registry::kRegBinary, MakeDigitalProductId(kOtherKey));
  MoveMouseOver(window[form1::kKeyBox]);
  EXPECT_EQ(TextOf(window[form1::kKeyBox]), kOtherKey);
  SetTextOf(window[form1::kKeyBox], "typed over");
  EXPECT_EQ(TextOf(window[form1::kKeyBox]), kOtherKey);
  Type(window[form1::kKeyBox], "x");
  EXPECT_EQ(TextOf(window[form1::kKeyBox]), kOtherKey);
}

TEST(Win32Form1, HoverLightsUpTheKeyBoxAndTheKeyLabel) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  constexpr LONG kPixelsOf9_75Points = -13;
  constexpr LONG kPixelsOf11Points = -15;
  EXPECT_EQ(FontOf(window[form1::kKeyBox]).lfHeight, kPixelsOf9_75Points);
  EXPECT_EQ(TextColourOf(window[form1::kKeyBox], WM_CTLCOLOREDIT), RGB(0, 0, 0));
  MoveMouseOver(window[form1::kKeyBox]);
  // At 11 points, or as little smaller as the key needs to fit whole.
  EXPECT_GE(FontOf(window[form1::kKeyBox]).lfHeight, kPixelsOf11Points);
  EXPECT_LE(FontOf(window[form1::kKeyBox]).lfHeight, kPixelsOf9_75Points);
  EXPECT_EQ(TextColourOf(window[form1::kKeyBox], WM_CTLCOLOREDIT), RGB(51, 153, 204));

  Click(window[form1::kEncryptButton]);
  EXPECT_FALSE(FontOf(window[form1::kEncryptionKeyLabel]).lfUnderline);
  MoveMouseOver(window[form1::kEncryptionKeyLabel]);
  EXPECT_TRUE(FontOf(window[form1::kEncryptionKeyLabel]).lfUnderline);
  EXPECT_EQ(TextColourOf(window[form1::kEncryptionKeyLabel], WM_CTLCOLORSTATIC), RGB(0, 0, 255));
}

TEST(Win32Form1, EncryptsTheReportAndDecryptsItBack) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  Click(window[form1::kEncryptButton]);
  window.ExpectOnlyVisible(Panel::Encryption);
  const std::string report = window.view.Text(form1::kCipherText);
  EXPECT_NE(report.find(kXpKey), std::string::npos) << report;

  SetTextOf(window[form1::kEncryptionKeyBox], "secret");
  Click(window[form1::kEncipherButton]);
  const std::string enciphered = window.view.Text(form1::kCipherText);
  EXPECT_NE(enciphered, report);
  Click(window[form1::kDecipherButton]);
  EXPECT_EQ(window.view.Text(form1::kCipherText), report);

  // The key is masked until "Sho&w" is pressed in, and again when it is not.
  EXPECT_NE(SendMessageA(window[form1::kEncryptionKeyBox], EM_GETPASSWORDCHAR, 0, 0), 0);
  Click(window[form1::kShowKeyButton]);
  EXPECT_EQ(SendMessageA(window[form1::kEncryptionKeyBox], EM_GETPASSWORDCHAR, 0, 0), 0);
  Click(window[form1::kShowKeyButton]);
  EXPECT_NE(SendMessageA(window[form1::kEncryptionKeyBox], EM_GETPASSWORDCHAR, 0, 0), 0);

  Click(window[form1::kClearButton]);  // Clear
  EXPECT_EQ(window.view.Text(form1::kCipherText), "");
  Click(window[form1::kLeaveButton]);  // Cancel
  window.ExpectOnlyVisible(Panel::About);
}

TEST(Win32Form1, TabGoesThroughTheEncryptionPanelInItsOrder) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  Click(window[form1::kEncryptButton]);
  const std::string_view order[] = {form1::kEncryptionKeyBox,  form1::kCipherText,     form1::kOpenKeyFileButton,
                                    form1::kSaveKeyFileButton, form1::kEncipherButton, form1::kDecipherButton,
                                    form1::kLeaveButton,       form1::kClearButton};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    EXPECT_EQ(GetNextDlgTabItem(window.view.Handle(), window[order[i - 1]], FALSE), window[order[i]]) << order[i];
  }
}

TEST(Win32Form1, ExitClosesTheWindowAndEndsTheProgram) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  Click(window[form1::kExitButton]);
  EXPECT_FALSE(IsWindow(window.view.Handle()));
  MSG message;
  bool quit = false;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) quit = quit || message.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

// A fresh folder of the test's own, in the Windows form of its path.
std::string NewFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  static int made = 0;
  const std::string folder =
      std::string(temp) + "mirabex-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

TEST(Win32Form1, SaveAndPrintSendTheWindowsReportOnItsWay) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  const std::string folder = NewFolder();
  window.ports.fakes.folders.answer = folder;
  Click(window[form1::kSaveButton]);
  EXPECT_EQ(FileText(folder + "\\Win_Product_KEY.txt"),
            std::string(kXpKey) + "\r\n\r\nMicrosoft Windows XP\r\n\r\nCopied using Mirabex!");
  Click(window[form1::kPrintButton]);
  ASSERT_EQ(window.ports.fakes.printer.lines.size(), 6U);
  EXPECT_EQ(window.ports.fakes.printer.lines[0], kXpKey);
}

TEST(Win32Form1, ModifyInfoWritesTheEditedOwner) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  SetTextOf(window[form1::kOwnerBox], "New Owner");
  SetTextOf(window[form1::kOrganizationBox], "New Org");
  Click(window[form1::kModifyInfoButton]);
  EXPECT_EQ(StoredAnsiString(*registry, kNtKey, "RegisteredOwner"), "New Owner");
  EXPECT_EQ(StoredAnsiString(*registry, kNtKey, "RegisteredOrganization"), "New Org");
  EXPECT_EQ(window.ports.fakes.resultDialog.messages,
            std::vector<std::string>{"You have Successfully Changed, REGISTERED USER AND REGISTERED ORGANIZATION!"});
}

TEST(Win32Form1, TheWindows98PanelSavesItsOwnerAndEncryptsItsReport) {
  const auto registry = Windows98Registry();
  Form1Window window(*registry);
  window.ExpectOnlyVisible(Panel::Windows98);
  SetTextOf(window[form1::kRegisteredUserBox], "Other User");
  Click(window[form1::kSaveInfoButton]);
  EXPECT_EQ(StoredAnsiString(*registry, kWin9xKey, "RegisteredOwner"), "Other User");
  Click(window[form1::kWindows98EncryptButton]);
  window.ExpectOnlyVisible(Panel::Encryption);
  EXPECT_NE(window.view.Text(form1::kCipherText).find("AAAAA-BBBBB-CCCCC-DDDDD-EEEEE"), std::string::npos);
}

TEST(Win32Form1, AnEncipheredReportSavedAndOpenedAgainDeciphers) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  Click(window[form1::kEncryptButton]);
  const std::string report = window.view.Text(form1::kCipherText);
  SetTextOf(window[form1::kEncryptionKeyBox], "my key");
  Click(window[form1::kEncipherButton]);
  const std::string folder = NewFolder();
  window.ports.fakes.folders.answer = folder;
  Click(window[form1::kSaveKeyFileButton]);  // Sa&ve
  ASSERT_EQ(window.ports.fakes.resultDialog.messages.size(), 1U);
  Click(window[form1::kClearButton]);  // Clear
  EXPECT_EQ(window.view.Text(form1::kCipherText), "");
  window.ports.fakes.openDialog.answer = folder + "\\Encrypted.qmx";
  Click(window[form1::kOpenKeyFileButton]);  // &........
  SetTextOf(window[form1::kEncryptionKeyBox], "my key");
  Click(window[form1::kDecipherButton]);
  EXPECT_EQ(window.view.Text(form1::kCipherText), report);
}

// The mouse as the system takes a person's hand on it: to a point of the
// screen, and the left button.
INPUT MouseTo(POINT point, DWORD buttons = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = point.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = point.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  return input;
}

std::vector<INPUT>& RestOfTheWay() {
  static std::vector<INPUT> rest;
  return rest;
}

bool& RestOfTheWaySent() {
  static bool sent = false;
  return sent;
}

// The rest of the way once the move has begun, from inside its loop.
void CALLBACK GoTheRestOfTheWay(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  SendInput(static_cast<UINT>(RestOfTheWay().size()), RestOfTheWay().data(), sizeof(INPUT));
  RestOfTheWaySent() = true;
}

// Handles messages until the rest of the way has been sent and no input of
// it waits any longer; the deadline only keeps a lost input from hanging.
void PumpUntilTheWayIsDelivered() {
  const DWORD deadline = GetTickCount() + 10000;
  while (!RestOfTheWaySent() || HIWORD(GetQueueStatus(QS_INPUT)) != 0) {
    PumpMessages();
    if (GetTickCount() > deadline) {
      ADD_FAILURE() << "the moves were not delivered";
      return;
    }
    Sleep(1);
  }
  PumpMessages();
}

// Without a window manager Wine moves the window itself, following the
// input the test gives; a window manager would follow the X server's
// pointer, which the test does not move. The test script runs this one
// without.
TEST(Win32TitleDrag, MovesTheWindowWithTheLeftButton) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  SetForegroundWindow(window.view.Handle());
  RECT before;
  GetWindowRect(window.view.Handle(), &before);
  RECT title;
  GetWindowRect(window[form1::kTitle], &title);
  const POINT grab{title.left + 200, (title.top + title.bottom) / 2};
  RestOfTheWay().clear();
  RestOfTheWaySent() = false;
  for (int step = 1; step <= 10; ++step) RestOfTheWay().push_back(MouseTo({grab.x + 6 * step, grab.y + 3 * step}));
  RestOfTheWay().push_back(MouseTo({grab.x + 60, grab.y + 30}, MOUSEEVENTF_LEFTUP));
  SetTimer(nullptr, 0, 100, &GoTheRestOfTheWay);
  // The first move with the button held begins the window's move, there.
  const POINT start{grab.x + 1, grab.y};
  INPUT press[] = {MouseTo(grab), MouseTo(grab, MOUSEEVENTF_LEFTDOWN), MouseTo(start)};
  SendInput(3, press, sizeof(INPUT));
  PumpUntilTheWayIsDelivered();
  RECT after;
  GetWindowRect(window.view.Handle(), &after);
  EXPECT_EQ(after.left - before.left, grab.x + 60 - start.x);
  EXPECT_EQ(after.top - before.top, grab.y + 30 - start.y);
}

TEST(Win32Form1, AltXIsTheExitButtonsAccessKey) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  SetFocus(window[form1::kVersionBox]);
  constexpr LPARAM kAltHeld = 1 << 29;
  PostMessageA(window[form1::kVersionBox], WM_SYSCHAR, 'x', kAltHeld);
  PumpMessages();
  EXPECT_FALSE(IsWindow(window.view.Handle()));
}

TEST(Win32Form1, ChangeKeyOpensTheKeyEntryWindowModally) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  platform::win32::Win32Clipboard clipboard;
  bool acted = false;
  OnNextModal(frmchangekey::kDesign.name, [&](ui::win32::Win32Window& entry) {
    acted = true;
    EXPECT_FALSE(IsWindowEnabled(window.view.Handle()));
    // Typed in lower case, shown in upper case, on to the next box when full.
    Type(Find(entry, frmchangekey::kKeyBoxes[0]), "abcde");
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kKeyBoxes[0])), "ABCDE");
    EXPECT_EQ(GetFocus(), Find(entry, frmchangekey::kKeyBoxes[1]));
    Type(Find(entry, frmchangekey::kKeyBoxes[1]), "fghijk");
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kKeyBoxes[1])), "FGHIJ");
    Click(Find(entry, frmchangekey::kClearButton));  // Clear
    for (std::string_view box : presenters::frmchangekey::kKeyBoxes) EXPECT_EQ(TextOf(Find(entry, box)), " ");
    // A dashed key pasted into the first box spreads over all five.
    clipboard.SetText("abcde-FGHIJ-klmno-PQRST-uvwxy");
    SendMessageA(Find(entry, frmchangekey::kKeyBoxes[0]), EM_SETSEL, 0, -1);
    SendMessageA(Find(entry, frmchangekey::kKeyBoxes[0]), WM_PASTE, 0, 0);
    const char* groups[] = {"abcde", "FGHIJ", "klmno", "PQRST", "uvwxy"};
    for (std::size_t i = 0; i < std::size(groups); ++i) {
      EXPECT_EQ(TextOf(Find(entry, presenters::frmchangekey::kKeyBoxes[i])), groups[i]);
    }
    Click(Find(entry, frmchangekey::kChangeKeyButton));  // Change Key, which cannot reach the service here
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kJoinedKeyBox)), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(window.ports.fakes.keyInstaller.installed, std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXY"});
    ClickWithMouse(Find(entry, frmchangekey::kArticleLink));  // the registry article
    EXPECT_EQ(window.ports.fakes.browser.opened,
              std::vector<std::string>{std::string(settings::kRegistryBackupArticleAddress)});
    Click(Find(entry, frmchangekey::kExitButton));  // E&XIT
  });
  EXPECT_TRUE(IsWindowEnabled(window[form1::kChangeKeyButton]));
  Click(window[form1::kChangeKeyButton]);
  EXPECT_TRUE(acted);
  EXPECT_EQ(window.ports.fakes.resultDialog.messages.size(), 1U);
  EXPECT_TRUE(IsWindowEnabled(window.view.Handle()));
  EXPECT_EQ(ShownWindow(frmchangekey::kDesign.name), nullptr);
}

// Ctrl+A as the keyboard gives it: the key down with Ctrl held, which the
// loop translates into the character it types.
void PressCtrlA(HWND box) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(box, WM_KEYDOWN, 'A', 1);
  PostMessageA(box, WM_KEYUP, 'A', 0xC0000001);
  PumpMessages();
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// Wine's edit control tells of a change when Ctrl+A selects a box's text.
TEST(Win32Form1, CtrlAInTheKeyEntryWindowSelectsAndChangesNothing) {
  const auto registry = WindowsXpRegistry();
  Form1Window window(*registry);
  platform::win32::Win32Clipboard clipboard;
  OnNextModal(frmchangekey::kDesign.name, [&](ui::win32::Win32Window& entry) {
    Type(Find(entry, frmchangekey::kKeyBoxes[0]), "abcde");
    Type(Find(entry, frmchangekey::kKeyBoxes[1]), "fgh");
    clipboard.SetText("11111-22222-33333-44444-55555");
    for (std::string_view box : {frmchangekey::kKeyBoxes[0], frmchangekey::kKeyBoxes[1]}) {
      SetFocus(Find(entry, box));
      PressCtrlA(Find(entry, box));
    }
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kKeyBoxes[0])), "ABCDE");
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kKeyBoxes[1])), "FGH");
    EXPECT_EQ(TextOf(Find(entry, frmchangekey::kKeyBoxes[2])), "");
    EXPECT_EQ(GetFocus(), Find(entry, frmchangekey::kKeyBoxes[1]));
    Click(Find(entry, frmchangekey::kExitButton));
  });
  Click(window[form1::kChangeKeyButton]);
}

}  // namespace
}  // namespace mirabex::test

namespace mirabex::test {
namespace {

// Windows 11, which keeps the name and the version numbers of Windows 10:
// shown by its own name, with its key in the format of Windows 8 and later,
// and the key change offered through the licensing service.
TEST(Win32Form1, ShowsWindows11ByItsNameAndChangesItsKeyThroughTheLicensingService) {
  RegistryBuilder builder;
  const auto registry = builder.String(kNtKey, "ProductName", "Windows 10 Pro")
                            .String(kNtKey, "CurrentVersion", "6.3")
                            .Value(kNtKey, "CurrentMajorVersionNumber", registry::kRegDword, StoredDword(10))
                            .String(kNtKey, "CurrentBuildNumber", "22631")
                            .Value(kNtKey, "DigitalProductId", registry::kRegBinary,
                                   MakeDigitalProductId("VK7JG-NPHTM-C97JM-9MPGT-3V66T"))
                            .String(kWin9xKey, "ProgramFilesDir", "C:\\Program Files")
                            .Build();
  Form1Window window(*registry);
  EXPECT_EQ(TextOf(window[form1::kVersionBox]), "Windows 11 Pro");
  EXPECT_EQ(TextOf(window[form1::kKeyBox]), "VK7JG-NPHTM-C97JM-9MPGT-3V66T");
  EXPECT_TRUE(IsWindowEnabled(window[form1::kChangeKeyButton]));
  OnNextModal(frmchangekey::kDesign.name, [&](ui::win32::Win32Window& entry) {
    for (std::string_view box : presenters::frmchangekey::kKeyBoxes) Type(Find(entry, box), "bcdfg");
    Click(Find(entry, frmchangekey::kChangeKeyButton));
    Click(Find(entry, frmchangekey::kExitButton));
  });
  Click(window[form1::kChangeKeyButton]);
  EXPECT_EQ(window.ports.fakes.keyInstaller.through,
            std::vector<platform::KeyInstallationClass>{platform::KeyInstallationClass::SoftwareLicensing});
}

}  // namespace
}  // namespace mirabex::test
