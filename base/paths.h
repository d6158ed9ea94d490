// Path helpers of the map and configuration files. Paths are written with "/"; a "\" in a stored
// path (maps from elsewhere) is read as a separator. The current folder is the process's working
// directory, which reading and writing a map move to the map's folder so that relative image
// paths refer to it.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

// "\" becomes "/".
std::string NormalizeSeparators(std::string_view path);

std::string CurrentFolder();
// False (and nothing changes) when the folder cannot be entered.
bool SetCurrentFolder(const std::string& folder);

// A relative path is joined to the current folder and canonicalised ("." and ".." resolved
// lexically; links are not followed, the file need not exist). An absolute path comes back
// unchanged but for its separators; an empty path stays empty.
std::string MakeAbsolute(std::string_view path);

// An absolute path becomes relative to the current folder: "./file" for a file in it or below
// ("./img/a.bmp"), "../file" one folder up. Relative and empty paths come back unchanged but
// for their separators.
std::string MakeRelative(std::string_view path);

// The absolute folder of an existing file (no final "/", except for the root itself); empty when
// the path names no existing file (folders do not count).
std::string FolderOfFile(std::string_view path);

// Whether the path names an existing file that is not a folder.
bool FileExists(std::string_view path);

}  // namespace vkn
