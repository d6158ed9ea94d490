// The ambient locale id the host form offers its map control.
#pragma once

#include <cstdint>
#include <string>

class QLocale;

namespace vkn {

// The Windows-style locale id of locale (1033 for English (United States)); 0 for a locale
// without one here.
std::int32_t LocaleIdOf(const QLocale& locale);

// The user's locale id, but only when folder holds a language library for it; otherwise 0, which
// makes the control take English instead of starting without any texts.
std::int32_t AmbientLocaleId(const std::string& folder);

}  // namespace vkn
