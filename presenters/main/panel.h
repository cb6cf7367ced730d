#pragma once

#include <array>
#include <string_view>

namespace mirabex::presenters {

// The main window's four panels, all in one place, one visible at a time.
enum class Panel { About, Windows, Windows98, Encryption };

inline constexpr std::array<Panel, 4> kPanels = {Panel::About, Panel::Windows, Panel::Windows98, Panel::Encryption};

// The panel's frame, by its control name.
constexpr std::string_view PanelFrame(Panel panel) {
  switch (panel) {
    case Panel::About: return "Frame1";
    case Panel::Windows: return "Frame2";
    case Panel::Windows98: return "Frame5";
    case Panel::Encryption: return "Frame9";
  }
  return {};
}

}  // namespace mirabex::presenters
