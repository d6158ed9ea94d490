// Pictures of the object tree's nodes: the map, folders, the selection, teams, units, weapons
// and sprites.
#include "ui/icons/icon_painter.h"

namespace vkn::icons {

namespace {

using art::Box;
using art::Ellipse;
using art::Polygon;

// Later calls paint over earlier ones, so the sheet has to come first.
Icon MapRoot() {
  IconPainter p;
  p.Draw(Polygon({{0, 3}, {5, 1}, {10, 3}, {15, 1}, {15, 13}, {10, 15}, {5, 13}, {0, 15}}),
         Tone{0x86C06C, 0x365314});
  // The strips stand at x 5 and x 10, where the sheet's top and bottom edges change direction, so
  // they read as folds.
  p.Fill(Box(5, 2, 6, 14), 0x365314);
  p.Fill(Box(10, 3, 11, 15), 0x365314);
  p.Fill(Ellipse(12.5f, 7, 1.6f, 1.6f), 0xEF4444);
  p.Fill(Ellipse(2.5f, 9.5f, 1.4f, 1.4f), 0x3B82F6);
  return p.Finish();
}

Icon Folder(bool open) {
  IconPainter p;
  p.Draw(Polygon({{0, 3}, {6, 3}, {7.5f, 5}, {15, 5}, {15, 14}, {0, 14}}), kYellow);
  if (open) {
    // The flap lies on the body's bottom edge at y 14 and, drawn second, covers much of the body's
    // lower part.
    p.Draw(Polygon({{2.5f, 8}, {16, 8}, {13.5f, 14}, {0, 14}}), Tone{0xFDE68A, 0x92400E});
  }
  return p.Finish();
}

Icon SelFolder() {
  IconPainter p;
  p.Draw(Polygon({{0, 3}, {6, 3}, {7.5f, 5}, {15, 5}, {15, 14}, {0, 14}}), kYellow);
  // Odd i only: the dots of the frame's top and bottom fall at x 5, 7, 9 and 11.
  for (int i = 0; i < 8; ++i) {
    if (i % 2 == 0) continue;
    p.Pixel(4 + i, 8, kBlue.outline);
    p.Pixel(4 + i, 12, kBlue.outline);
  }
  // The sides bring the corners, such as (4, 8) and (12, 12), which the loop above leaves out.
  for (int y : {8, 10, 12}) {
    p.Pixel(4, y, kBlue.outline);
    p.Pixel(12, y, kBlue.outline);
  }
  return p.Finish();
}

Icon Team() {
  IconPainter p;
  // The grey figure goes first because the blue one overlaps it and has to stay whole in front.
  p.Draw(Ellipse(11, 13.5f, 4.6f, 4.5f), kGrey);
  p.Draw(Ellipse(11, 4.5f, 2.6f, 2.6f), kGrey);
  p.Draw(Ellipse(5.5f, 15, 5, 5), kBlue);
  p.Draw(Ellipse(5.5f, 6.5f, 3, 3), kBlue);
  return p.Finish();
}

Icon Unit() {
  IconPainter p;
  p.Draw(Box(1.5f, 4, 14.5f, 14), kOlive);
  p.Draw(Ellipse(8, 9, 3, 3), Tone{0xA3B06F, 0x3B4424});
  p.Fill(Box(7.5f, 1, 8.5f, 6), 0x3B4424);
  return p.Finish();
}

Icon Weapon() {
  IconPainter p;
  // Both ends of the line lie inside the ellipses drawn next, which hide them: (10, 6) is 5 from
  // the centre (7, 10), and the radius there is 5.5.
  p.Line(10, 6, 13, 2, kBrown.outline);
  p.Draw(Ellipse(14, 1.8f, 1.6f, 1.6f), kYellow);
  p.Draw(Ellipse(7, 10, 5.5f, 5.5f), kSlate);
  p.Pixel(5, 7, 0x94A3B8);
  p.Pixel(4, 8, 0x94A3B8);
  return p.Finish();
}

Icon Sprite() {
  IconPainter p;
  p.Draw(Box(0, 1, 16, 15), Tone{0xBAE6FD, 0x1E293B});
  p.Fill(Ellipse(4.5f, 5, 1.8f, 1.8f), 0xFCD34D);
  p.Fill(Polygon({{1, 14}, {5.5f, 8}, {8, 10.5f}, {10.5f, 8}, {15, 13}, {15, 14}}), 0x22C55E);
  return p.Finish();
}

}  // namespace

void AddTreeIcons(IconTable& t) {
  t["MapRoot"] = MapRoot();
  t["Folder"] = Folder(false);
  t["OpenFolder"] = Folder(true);
  t["SelFolder"] = SelFolder();
  t["Team"] = Team();
  t["Unit"] = Unit();
  t["Weapon"] = Weapon();
  t["Sprite"] = Sprite();
}

}  // namespace vkn::icons
