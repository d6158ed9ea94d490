// Maps named from outside the editor: a file on the program's command line and a file dropped on
// the window. Either takes the place of the current map, through the control's own prompts.
#pragma once

#include <optional>
#include <string>

class QMimeData;

namespace vkn {

class VKNMap;

// Reads the map file at path into map. A file that is missing or cannot be read is reported, as
// the reader reports one it cannot use; the current map then stays. True when the file was read.
bool OpenMapFileNamed(VKNMap& map, const std::string& path);

// The one local map file (".vkm", any case) a drag carries, or none.
std::optional<std::string> DroppedMapFile(const QMimeData& data);

}  // namespace vkn
