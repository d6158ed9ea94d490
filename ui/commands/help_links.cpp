#include "ui/commands/help_links.h"

#include <algorithm>
#include <cctype>

namespace vkn {

std::string HelpStartPagePath(std::string_view programFolder, std::int32_t languageId) {
  std::string path(programFolder);
  if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
  path += std::to_string(languageId);
  path += "/start.html";
  return path;
}

std::string MailToAddress(std::string_view address) {
  constexpr std::string_view kScheme = "mailto:";
  const bool hasScheme =
      address.size() >= kScheme.size() &&
      std::equal(kScheme.begin(), kScheme.end(), address.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  return hasScheme ? std::string(address) : std::string(kScheme) + std::string(address);
}

}  // namespace vkn
