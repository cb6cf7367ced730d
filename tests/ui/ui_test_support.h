#pragma once

// What the window tests share: registries to open the main window on,
// finding controls by their object names, synthetic mouse moves, and
// answering the result dialog in place of a user.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/qt/qt_text.h"
#include "registry/api/registry_path.h"
#include "tests/support/product_key_encoder.h"
#include "tests/support/registry_builder.h"
#include "tests/support/registry_probe.h"
#include "tests/ui/ui_test_application.h"
#include "ui/keychange/confirmation_frm.h"

namespace mirabex::test {

inline constexpr const char* kNtKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr const char* kWin9xKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kXpKey = "BCDFG-HJKMP-QRTVW-XY234-6789B";
inline constexpr const char* kOtherKey = "QRTVW-XY234-6789B-BCDFG-HJKMP";

// A Windows XP machine: every NT-family value, and the 98/ME key without a
// product name, as NT-family Windows keeps it.
inline RegistryBuilder& AddWindowsXp(RegistryBuilder& builder, std::string_view productName = "Microsoft Windows XP") {
  return builder.String(kNtKey, "ProductName", productName)
      .String(kNtKey, "CSDVersion", "Service Pack 3")
      .String(kNtKey, "ProductID", "55274-640-1011873-23081")
      .String(kNtKey, "RegisteredOwner", "Ada Sample")
      .String(kNtKey, "RegisteredOrganization", "Sample Workshop Ltd.")
      .Value(kNtKey, "DigitalProductId", registry::kRegBinary, MakeDigitalProductId(kXpKey))
      .String(kWin9xKey, "ProgramFilesDir", "C:\\Program Files");
}

inline RegistryBuilder& AddWindows98(RegistryBuilder& builder) {
  return builder.String(kWin9xKey, "ProductName", "Microsoft Windows 98")
      .String(kWin9xKey, "ProductKey", "AAAAA-BBBBB-CCCCC-DDDDD-EEEEE")
      .String(kWin9xKey, "RegisteredOwner", "Bea Sample")
      .String(kWin9xKey, "RegisteredOrganization", "Old Workshop");
}

inline std::unique_ptr<registry::LoadedRegistry> WindowsXpRegistry(bool writable = true) {
  RegistryBuilder builder(writable);
  return AddWindowsXp(builder).Build();
}

inline std::unique_ptr<registry::LoadedRegistry> Windows98Registry(bool writable = true) {
  RegistryBuilder builder(writable);
  return AddWindows98(builder).Build();
}

// The control named `name` below `root`; a missing control fails the test.
template <typename Control = QWidget>
Control& Find(const QWidget& root, const char* name) {
  Control* control = root.findChild<Control*>(name);
  if (!control) throw std::runtime_error(std::string("no control named ") + name);
  return *control;
}

inline std::string AnsiText(const QString& text) { return platform::ToAnsi(text); }

inline void MoveMouse(QWidget& widget, QPoint position, Qt::MouseButtons buttons = Qt::NoButton) {
  QMouseEvent move(QEvent::MouseMove, position, widget.mapToGlobal(position), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

inline void MoveMouseOver(QWidget& widget) { MoveMouse(widget, widget.rect().center()); }

// Sets a value of the NT-family key behind the window's back.
inline void SetNtValue(registry::RegistryApi& registry, std::string_view name, std::uint32_t type,
                       const std::vector<std::uint8_t>& data) {
  registry::HKey key = 0;
  const auto path = registry::SplitRegistryPath(kNtKey, {});
  if (registry.RegOpenKeyExA(path.root, path.keyPath, 0, registry::kKeyWrite | registry::kKeyWow64_64Key, &key) !=
          registry::kErrorSuccess ||
      registry.RegSetValueExA(key, name, type, data.data(), static_cast<std::uint32_t>(data.size())) !=
          registry::kErrorSuccess) {
    throw std::runtime_error("cannot set " + std::string(name));
  }
  registry.RegCloseKey(key);
}

inline void SetNtString(registry::RegistryApi& registry, std::string_view name, std::string_view ansi) {
  std::vector<std::uint8_t> bytes(ansi.begin(), ansi.end());
  bytes.push_back(0);
  SetNtValue(registry, name, registry::kRegSz, bytes);
}

// The string stored in a value, exactly, without the read helper's trimming.
inline std::string StoredAnsiString(registry::RegistryApi& registry, std::string_view fullPath, std::string_view name) {
  const auto path = registry::SplitRegistryPath(fullPath, {});
  const std::optional<std::string> text =
      QueryString(registry, path.root, path.keyPath, name, registry::kKeyRead | registry::kKeyWow64_64Key);
  if (!text) throw std::runtime_error("cannot read " + std::string(name));
  return *text;
}

// Answers every result dialog in place of a user, recording its message,
// with the button `answer` names ("Image1", "Image2" or "Image3").
class DialogAnswerer {
 public:
  explicit DialogAnswerer(const char* answer = "Image3") {
    ui::SetConfirmationModalRun([this, answer](ui::ConfirmationFrm& dialog) {
      messages.push_back(AnsiText(dialog.TxtMsg->toPlainText()));
      Find<QPushButton>(dialog, answer).click();
    });
  }
  ~DialogAnswerer() { ui::SetConfirmationModalRun(nullptr); }
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  std::vector<std::string> messages;
};

// Runs `act` on the modal window once the next modal run has shown it.
inline void OnNextModal(std::function<void(QWidget& modal)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      act(*modal);
    } else {
      ADD_FAILURE() << "no modal window is shown";
    }
  });
}

}  // namespace mirabex::test
