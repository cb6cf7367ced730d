#pragma once

// The values the program is built with: the application's title, the maker's
// addresses, and the credit lines of a printed report. They live here alone,
// so that changing one changes it everywhere.

#include <string_view>

namespace mirabex::settings {

inline constexpr std::string_view kApplicationTitle = "Mirabex 1.73";
// The main window's title text, and without its leading space its caption.
inline constexpr std::string_view kTitleText = " Mirabex 1.73 Final";
inline constexpr std::string_view kWindowCaption = kTitleText.substr(1);

inline constexpr std::string_view kMakerName = "Mirabex Developers";
inline constexpr std::string_view kHomePageDomain = "www.mirabex.example";
inline constexpr std::string_view kHomePageAddress = "www.mirabex.example";
inline constexpr std::string_view kSupportForumAddress = "www.mirabex.example/forum";
inline constexpr std::string_view kDonationAddress = "www.mirabex.example/donate";
inline constexpr std::string_view kSupportEmail = "support@mirabex.example";

// The knowledge-base article on backing up and restoring the registry.
inline constexpr std::string_view kRegistryBackupArticleAddress = "https://support.microsoft.com/kb/256986";

// The credit line printed after " By: ".
inline constexpr std::string_view kAuthorCredit = "Mirabex Developers";

}  // namespace mirabex::settings
