// The addresses of the Help menu: the local start page beside the program, and the product home
// page and the author's mail address, which come from the settings so that a site can set them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/settings.h"

namespace vkn {

namespace settings {
// Command HomePage opens this address; without one, the local start page.
inline constexpr Key kHomePage{kSection, "HomePage", Type::Text, ""};
// Command MailAuthor writes to this address ("mailto:" is added when it is missing); without one
// the command is disabled.
inline constexpr Key kAuthorMail{kSection, "AuthorMail", Type::Text, ""};
}  // namespace settings

// program folder, a separator unless it ends in one ("/" or "\"), the language id, "/start.html".
std::string HelpStartPagePath(std::string_view programFolder, std::int32_t languageId);
// The start page beside the program, else the one of an installed copy; the one beside the
// program when neither exists.
std::string FindHelpStartPage(std::string_view programFolder, std::int32_t languageId);

// "mailto:" + address, unless address names its scheme already (any case).
std::string MailToAddress(std::string_view address);

}  // namespace vkn
