/*
 * Appends the sections of one plain text in display order. An empty title or description drops its
 * label and blank line with it, so with both empty the text starts at the rule.
 */
#include "ui/commands/map_info_text.h"

#include "base/strings.h"
#include "ui/commands/command_ids.h"

namespace vkn {

std::string MapInfoText(std::string_view title, std::string_view description,
                        std::string_view filePath) {
  constexpr char kBreak[] = "\r\n";
  std::string text;
  if (!title.empty()) {
    text += LoadString(cmd::kIdMapTitle) + ": ";
    text.append(title);
    text += kBreak;
    text += kBreak;
  }
  if (!description.empty()) {
    text += LoadString(cmd::kIdMapDescription) + ": " + kBreak;
    text.append(description);
    text += kBreak;
    text += kBreak;
  }
  text += std::string(60, '_');
  text += kBreak;
  text += kBreak;
  // The path's line has no condition: an empty path still leaves its label.
  text += LoadString(cmd::kIdFilePath) + " ";
  text.append(filePath);
  return text;
}

}  // namespace vkn
