/*
 * Stacks title, optional toolbar and content downwards from the pane's top edge, cutting sizes at
 * 0 for panes too small to hold them.
 */
#include "ui/panes/pane_interior.h"

#include <algorithm>

namespace vkn {

PaneInterior ComputePaneInterior(const PaneInteriorInput& in) {
  const int c = in.captionHeight;
  PaneInterior out;
  out.hideButton = {in.width - c + 1, 2, std::max(0, c - 3), std::max(0, c - 5)};
  out.title = {0, 0, std::max(0, in.width), std::max(0, c - 1)};
  out.titleTooltip = in.titleTextWidth > in.width - c;
  int top = c;
  if (in.toolbarHeight >= 0) {
    out.toolbar = {0, c, std::max(0, in.width), in.toolbarHeight};
    // One pixel stays free under the toolbar, even one of height 0: caption 18 and toolbar 24
    // start the content area at 43.
    top = c + in.toolbarHeight + 1;
  }
  const int height = std::max(0, in.height - top);
  out.bordered = in.bordered;
  if (in.bordered) {
    out.content = {1, top + 1, std::max(0, in.width - 2), std::max(0, height - 2)};
    out.border = {0, top, std::max(0, in.width), height};
  } else {
    out.content = {0, top, std::max(0, in.width), height};
  }
  return out;
}

}  // namespace vkn
