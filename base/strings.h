// Texts by number and the user-interface language and font. They are process-wide: every map
// control of the process shares one language library, one language id and one font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/language_library.h"
#include "platform/services.h"

namespace vkn {

// LoadString returns at most this many characters of a text.
inline constexpr std::size_t kMaxStringChars = 254;

// The process-wide language state. Tests call Reset() between cases.
class UiLanguage {
 public:
  static UiLanguage& Instance();

  // Once per process: unless a library is loaded already, the language id in use (and the one to
  // save) becomes languageId and its library is loaded from folder. False, with error set, when
  // it cannot be loaded: texts are then empty.
  bool LoadLibrary(plat::LibraryLoader& loader, const std::string& folder, std::int32_t languageId,
                   std::string* error);
  void SetLibrary(std::unique_ptr<LanguageLibrary> library);
  void UnloadLibrary() { library_.reset(); }
  const LanguageLibrary* Library() const { return library_.get(); }

  std::int32_t LanguageId() const { return languageId_; }
  void SetLanguageId(std::int32_t id) { languageId_ = id; }
  // Written to the settings when the last control ends; the options dialog changes it for the
  // next start while the texts of this run stay in the loaded language. 0 = nothing to save.
  std::int32_t LanguageIdToSave() const { return languageIdToSave_; }
  void SetLanguageIdToSave(std::int32_t id) { languageIdToSave_ = id; }

  bool HasFont() const { return !fontName_.empty(); }
  const std::string& FontName() const { return fontName_; }
  float FontSize() const { return fontSize_; }
  void SetFont(std::string name, float size);

  void Reset();

 private:
  std::unique_ptr<LanguageLibrary> library_;
  std::int32_t languageId_ = 0;
  std::int32_t languageIdToSave_ = 0;
  std::string fontName_;
  float fontSize_ = 0;
};

// The text of string id `id`, at most kMaxStringChars characters (UTF-8 characters, never cut
// inside one); empty without a library, for an unknown id or an empty text.
std::string LoadString(std::int32_t id);

std::int32_t CurrentLanguageId();

// Font name := setting "Font" (default defaultName), size := setting "FontSize" (default
// defaultSize), once per process: nothing happens when a font is known already. An empty name or
// a size that is not a number greater than 0 takes the default.
void ReadFontSetting(const plat::SettingsStore& store, std::string_view defaultName,
                     float defaultSize);

// The rules by which forms replace numeric placeholders (LocalizeControls); the forms apply
// them to their own controls and set the font.
//
// Whether a font is one of the symbol fonts "Wingdings" and "Webdings" (any case), whose
// controls are left untouched.
bool IsSymbolFont(std::string_view fontName);
// A caption or list item whose leading number is greater than 0 becomes the text of that string
// id (empty without a library); any other text stays as it is.
std::string LocalizedCaption(std::string_view caption);
// A menu item with a help-context id greater than 0 shows a space, the text of that string id
// and a space; with 0 it keeps its caption.
std::string LocalizedMenuCaption(std::string_view caption, std::int32_t helpId);

}  // namespace vkn
