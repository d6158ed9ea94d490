// The user's arrangement of the main toolbar: which buttons stand in which order, which are
// hidden, and where the separators are. It is kept in the settings as one text, entries joined by
// ",": "#<id>" a shown button, "!#<id>" a hidden one, "|" a separator, "_" an empty button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vkn {

struct ToolbarEntry {
  enum class Kind { kButton, kSeparator, kPlaceholder };
  Kind kind = Kind::kButton;
  int command = 0;  // of a button
  bool hidden = false;

  bool operator==(const ToolbarEntry&) const = default;
  static ToolbarEntry Button(int command, bool hidden = false) {
    return {Kind::kButton, command, hidden};
  }
  static ToolbarEntry Separator() { return {Kind::kSeparator, 0, false}; }
  static ToolbarEntry Placeholder() { return {Kind::kPlaceholder, 0, false}; }
};

using ToolbarArrangement = std::vector<ToolbarEntry>;

std::string ArrangementToText(const ToolbarArrangement& arrangement);

// The saved arrangement applied to the buttons the toolbar definition offers now: the saved
// order and visibility; buttons the definition no longer has are dropped, and buttons it has that
// the text lacks come at the end, shown. Unreadable entries are skipped; an empty or wholly
// unreadable text keeps the definition as it is.
ToolbarArrangement RestoreArrangement(std::string_view text, const ToolbarArrangement& definition);

}  // namespace vkn
