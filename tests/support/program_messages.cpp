#include "tests/support/program_messages.h"

#include <filesystem>

#include "presenters/keychange/frmchangekey_design.h"
#include "presenters/keychange/frmchangekey_presenter.h"
#include "presenters/main/form1_design.h"
#include "presenters/main/form1_presenter.h"
#include "presenters/office/form3_design.h"
#include "presenters/office/form3_presenter.h"
#include "registry/source/registry_source.h"
#include "tests/support/fake_ports.h"
#include "tests/support/fake_window_view.h"
#include "tests/support/temp_dir.h"
#include "tests/support/windows_systems.h"

namespace mirabex::test {
namespace {

namespace form1 = presenters::form1;
namespace frmchangekey = presenters::frmchangekey;

constexpr char kOffice[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Office\\12.0\\Registration\\{91120000-0011-0000-0000-0000000FF1CE}";

void Append(std::vector<std::string>& messages, const FakePorts& ports) {
  messages.insert(messages.end(), ports.resultDialog.questions.begin(), ports.resultDialog.questions.end());
  messages.insert(messages.end(), ports.resultDialog.messages.begin(), ports.resultDialog.messages.end());
}

// "&Change Key" with the widest key, accepted, refused, and too short.
void KeyInstallationMessages(std::vector<std::string>& messages) {
  for (const bool accepted : {true, false}) {
    FakePorts ports;
    ports.keyInstaller.result = {true, {accepted}};
    FakeWindowView view(presenters::frmchangekey::kDesign);
    presenters::FrmChangeKeyPresenter presenter(view, ports.Ports());
    for (std::string_view box : presenters::frmchangekey::kKeyBoxes) view.Type(box, "WWWWW");
    view.Click(frmchangekey::kChangeKeyButton);
    view.Type(frmchangekey::kKeyBoxes[4], "W");
    view.Click(frmchangekey::kChangeKeyButton);
    Append(messages, ports);
  }
}

// Both owner buttons and the Office key removal on `registry`.
void ChangeMessages(registry::RegistryApi& registry, std::vector<std::string>& messages) {
  FakePorts ports;
  ports.resultDialog.answer = true;
  FakeWindowView main(presenters::form1::kDesign);
  presenters::Form1Presenter presenter(main, registry, "", ports.Ports(), {}, [] {
    auto office = std::make_unique<FakeWindowView>(presenters::form3::kDesign);
    office->whileModal = [](FakeWindowView& shown) { shown.Click(presenters::form3::kChangeKeyButton); };
    return std::unique_ptr<presenters::WindowView>(std::move(office));
  });
  for (std::string_view button : {form1::kModifyInfoButton, form1::kSaveInfoButton, form1::kOfficeButton})
    main.Click(button);
  Append(messages, ports);
}

std::unique_ptr<registry::LoadedRegistry> WithOffice(bool writable) {
  RegistryBuilder builder(writable);
  AddWindowsXp(builder).Value(kOffice, "DigitalProductID", registry::kRegBinary, {0}).String(kOffice, "ProductID", "1");
  return builder.Build();
}

// A .reg export that another program rewrites once it has been read.
void ChangedFileMessages(std::vector<std::string>& messages) {
  const TempDir dir;
  const std::filesystem::path file = dir / "a registry exported with a long name of its own.reg";
  const std::string exported = std::string("Windows Registry Editor Version 5.00\r\n\r\n[") + kOffice +
                               "]\r\n\"DigitalProductID\"=hex:00\r\n\"ProductID\"=\"1\"\r\n\r\n[" +
                               "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n" +
                               "\"RegisteredOwner\"=\"Owner\"\r\n\r\n[" +
                               "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n" +
                               "\"RegisteredOwner\"=\"Owner\"\r\n";
  WriteFileBytes(file, exported);
  const registry::OpenedSource source = registry::OpenRegistrySource({file.string()});
  if (!source.registry) return;
  WriteFileBytes(file, exported + "\r\n");
  ChangeMessages(*source.registry, messages);
}

}  // namespace

std::vector<std::string> ProgramMessages() {
  std::vector<std::string> messages;
  KeyInstallationMessages(messages);
  for (const bool writable : {true, false}) ChangeMessages(*WithOffice(writable), messages);
  ChangedFileMessages(messages);
  return messages;
}

}  // namespace mirabex::test
