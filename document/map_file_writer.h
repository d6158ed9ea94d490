// The map file text, built by concatenation in the order the reader expects: header, texture
// set, textures, walls, sprites, teams, weapons, template units, map units and the default unit
// sequence. Lines end with CR LF. A save hands it to the file piece by piece as it is made.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/vkneng.h"
#include "platform/services.h"

namespace vkn {

class DocumentMap;

// The hourglass while a map file is read or written; the previous pointer and a hidden progress
// bar come back however the work ends.
class MapFileBusy {
 public:
  explicit MapFileBusy(DocumentMap& map);
  ~MapFileBusy();
  MapFileBusy(const MapFileBusy&) = delete;
  MapFileBusy& operator=(const MapFileBusy&) = delete;
  void Progress(int value);

 private:
  DocumentMap& map_;
  plat::CursorShape previous_ = plat::CursorShape::Arrow;
};

// One line per row; per cell the texture code as 4 upper-case hexadecimal digits.
void AppendTextureRows(std::string& out, const Tile* tiles, int width, int height);
// One line per row; per cell "1" for a wall, else "0".
void AppendWallRows(std::string& out, const Tile* tiles, int width, int height);

// The whole file text of the map's current state. Image paths are made relative to the current
// folder, so the caller enters the map file's folder first. progress is told the progress values
// of the sections as they are built.
std::string MapFileText(DocumentMap& map, const std::function<void(int)>& progress = {});

// Writes the map to its MapFilePath, replacing the file only once the whole text is written, and
// enters the file's folder. False when it failed; the error was shown and an old file is intact.
bool WriteMapFileChecked(DocumentMap& map);

// The version written into every map file (not read back).
inline constexpr char kMapFileVersion[] = "1.0";

}  // namespace vkn
