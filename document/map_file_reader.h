// Reading a map file into a map control: validation, the sections in file order, their defaults,
// and the tolerant scans of the texture, wall and sequence texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/map_file_writer.h"
#include "engine/vkneng.h"

namespace vkn {

class DocumentMap;

// The question whether to import a map made under other counts (string id).
inline constexpr int kIdImportOtherConfiguration = 178;

// Sets the map up anew from the file at path and reads it in (asking first when its counts
// differ from the configuration's: it is then imported under the name path + "_import"). False
// when there is no such file, it does not parse or is refused, or the user declines; the reason
// was shown.
bool ReadMapFileInto(DocumentMap& map, const std::string& path);

// Fills Texture of tiles[0 .. cellCount) in order from groups of 4 hexadecimal digits (any case);
// a position that does not start such a group is skipped by one character. Cells past the text
// keep their value; values past cellCount are ignored.
void ScanTextures(std::string_view text, Tile* tiles, std::size_t cellCount);
// Every hexadecimal digit of the text is the Wall value (0 to 15) of the next cell; other
// characters are skipped, surplus digits ignored.
void ScanWalls(std::string_view text, Tile* tiles, std::size_t cellCount);

}  // namespace vkn
