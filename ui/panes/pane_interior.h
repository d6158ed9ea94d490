// Where the parts of a pane go inside it: the title bar, the hide button, an optional toolbar
// under the title, and the content, inset by a pixel inside a drawn border when it is bordered.
#pragma once

#include "ui/panes/pane_rect.h"

namespace vkn {

struct PaneInteriorInput {
  int width = 0;  // the pane's inside, without a floating pane's sizing frame
  int height = 0;
  int captionHeight = 18;  // the small caption's height
  int toolbarHeight = -1;  // less than 0: no toolbar
  bool bordered = false;
  int titleTextWidth = 0;  // the title text's width in the title font
};

struct PaneInterior {
  PaneRect title;
  PaneRect hideButton;
  PaneRect toolbar;  // empty without a toolbar
  PaneRect content;
  PaneRect border;  // the drawn 1-pixel frame of a bordered content; empty otherwise
  bool bordered = false;
  bool titleTooltip = false;  // the title does not fit beside the hide button
};

PaneInterior ComputePaneInterior(const PaneInteriorInput& in);

}  // namespace vkn
