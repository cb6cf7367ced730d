#include "presenters/main/encryption_panel_presenter.h"

#include "core/ansi_text.h"
#include "core/key_reports.h"
#include "core/text_cipher.h"
#include "platform/pick_file_to_open.h"
#include "platform/text_file.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/save_in_chosen_folder.h"

namespace mirabex::presenters {
namespace {

constexpr std::string_view kOpenTitle = "Select file to open! The File Ends with .qmx";
constexpr std::string_view kKeyFileFilter = "MirabexFiles *.qmx|*.qmx";

constexpr std::string_view kText = "Text10";
constexpr std::string_view kKey = "Text9";
constexpr std::string_view kKeyLabel = "Label12";
constexpr std::string_view kPath = "Txtpath";

}  // namespace

EncryptionPanelPresenter::EncryptionPanelPresenter(WindowView& view, const platform::DesktopPorts& ports,
                                                   std::function<void()> showAboutPanel)
    : view_(view), ports_(ports), showAboutPanel_(std::move(showAboutPanel)) {}

void EncryptionPanelPresenter::SetReport(std::string_view ansiReport) {
  view_.SetText(kText, ansi::ToUtf8(ansiReport));
}

void EncryptionPanelPresenter::OnClick(std::string_view control) {
  if (control == "Command37") {
    OpenKeyFile();
  } else if (control == "Command38") {
    SaveKeyFile();
  } else if (control == "Command39") {
    Transform(EncryptText);
  } else if (control == "Command40") {
    Transform(DecryptText);
  } else if (control == "Command41") {
    showAboutPanel_();  // the key and the text stay
  } else if (control == "Command42") {
    Clear();
  } else if (control == "ShowKey") {
    ToggleKeyShown();
  }
}

void EncryptionPanelPresenter::OnMouseMove(std::string_view control, MouseButtons) {
  if (control == kKeyLabel) MarkKeyLabelHovered();
}

void EncryptionPanelPresenter::OpenKeyFile() {
  platform::OpenFileRequest request;
  request.DialogTitle = kOpenTitle;
  request.Filter = kKeyFileFilter;
  platform::PickFileToOpen(ports_.openDialog, request);
  if (request.FileName.empty()) return;
  view_.SetText(kPath, request.FileName);
  SetReport(platform::ReadTextFile(request.FileName).text);
}

void EncryptionPanelPresenter::SaveKeyFile() {
  SaveInChosenFolder(ports_.folders, ports_.resultDialog, reports::kKeyFileName, view_.Text(kText), OnSuccess::Confirm);
}

void EncryptionPanelPresenter::Transform(std::string (*cipher)(std::string_view text, std::string_view key)) {
  SetReport(cipher(ansi::FromUtf8(view_.Text(kText)), ansi::FromUtf8(view_.Text(kKey))));
}

void EncryptionPanelPresenter::Clear() {
  view_.SetText(kKey, "");
  view_.SetText(kText, "");
}

void EncryptionPanelPresenter::ToggleKeyShown() {
  keyShown_ = !keyShown_;
  view_.SetMasked(kKey, !keyShown_);
}

void EncryptionPanelPresenter::MarkKeyLabelHovered() {
  FontDesign font = FontOf(form1::kDesign, kKeyLabel);
  font.underline = true;
  view_.SetFont(kKeyLabel, font);
  view_.SetTextColour(kKeyLabel, kBlue);
}

}  // namespace mirabex::presenters
