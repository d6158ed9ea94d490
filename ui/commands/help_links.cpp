/*
 * Builds the path of a language's help start page, looks for it beside the program and then in the
 * installed data folder, and puts mail addresses into "mailto:" form.
 */
#include "ui/commands/help_links.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/install_folders.h"

namespace vkn {

std::string HelpStartPagePath(std::string_view programFolder, std::int32_t languageId) {
  std::string path(programFolder);
  // Either kind of slash counts as present: "help" and "help/" with language 7 both give
  // "help/7/start.html".
  if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
  path += std::to_string(languageId);
  path += "/start.html";
  return path;
}

std::string FindHelpStartPage(std::string_view programFolder, std::int32_t languageId) {
  const std::string beside = HelpStartPagePath(programFolder, languageId);
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside;
  const std::string installed = plat::InstalledDataFolder();
  if (installed.empty()) return beside;
  const std::string page = HelpStartPagePath(installed, languageId);
  // If neither page exists, the path beside the program is returned, so callers must expect a
  // missing file.
  return std::filesystem::exists(page, error) ? page : beside;
}

std::string MailToAddress(std::string_view address) {
  constexpr std::string_view kScheme = "mailto:";
  // The length test keeps the comparison inside the address. "MailTo:x" is returned unchanged, "x"
  // becomes "mailto:x".
  const bool hasScheme =
      address.size() >= kScheme.size() &&
      std::equal(kScheme.begin(), kScheme.end(), address.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  return hasScheme ? std::string(address) : std::string(kScheme) + std::string(address);
}

}  // namespace vkn
