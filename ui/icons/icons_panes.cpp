// Pictures of the panes, the grid and the object tree's add commands.
#include "ui/icons/icon_painter.h"

namespace vkn::icons {

namespace {

using art::Box;
using art::Ellipse;
using art::Minus;
using art::Polygon;
using art::Union;

constexpr std::uint32_t kWhite = 0xF8FAFC;
constexpr std::uint32_t kLine = 0x64748B;

Icon ObjectTree() {
  IconPainter p;
  p.Fill(Box(2, 5, 3, 13), kLine);
  p.Fill(Box(3, 7, 6, 8), kLine);
  p.Fill(Box(3, 12, 6, 13), kLine);
  // The boxes come after the connecting lines. Each child box is 5 high with its branch in the
  // middle row: the box from 5 to 10 meets the branch at y = 7.
  p.Draw(Box(0, 0, 5, 5), kBlue);
  p.Draw(Box(6, 5, 11, 10), kGreen);
  p.Draw(Box(6, 10, 11, 15), kAmber);
  p.Fill(Box(12, 7, 16, 8), kLine);
  p.Fill(Box(12, 12, 16, 13), kLine);
  p.Fill(Box(6, 2, 12, 3), kLine);
  return p.Finish();
}

Icon PropertyGrid() {
  IconPainter p;
  p.Draw(Box(0, 1, 16, 15), kPaper);
  p.Fill(Box(1, 2, 6, 14), 0xE2E8F0);
  for (int y : {5, 8, 11}) p.Fill(Box(1, y, 15, y + 1), 0xCBD5E1);
  // Drawn after the row lines, so that the column divider runs through them unbroken.
  p.Fill(Box(6, 2, 7, 14), 0x94A3B8);
  for (int y : {3, 6, 9, 12}) {
    p.Fill(Box(2, y, 5, y + 1), kLine);
    // The value bars vary in length with the row: y = 6 and 12 end at 13, y = 3 and 9 at 11.
    p.Fill(Box(8, y, y % 2 == 0 ? 13 : 11, y + 1), kBlue.fill);
  }
  return p.Finish();
}

Icon Toolbox() {
  IconPainter p;
  p.Draw(Minus(Box(4, 1, 12, 7), Box(6, 3, 10, 7)), kSlate);
  // The case hides the handle's legs, which run down to y = 7 while the case begins at 5.
  p.Draw(Box(0.5f, 5, 15.5f, 15), kRed);
  p.Fill(Box(1.5f, 8, 14.5f, 9), kRed.outline);
  p.Draw(Box(6, 7, 10, 11), kSilver);
  return p.Finish();
}

Icon SequencePane() {
  IconPainter p;
  // The rows start at x = 4 to leave the first four columns to the marker, whose tip points at the
  // middle row.
  p.ListRows(4, 15);
  p.Draw(Polygon({{0, 4}, {4, 8}, {0, 12}}), kYellow);
  return p.Finish();
}

Icon MiniMap() {
  IconPainter p;
  p.Draw(Box(0, 1, 16, 15), Tone{0x86C06C, 0x365314});
  p.Fill(Ellipse(11.5f, 10.5f, 3.6f, 2.8f), 0x60A5FA);
  p.Fill(Ellipse(4, 11.5f, 2.5f, 1.8f), 0x4D7C0F);
  p.Fill(Ellipse(12, 4, 2.2f, 1.6f), 0x4D7C0F);
  // One box less another that is a pixel smaller on each side leaves a frame one pixel wide. It is
  // filled and not drawn, as Draw would put a dark rim on it.
  const art::Shape frame = Minus(Box(3, 3, 10, 9), Box(4, 4, 9, 8));
  p.Fill(frame, kWhite);
  return p.Finish();
}

Icon TexturePalette() {
  IconPainter p;
  p.Draw(Box(0, 0, 8, 8), kGreen);
  p.Draw(Box(8, 0, 16, 8), kBrown);
  p.Draw(Box(0, 8, 8, 16), kSky);
  p.Draw(Box(8, 8, 16, 16), kGrey);
  // The specks are fills of whole pixels inside each 8 x 8 tile, clear of the dark rims that part
  // the tiles.
  p.Fill(Box(2, 2, 3, 3), 0x86EFAC);
  p.Fill(Box(4, 4, 5, 5), 0x86EFAC);
  p.Fill(Box(10, 3, 12, 4), 0xD9A46B);
  p.Fill(Box(2, 11, 6, 12), kWhite);
  p.Fill(Box(10, 10, 11, 11), 0xE5E7EB);
  p.Fill(Box(12, 12, 14, 13), 0x6B7280);
  return p.Finish();
}

Icon OutputPane() {
  IconPainter p;
  p.Draw(Box(0, 1, 16, 15), kSlate);
  p.Fill(Box(1, 2, 15, 4), kLine);
  p.Fill(Box(2, 6, 9, 7), 0x86EFAC);
  p.Fill(Box(2, 8, 13, 9), 0xE2E8F0);
  p.Fill(Box(2, 10, 7, 11), 0xE2E8F0);
  p.Fill(Box(2, 12, 11, 13), 0xFCD34D);
  return p.Finish();
}

// Two panes stacked, with a drop-down mark: more panes to show.
Icon MorePanes() {
  IconPainter p;
  p.Draw(Box(4, 0, 15, 9), kPaper);
  p.Fill(Box(5, 1, 14, 3), kSky.fill);
  p.Draw(Box(0, 3, 11, 12), kPaper);
  p.Fill(Box(1, 4, 10, 6), kBlue.fill);
  // Comes last, to lie over the lower right corner of the front pane.
  p.Draw(Polygon({{8.5f, 11}, {16, 11}, {12.25f, 15.5f}}), kSlate);
  return p.Finish();
}

// Shared by both states of the grid picture, so the lines stay in place when the command is
// checked. Only tone.outline is used; the cell colour comes from back.
void GridLines(IconPainter& p, Tone tone, std::uint32_t back) {
  p.Fill(Box(1, 1, 15, 15), back);
  // Lines one pixel wide at 1, 5, 10 and 14 leave cells of 3, 4 and 3 pixels, which is symmetric.
  // The outermost pixels of the canvas stay transparent.
  for (float at : {1.0f, 5.0f, 10.0f, 14.0f}) {
    p.Fill(Box(at, 1, at + 1, 15), tone.outline);
    p.Fill(Box(1, at, 15, at + 1), tone.outline);
  }
}

Icon Grid() {
  IconPainter p;
  GridLines(p, kGrey, 0xE5E7EB);
  return p.Finish();
}

// The grid while it is shown: drawn in the highlight colour, with a check mark.
Icon GridChecked() {
  IconPainter p;
  GridLines(p, kBlue, 0xDBEAFE);
  // A wider outline of the check mark, cut first so that the mark stands clear of the lines.
  // Corners beyond 16 do no harm, since Clear visits only pixels on the canvas.
  p.Clear(Polygon({{5, 11}, {8.5f, 14.5f}, {16, 6.5f}, {16, 11}, {9, 17}, {3.5f, 12.5f}}));
  p.Draw(Polygon({{6, 10.5f}, {8.5f, 13}, {15, 6}, {16, 8.5f}, {8.5f, 16}, {4.5f, 12}}), kGreen);
  return p.Finish();
}

Icon AddWeapon() {
  IconPainter p;
  // Drawn first so that both ends disappear: (8, 5) is about 4.5 from the centre of the ball of
  // radius 5.5, and (10, 2) about 1 from the centre of the spark of radius 1.6.
  p.Line(8, 5, 10, 2, kBrown.outline);
  p.Draw(Ellipse(11, 1.8f, 1.6f, 1.6f), kYellow);
  p.Draw(Ellipse(6, 9, 5.5f, 5.5f), kSlate);
  p.Pixel(4, 6, 0x94A3B8);
  p.Pixel(3, 7, 0x94A3B8);
  p.PlusBadge();
  return p.Finish();
}

Icon AddTeam() {
  IconPainter p;
  // The grey figure comes first and stands behind the blue one. Both bodies reach below the
  // canvas, so only their rounded shoulders show.
  p.Draw(Ellipse(11, 13.5f, 4.6f, 4.5f), kGrey);
  p.Draw(Ellipse(11, 4.5f, 2.6f, 2.6f), kGrey);
  p.Draw(Ellipse(5.5f, 15, 5, 5), kBlue);
  p.Draw(Ellipse(5.5f, 6.5f, 3, 3), kBlue);
  p.PlusBadge();
  return p.Finish();
}

// A unit laid out on a dashed frame: a template to place units from.
Icon AddTemplate() {
  IconPainter p;
  for (int i = 0; i < 13; ++i) {
    // Two pixels on, one off. Since 0 and 12 are both kept, the four corners of the frame are
    // solid.
    if (i % 3 == 2) continue;
    // One step of i sets a pixel on each of the four sides, so the dashes run alike all round.
    for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 12}, std::pair{0, i}, std::pair{12, i}}) {
      p.Pixel(x, y, kBlue.fill);
    }
  }
  p.Draw(Box(2.5f, 3, 10.5f, 11), kOlive);
  p.Draw(Ellipse(6.5f, 7, 2.4f, 2.4f), Tone{0xA3B06F, 0x3B4424});
  p.Fill(Box(6, 1.5f, 7, 4.5f), 0x3B4424);
  p.PlusBadge();
  return p.Finish();
}

Icon AddSprite() {
  IconPainter p;
  p.Draw(Box(0, 1, 15, 14), Tone{0xBAE6FD, 0x1E293B});
  p.Fill(Ellipse(4.5f, 5, 1.8f, 1.8f), 0xFCD34D);
  // The hills keep within 1 to 14 across and end at y = 13, which leaves the dark rim of the frame
  // whole.
  p.Fill(Polygon({{1, 13}, {5.5f, 8}, {8, 10.5f}, {10.5f, 8}, {14, 12}, {14, 13}}), 0x22C55E);
  // The badge is the last step in the add pictures, because it clears its surroundings before it
  // draws the plus.
  p.PlusBadge();
  return p.Finish();
}

}  // namespace

void AddPaneIcons(IconTable& t) {
  t["#20020"] = ObjectTree();
  t["#20021"] = PropertyGrid();
  t["#20022"] = Toolbox();
  t["#20023"] = SequencePane();
  t["#20024"] = MiniMap();
  t["#20025"] = TexturePalette();
  t["#20026"] = OutputPane();
  t["#20036"] = MorePanes();
  t["#20009"] = Grid();
  // The letter makes this a key of its own; under #20009 it would replace the picture of the
  // unchecked state.
  t["K20009"] = GridChecked();
  t["#20031"] = AddWeapon();
  t["#20032"] = AddTeam();
  t["#20033"] = AddTemplate();
  t["#20034"] = AddSprite();
}

}  // namespace vkn::icons
