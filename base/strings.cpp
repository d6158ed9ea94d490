/*
 * Looks up interface texts by number in the one loaded language library and applies the caption
 * rules built on that lookup. UiLanguage::Instance holds the shared library, language ids and
 * font; LoadString reads the library there and the caption functions go through LoadString, so a
 * library must be loaded or set before numbered captions show any text.
 */
#include "base/strings.h"

#include <cctype>

#include "base/settings.h"
#include "base/text_number.h"

namespace vkn {
namespace {

// Cuts after maxChars UTF-8 characters.
std::string FirstChars(const std::string& text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // Cuts where the first surplus character starts: with maxChars 2, "aéb" is cut at byte 3,
    // after both bytes of the é.
    if (starts && chars++ == maxChars) return text.substr(0, i);
  }
  return text;
}

}  // namespace

UiLanguage& UiLanguage::Instance() {
  static UiLanguage instance;
  return instance;
}

bool UiLanguage::LoadLibrary(plat::LibraryLoader& loader, const std::string& folder,
                             std::int32_t languageId, std::string* error) {
  if (library_) return true;
  // Both ids are set before the load and stay set when it fails; library_ is then null, so a later
  // call tries again.
  languageId_ = languageId;
  languageIdToSave_ = languageId;
  library_ = LanguageLibrary::Load(loader, folder, languageId, error);
  return library_ != nullptr;
}

void UiLanguage::SetLibrary(std::unique_ptr<LanguageLibrary> library) {
  library_ = std::move(library);
}

void UiLanguage::SetFont(std::string name, float size) {
  fontName_ = std::move(name);
  fontSize_ = size;
}

void UiLanguage::Reset() {
  *this = UiLanguage();
}

std::string LoadString(std::int32_t id) {
  const LanguageLibrary* library = UiLanguage::Instance().Library();
  if (!library) return {};
  return FirstChars(library->String(id), kMaxStringChars);
}

std::int32_t CurrentLanguageId() {
  return UiLanguage::Instance().LanguageId();
}

bool IsSymbolFont(std::string_view fontName) {
  std::string name(TrimBlanks(fontName));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "wingdings" || name == "webdings";
}

std::string LocalizedCaption(std::string_view caption) {
  // Only the leading digits count: "120 Units" becomes string 120 and the rest is dropped.
  std::int32_t id = LeadingInt(caption);
  return id > 0 ? LoadString(id) : std::string(caption);
}

std::string LocalizedMenuCaption(std::string_view caption, std::int32_t helpId) {
  return helpId > 0 ? " " + LoadString(helpId) + " " : std::string(caption);
}

void ReadFontSetting(const plat::SettingsStore& store, std::string_view defaultName,
                     float defaultSize) {
  UiLanguage& ui = UiLanguage::Instance();
  // HasFont tests the name alone, so a font set with an empty name still counts as unknown.
  if (ui.HasFont()) return;
  std::string name = ReadSetting(store, settings::kFont.section, settings::kFont.name, defaultName);
  if (TrimBlanks(name).empty()) name = std::string(defaultName);
  float size =
      ReadSingleSetting(store, settings::kFontSize.section, settings::kFontSize.name, defaultSize);
  if (!(size > 0)) size = defaultSize;
  ui.SetFont(std::move(name), size);
}

}  // namespace vkn
