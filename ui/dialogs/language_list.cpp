/*
 * Builds the language choice of the editor from the library files on disk. A folder scan turns
 * file names into decimal locale ids, and the scans of several folders are merged without repeats.
 * Each id then gets a display name through a table of locale tags and QLocale. The combo box
 * stores the id as item data, so the current language is found again by id and not by its text.
 */
#include "ui/dialogs/language_list.h"

#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QString>
#include <algorithm>

namespace vkn {
namespace {

constexpr char kPrefix[] = "vknlg";
// Must stay the length of kPrefix, as IdOfFileName cuts the digits out at this offset.
constexpr int kPrefixLength = 5;
constexpr int kIdDigits = 4;
constexpr char kSuffix[] = ".so";

// Windows locale ids of the languages and regions a library is likely to be written for. An id
// of another region falls back to its primary language (the low ten bits).
struct LocaleName {
  std::int32_t id;
  const char* tag;
};
constexpr LocaleName kLocales[] = {
    {1025, "ar-SA"}, {1026, "bg-BG"}, {1027, "ca-ES"}, {1028, "zh-TW"}, {1029, "cs-CZ"},
    {1030, "da-DK"}, {1031, "de-DE"}, {1032, "el-GR"}, {1033, "en-US"}, {1034, "es-ES"},
    {1035, "fi-FI"}, {1036, "fr-FR"}, {1037, "he-IL"}, {1038, "hu-HU"}, {1039, "is-IS"},
    {1040, "it-IT"}, {1041, "ja-JP"}, {1042, "ko-KR"}, {1043, "nl-NL"}, {1044, "nb-NO"},
    {1045, "pl-PL"}, {1046, "pt-BR"}, {1048, "ro-RO"}, {1049, "ru-RU"}, {1050, "hr-HR"},
    {1051, "sk-SK"}, {1053, "sv-SE"}, {1054, "th-TH"}, {1055, "tr-TR"}, {1057, "id-ID"},
    {1058, "uk-UA"}, {1060, "sl-SI"}, {1061, "et-EE"}, {1062, "lv-LV"}, {1063, "lt-LT"},
    {1066, "vi-VN"}, {1069, "eu-ES"}, {1081, "hi-IN"}, {2052, "zh-CN"}, {2055, "de-CH"},
    {2057, "en-GB"}, {2058, "es-MX"}, {2060, "fr-BE"}, {2064, "it-CH"}, {2067, "nl-BE"},
    {2070, "pt-PT"}, {3079, "de-AT"}, {3081, "en-AU"}, {3082, "es-ES"}, {3084, "fr-CA"},
    {4105, "en-CA"}, {4108, "fr-CH"}, {5129, "en-NZ"}, {6153, "en-IE"},
};

const char* TagOf(std::int32_t id) {
  for (const LocaleName& locale : kLocales) {
    if (locale.id == id) return locale.tag;
  }
  return nullptr;
}

// The id's four characters after the prefix, when the name is a language library's.
bool IdOfFileName(const QString& name, std::int32_t* id) {
  // sizeof counts the terminating zero, hence the - 1: 5 + 4 + 3 = 12 characters, as in
  // "vknlg1033.so".
  if (name.size() != kPrefixLength + kIdDigits + static_cast<int>(sizeof(kSuffix)) - 1) {
    return false;
  }
  // Case matters here, while the QDir filter ignores it by default, so "VKNLG1033.SO" is listed
  // but refused.
  if (!name.startsWith(kPrefix) || !name.endsWith(kSuffix)) return false;
  std::int32_t value = 0;
  for (QChar c : name.mid(kPrefixLength, kIdDigits)) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c.unicode() - '0');
  }
  *id = value;
  return true;
}

}  // namespace

std::vector<std::int32_t> LanguageIdsInFolder(const std::string& folder) {
  std::vector<std::int32_t> ids;
  // QDir takes an empty path for the current directory, which would then be searched.
  if (folder.empty()) return ids;
  const QDir dir(QString::fromStdString(folder));
  const QStringList names =
      dir.entryList({QString(kPrefix) + "????" + kSuffix}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    std::int32_t id = 0;
    if (IdOfFileName(name, &id)) ids.push_back(id);
  }
  return ids;
}

std::vector<std::int32_t> LanguageIdsInFolders(const std::vector<std::string>& folders) {
  std::vector<std::int32_t> ids;
  for (const std::string& folder : folders) {
    for (std::int32_t id : LanguageIdsInFolder(folder)) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  return ids;
}

QString LanguageName(std::int32_t languageId) {
  if (const char* tag = TagOf(languageId)) {
    const QLocale locale(QString::fromLatin1(tag));
    return locale.nativeLanguageName() + " (" + locale.nativeTerritoryName() + ")";
  }
  // Another region of a known language: the language alone.
  if (const char* tag = TagOf((languageId & 0x3FF) | 0x400)) {
    // For 4103 (0x1007) the low ten bits are 7, and with 0x400 they give 1031, so the German entry
    // names it.
    const QLocale locale(QString::fromLatin1(tag));
    return locale.nativeLanguageName();
  }
  return QString::number(languageId);
}

void FillLanguages(QComboBox* list, const std::vector<std::int32_t>& ids, std::int32_t currentId) {
  list->clear();
  for (std::int32_t id : ids) list->addItem(LanguageName(id), id);
  // Adding the first entry makes it current; findData gives -1 for an unlisted id, which takes
  // that selection away again.
  list->setCurrentIndex(list->findData(currentId));
}

}  // namespace vkn
