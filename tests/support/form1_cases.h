#pragma once

// Cases of the main window that both toolkits' views are tried on.

#include <string_view>

#include "core/settings.h"
#include "presenters/main/panel.h"

namespace mirabex::test {

// The panel buttons pressed in turn, and the panel each leaves alone shown.
struct PanelStep {
  const char* button;
  presenters::Panel shown;
};
inline constexpr PanelStep kPanelSteps[] = {
    {"Command29", presenters::Panel::About},     {"Command1", presenters::Panel::Windows},
    {"Command24", presenters::Panel::Windows98}, {"Command1", presenters::Panel::Windows},
    {"Command29", presenters::Panel::About},     {"Command24", presenters::Panel::Windows98},
};

// The links, clicked in turn, and the address each opens (with "http://").
struct LinkCase {
  const char* control;
  std::string_view address;
};
inline constexpr LinkCase kLinks[] = {
    {"Command35", settings::kSupportForumAddress},
    {"Command34", settings::kHomePageAddress},
    {"Command33", settings::kDonationAddress},
    {"Label10", settings::kSupportForumAddress},
};

}  // namespace mirabex::test
