#pragma once

#include <string>

namespace mirabex::presenters {

// The licence agreement of the About panel, naming the maker and its
// addresses (ANSI, CR LF line breaks).
std::string LicenceAgreementText();

}  // namespace mirabex::presenters
