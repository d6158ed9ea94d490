// The pictures of the sequence editor's marks (its image list imlSeq): 1 breakpoint, 2 the
// current-action arrow, 3 disabled. Picture 4, the arrow over the breakpoint, is composed by the
// view from pictures 2 and 1.
#pragma once

#include "ui/icons/command_icons.h"

namespace vkn::icons {

inline constexpr int kSequenceMarkPictures = 3;

// Picture 1 to 3; nullptr for any other number.
const Icon* SequenceMarkPicture(int picture);

}  // namespace vkn::icons
