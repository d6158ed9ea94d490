/*
 * Joins the caption's parts; an empty map name drops the modified mark too.
 */
#include "host/window_caption.h"

namespace vkn {

std::string WindowCaption(const std::string& mapName, bool modified, const std::string& program) {
  if (mapName.empty()) return program;
  return mapName + (modified ? "*" : "") + " - " + program;
}

}  // namespace vkn
