/*
 * Draws the three marks once, on the first request, and then hands out pointers into that one
 * shared array.
 */
#include "ui/icons/sequence_marks.h"

#include <array>

#include "ui/icons/icon_painter.h"

namespace vkn::icons {
namespace {

using art::Box;
using art::Ellipse;
using art::Polygon;

Icon Breakpoint() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 6.5f, 6.5f), kRed);
  p.Fill(Box(5, 5, 7, 6), 0xFCA5A5);
  p.Fill(Box(5, 6, 6, 7), 0xFCA5A5);
  return p.Finish();
}

// Narrow enough to leave the breakpoint's rim showing round it when drawn over it.
Icon CurrentArrow() {
  IconPainter p;
  p.Draw(Polygon({{1.5f, 5.5f}, {8, 5.5f}, {8, 2}, {14.5f, 8}, {8, 14}, {8, 10.5f}, {1.5f, 10.5f}}),
         kYellow);
  return p.Finish();
}

Icon Disabled() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 6.5f, 6.5f), kSilver);
  // The bar is centred on (8, 8), the disc's centre, so turning it by 45 degrees about that point
  // keeps it inside the rim.
  p.Fill(art::Rotate(Box(3, 7, 13, 9), 8, 8, 45), kGrey.outline);
  return p.Finish();
}

}  // namespace

const Icon* SequenceMarkPicture(int picture) {
  static const std::array<Icon, kSequenceMarkPictures> pictures = {Breakpoint(), CurrentArrow(),
                                                                   Disabled()};
  // Checked before the cast: picture 0 would otherwise become a huge index.
  if (picture < 1 || picture > kSequenceMarkPictures) return nullptr;
  return &pictures[static_cast<std::size_t>(picture - 1)];
}

}  // namespace vkn::icons
