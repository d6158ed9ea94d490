/*
 * Turns the system locale into a numeric id through a first-match table, then keeps that id only
 * if the matching language library exists in the given folder. A result of 0 covers both an
 * unlisted locale and an absent library.
 */
#include "host/ambient_locale.h"

#include <QFileInfo>
#include <QLocale>
#include <array>

#include "base/language_library.h"

namespace vkn {
namespace {

struct LocaleEntry {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: the language's primary locale
  std::int32_t id;
};

// Order matters: rows for one territory must precede their language's AnyTerritory row, which
// would otherwise catch them. Brazilian Portuguese gives 1046, Portuguese from elsewhere 2070, and
// Canadian English falls through to 1033.
constexpr std::array kLocales{
    LocaleEntry{QLocale::English, QLocale::UnitedStates, 1033},
    LocaleEntry{QLocale::English, QLocale::UnitedKingdom, 2057},
    LocaleEntry{QLocale::English, QLocale::AnyTerritory, 1033},
    LocaleEntry{QLocale::German, QLocale::AnyTerritory, 1031},
    LocaleEntry{QLocale::French, QLocale::AnyTerritory, 1036},
    LocaleEntry{QLocale::Spanish, QLocale::AnyTerritory, 3082},
    LocaleEntry{QLocale::Italian, QLocale::AnyTerritory, 1040},
    LocaleEntry{QLocale::Dutch, QLocale::AnyTerritory, 1043},
    LocaleEntry{QLocale::Portuguese, QLocale::Brazil, 1046},
    LocaleEntry{QLocale::Portuguese, QLocale::AnyTerritory, 2070},
    LocaleEntry{QLocale::Polish, QLocale::AnyTerritory, 1045},
    LocaleEntry{QLocale::Russian, QLocale::AnyTerritory, 1049},
    LocaleEntry{QLocale::Japanese, QLocale::AnyTerritory, 1041},
    LocaleEntry{QLocale::Chinese, QLocale::AnyTerritory, 2052},
};

}  // namespace

std::int32_t LocaleIdOf(const QLocale& locale) {
  for (const LocaleEntry& entry : kLocales) {
    if (entry.language != locale.language()) continue;
    if (entry.territory == QLocale::AnyTerritory || entry.territory == locale.territory()) {
      return entry.id;
    }
  }
  return 0;
}

std::int32_t AmbientLocaleId(const std::string& folder) {
  const std::int32_t id = LocaleIdOf(QLocale::system());
  // Leaves before a file name is built from an id that stands for no language.
  if (id == 0) return 0;
  const QString path =
      QString::fromStdString(folder) + "/" + QString::fromStdString(LanguageLibrary::FileName(id));
  return QFileInfo::exists(path) ? id : 0;
}

}  // namespace vkn
