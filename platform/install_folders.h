// Where an installed copy keeps what it loads by name: the engine and language libraries in the
// plug-in folder (lib/vornakon), the help pages in the data folder (share/vornakon). Both are
// found from the folder of the platform library itself, so every program linked against an
// installed copy finds them, wherever the program lies.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Empty when the folder of the platform library cannot be told.
std::string InstalledPluginFolder();
std::string InstalledDataFolder();

// The first of folders (empty ones skipped) holding a file name; the first folder when none
// does, so that a failure names the place the file was looked for first.
std::string FolderHolding(const std::vector<std::string>& folders, const std::string& name);

}  // namespace plat
