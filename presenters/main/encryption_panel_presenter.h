#pragma once

// The encryption panel Frame9 of the main window: encipher and decipher a key
// report under a key the user types, save it as a key file and open one again.

#include <functional>
#include <string>
#include <string_view>

#include "platform/desktop_ports.h"
#include "presenters/view/window_view.h"

namespace mirabex::presenters {

class EncryptionPanelPresenter final : public ControlEvents {
 public:
  // `showAboutPanel` is where "Cancel" goes back to.
  EncryptionPanelPresenter(WindowView& view, const platform::DesktopPorts& ports, std::function<void()> showAboutPanel);

  // Replaces the text area with an ANSI report, as the "Encrypt" buttons do.
  void SetReport(std::string_view ansiReport);

  void OnClick(std::string_view control) override;
  void OnMouseMove(std::string_view control, MouseButtons held) override;

 private:
  void OpenKeyFile();
  void SaveKeyFile();
  void Transform(std::string (*cipher)(std::string_view text, std::string_view key));
  void Clear();
  void ToggleKeyShown();
  void MarkKeyLabelHovered();

  WindowView& view_;
  platform::DesktopPorts ports_;
  std::function<void()> showAboutPanel_;
  bool keyShown_ = false;
};

}  // namespace mirabex::presenters
