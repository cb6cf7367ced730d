#pragma once

// The main window Form1 as data: its shapes, the navigation bar, and the four
// panels in one place (About Frame1, Windows Frame2, Windows 98/ME Frame5,
// encryption Frame9), with every control of each.

#include "core/settings.h"
#include "presenters/design/control_design.h"

namespace mirabex::presenters::form1 {

inline constexpr Rgb kDarkGreen{0, 128, 0};
inline constexpr Rgb kGreen{0, 192, 0};
inline constexpr Rgb kLightGrey{224, 224, 224};

inline constexpr FontDesign kTahoma{"Tahoma", 8.25};
inline constexpr FontDesign kTahomaBold{"Tahoma", 8.25, true};
inline constexpr FontDesign kLabelFont{"Tahoma", 9.75};
inline constexpr FontDesign kLabelBold{"Tahoma", 9.75, true};
inline constexpr FontDesign kTitleFont{"Tahoma", 9.75, true};
inline constexpr FontDesign kLinkFont{"Tahoma", 11.25, true, true};
inline constexpr FontDesign kTrebuchet{"Trebuchet MS", 9.75};
inline constexpr FontDesign kTrebuchetBold{"Trebuchet MS", 9.75, true};
inline constexpr FontDesign kHeadingFont{"Trebuchet MS", 9.75, true, true};

inline constexpr TwipsBox kPanelArea{2400, 840, 8295, 5055};

inline constexpr std::string_view kTrademarkNotice =
    "Microsoft, Windows 2000, Windows XP, Windows Server 2003, Windows Vista, Windows 7 and Office are either "
    "registered trademarks or trademarks of Microsoft Corporation in the US and/or other countries.";

inline constexpr std::string_view kWindows98Notice =
    "Above is your Windows Information For Windows 98/ME/95, Mirabex Doesnot Provide Key changing Facility For "
    "Windows 98 due to security reasons! ";

using enum ControlKind;

// Navigation buttons: 1695 x 375 at left 120 inside the bar.
constexpr ControlDesign NavigationButton(std::string_view name, std::string_view caption, int top,
                                         std::optional<Rgb> background = {}) {
  return {.name = name,
          .kind = Button,
          .parent = "Frame11",
          .caption = caption,
          .box = {120, top, 1695, 375},
          .background = background};
}

// A row of an information panel: its label on the panel, level with its
// value box in the panel's inner frame.
constexpr ControlDesign RowLabel(std::string_view name, std::string_view parent, std::string_view caption,
                                 TwipsBox box) {
  return {.name = name, .kind = Label, .parent = parent, .caption = caption, .box = box, .font = kLabelFont};
}
constexpr ControlDesign ValueBox(std::string_view name, std::string_view parent, int top, FontDesign font) {
  return {.name = name,
          .kind = TextBox,
          .parent = parent,
          .box = {180, top, 3975, 360},
          .font = font,
          .textColour = kBlack,
          .background = kWhite};
}
constexpr ControlDesign PanelFrame(std::string_view name) {
  return {.name = name, .kind = Frame, .box = kPanelArea, .background = kWhite};
}
constexpr ControlDesign EncryptionButton(std::string_view name, std::string_view caption, int left, int tabIndex) {
  return {.name = name,
          .kind = Button,
          .parent = "Frame15",
          .caption = caption,
          .box = {left, 3240, 915, 375},
          .tabIndex = tabIndex};
}

inline constexpr ControlDesign kControls[] = {
    // Shapes, drawn in this order behind everything.
    {.name = "Shape1", .kind = Rectangle, .box = {0, 0, 11055, 6615}, .border = kDarkGreen, .borderWidth = 5},
    {.name = "Shape2",
     .kind = RoundedRectangle,
     .box = {120, 120, 10935, 495},
     .background = kGreen,
     .border = kDarkGreen,
     .borderWidth = 3},
    {.name = "Shape3",
     .kind = Rectangle,
     .box = {120, 720, 10800, 5775},
     .background = kLightGrey,
     .border = kSilver,
     .borderWidth = 3},

    {.name = "Label11",
     .kind = WrappedLabel,
     .caption = settings::kTitleText,
     .box = {240, 150, 10815, 495},
     .font = kTitleFont,
     .textColour = kWhite},
    {.name = "Label6",
     .kind = Label,
     .caption = "Mirabex 1.73 Final - Supports- Windows XP, Vista, 7, 32bit and 64 bit OS. MS Office XP,2003, "
                "2007, 2010",
     .box = {360, 6000, 10335, 255},
     .font = kTahoma},

    // Navigation bar
    {.name = "Frame11", .kind = Frame, .box = {360, 840, 1935, 5055}, .background = kWhite},
    NavigationButton("Command1", "Windows XP, Vista, 7", 120),
    NavigationButton("Command24", "Windows 98 / ME", 480),
    NavigationButton("Command25", "MS Office", 840),
    NavigationButton("Command29", "About", 1200),
    {.name = "Command13",
     .kind = Button,
     .parent = "Frame11",
     .caption = "Help/ Support",
     .box = {120, 1560, 1695, 375},
     .font = kTahomaBold,
     .enabled = false},
    NavigationButton("Command35", "Support on Forum", 1920, kLightGrey),
    NavigationButton("Command34", settings::kHomePageDomain, 2280, kLightGrey),
    NavigationButton("Command33", "Donate", 2640, kLightGrey),
    NavigationButton("Command36", "E&XIT", 4080, kWhite),

    // About panel
    PanelFrame("Frame1"),
    {.name = "Label37",
     .kind = Label,
     .parent = "Frame1",
     .caption = "License Agreement!",
     .box = {240, 150, 7815, 300},
     .font = kHeadingFont},
    {.name = "Label10",
     .kind = LinkLabel,
     .parent = "Frame1",
     .caption = "Disclaimer",
     .box = {240, 510, 1800, 330},
     .font = kLinkFont,
     .textColour = kBlue},
    {.name = "Label34",
     .kind = Label,
     .parent = "Frame1",
     .box = {240, 900, 7815, 270},
     .font = kLabelBold,
     .textColour = kRed},
    {.name = "Label35",
     .kind = WrappedLabel,
     .parent = "Frame1",
     .caption = kTrademarkNotice,
     .box = {240, 1200, 7815, 780},
     .font = kLabelBold},
    {.name = "Text12", .kind = ReadOnlyTextArea, .parent = "Frame1", .box = {240, 2100, 7815, 2775}},

    // Windows panel
    PanelFrame("Frame2"),
    {.name = "Frame3", .kind = BoxFrame, .parent = "Frame2", .box = {2040, 150, 6060, 4500}},
    RowLabel("Text1Label", "Frame2", "Windows Version:", {240, 360, 1740, 360}),
    ValueBox("Text1", "Frame3", 210, kTrebuchetBold),
    RowLabel("Text2Label", "Frame2", "Product Key:", {240, 960, 1740, 360}),
    ValueBox("Text2", "Frame3", 810, kTrebuchetBold),
    {.name = "Command4", .kind = Button, .parent = "Frame3", .caption = "Copy", .box = {180, 1440, 900, 375}},
    {.name = "Command5", .kind = Button, .parent = "Frame3", .caption = "Save", .box = {1170, 1440, 900, 375}},
    {.name = "Command6", .kind = Button, .parent = "Frame3", .caption = "Print", .box = {2160, 1440, 900, 375}},
    {.name = "Command7", .kind = Button, .parent = "Frame3", .caption = "Encrypt", .box = {3150, 1440, 960, 375}},
    {.name = "Command10", .kind = Button, .parent = "Frame3", .caption = "Change Key", .box = {4200, 1440, 1260, 375}},
    RowLabel("Text25Label", "Frame2", "Service Pack:", {240, 2220, 1740, 360}),
    ValueBox("Text25", "Frame3", 2070, kTrebuchetBold),
    RowLabel("Text3Label", "Frame2", "Owner:", {240, 2820, 1740, 360}),
    ValueBox("Text3", "Frame3", 2670, kTrebuchetBold),
    RowLabel("Text4Label", "Frame2", "Organization:", {240, 3420, 1740, 360}),
    ValueBox("Text4", "Frame3", 3270, kTrebuchetBold),
    RowLabel("Text24Label", "Frame2", "Product ID:", {240, 4020, 1740, 360}),
    ValueBox("Text24", "Frame3", 3870, kTrebuchetBold),
    // The bracket joining the owner and organization rows to "Modify Info".
    {.name = "Line1", .kind = Line, .parent = "Frame3", .box = {4185, 2835, 225, 15}, .background = kBlack},
    {.name = "Line2", .kind = Line, .parent = "Frame3", .box = {4185, 3435, 225, 15}, .background = kBlack},
    {.name = "Line3", .kind = Line, .parent = "Frame3", .box = {4410, 2835, 15, 615}, .background = kBlack},
    {.name = "Command8", .kind = Button, .parent = "Frame3", .caption = "Modify Info", .box = {4500, 2955, 1290, 375}},

    // Windows 98/ME panel
    PanelFrame("Frame5"),
    {.name = "Frame6",
     .kind = CaptionFrame,
     .parent = "Frame5",
     .caption = "Info!",
     .box = {2790, 120, 5340, 4800},
     .background = kWhite},
    RowLabel("Text19Label", "Frame5", "Computer Name", {150, 480, 2580, 360}),
    ValueBox("Text19", "Frame6", 360, kLabelBold),
    RowLabel("Text7Label", "Frame5", "Windows Version", {150, 1050, 2580, 360}),
    ValueBox("Text7", "Frame6", 930, kLabelBold),
    RowLabel("Text8Label", "Frame5", "Product Key", {150, 1620, 2580, 360}),
    ValueBox("Text8", "Frame6", 1500, kLabelBold),
    RowLabel("Text14Label", "Frame5", "Registered User", {150, 2190, 2580, 360}),
    ValueBox("Text14", "Frame6", 2070, kLabelBold),
    RowLabel("Text15Label", "Frame5", "Registered Organization", {150, 2760, 2580, 360}),
    ValueBox("Text15", "Frame6", 2640, kLabelBold),
    {.name = "Command2", .kind = Button, .parent = "Frame6", .caption = "Save Info", .box = {180, 3240, 1350, 375}},
    {.name = "Command3", .kind = Button, .parent = "Frame6", .caption = "Encrypt", .box = {1650, 3240, 1350, 375}},
    {.name = "Label55",
     .kind = WrappedLabel,
     .parent = "Frame6",
     .caption = kWindows98Notice,
     .box = {180, 3780, 4980, 900},
     .font = kTrebuchet},

    // Encryption panel
    PanelFrame("Frame9"),
    {.name = "Label1",
     .kind = WrappedLabel,
     .parent = "Frame9",
     .caption = "Encryption and Dcryption Process can be seen here",
     .box = {120, 120, 1950, 600}},
    {.name = "Label2",
     .kind = WrappedLabel,
     .parent = "Frame9",
     .caption = "A Encryption Key can Make Your Keys Encryption More Stronger! Enter Carefully, the one which you "
                "can remember and note it down some where!",
     .box = {120, 840, 1950, 2250}},
    {.name = "Frame15", .kind = BoxFrame, .parent = "Frame9", .box = {2190, 0, 6105, 5055}},
    {.name = "Text10", .kind = ExactTextArea, .parent = "Frame15", .box = {120, 120, 5865, 3000}, .tabIndex = 1},
    EncryptionButton("Command37", "&........", 120, 2),
    EncryptionButton("Command38", "Sa&ve", 1110, 3),
    EncryptionButton("Command39", "Encrypt", 2100, 4),
    EncryptionButton("Command40", "DeCrypt", 3090, 5),
    EncryptionButton("Command41", "Cancel", 4080, 6),
    EncryptionButton("Command42", "Clear", 5070, 7),
    {.name = "Label12", .kind = Label, .parent = "Frame15", .caption = "Encryption Key", .box = {120, 3780, 1350, 315}},
    // The key is a secret: masked, and shown only while "Sho&w" is pressed in.
    {.name = "Text9", .kind = SecretBox, .parent = "Frame15", .box = {1500, 3750, 3600, 345}, .tabIndex = 0},
    {.name = "ShowKey", .kind = ToggleButton, .parent = "Frame15", .caption = "Sho&w", .box = {5160, 3750, 825, 345}},
    {.name = "Label15",
     .kind = WrappedLabel,
     .parent = "Frame15",
     .caption = "You Must Provide the Same Encryption Key as You Entered while Encrypting IT., If it was blank then "
                "leave it blank..",
     .box = {120, 4200, 5865, 720},
     .textColour = kRed},
    // The path of the key file opened last.
    {.name = "Txtpath", .kind = TextBox, .parent = "Frame9", .box = {0, 0, 1500, 300}, .visible = false},
};

inline constexpr WindowDesign kDesign{"Form1", 11085, 6660, kTahoma, kControls};

}  // namespace mirabex::presenters::form1
