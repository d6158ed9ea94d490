// The languages the editor can be shown in: one per language library "vknlg" + four digits +
// ".so" found in the program's folders, named as the desktop's locale data names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QString;

namespace vkn {

// The language ids of the libraries in folder, in the order of the file names. A name whose four
// characters after "vknlg" are not all digits contributes nothing; neither does a folder that
// cannot be read.
std::vector<std::int32_t> LanguageIdsInFolder(const std::string& folder);

// The ids of every folder in turn, each id once (the first folder that has it wins).
std::vector<std::int32_t> LanguageIdsInFolders(const std::vector<std::string>& folders);

// The name of a Windows locale id in its own language, as "English (United States)" or
// "français (France)"; the id in decimal for one the locale data does not know.
QString LanguageName(std::int32_t languageId);

// Fills list with one entry per id (item data the id, text its LanguageName) and selects the
// entry of currentId, or none when it is not listed.
void FillLanguages(QComboBox* list, const std::vector<std::int32_t>& ids, std::int32_t currentId);

}  // namespace vkn
