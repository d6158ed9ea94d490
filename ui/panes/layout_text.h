// The stored form of the editor's layout values: the text of XML attributes without their
// element, name="value" followed by a space for each attribute. Readers wrap the text in an
// element and read its attributes; a missing attribute, an empty value or a text that does not
// parse as an attribute list gives the defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/panes/pane_record.h"

namespace vkn {

// X, Y, W, H, Docked, Visible, Align, Percent, in that order.
std::string PaneValueText(const PaneRecord& record);
// The stored pane over current: Align, Percent, Docked and Visible default to current's, X and
// Y to 0, W and H to 200. An Align that is no dock side and a Percent outside 0 ... 1 keep
// current's; a negative W or H is cut to 0.
PaneRecord ReadPaneValue(std::string_view text, const PaneRecord& current);

// The sizes the dock sites take from a stored "DockSites" value.
struct DockSiteSizes {
  int left = 100;
  int top = 70;
  int right = 250;
  int bottom = 150;
};
// "Left", "Top", "Right", "Bottom", in that order.
std::string DockSitesText(const DockSiteSizes& sizes);
// None for an empty value or one that does not parse; else the stored sizes (negative ones cut
// to 0) over the defaults.
std::optional<DockSiteSizes> ReadDockSites(std::string_view text);

struct PalettePosition {
  int x = 0;
  int y = 0;
};
std::string ActionKeysText(PalettePosition position);
// None for an empty value or one that does not parse; else the stored X and Y over current.
std::optional<PalettePosition> ReadActionKeys(std::string_view text, PalettePosition current);

}  // namespace vkn
