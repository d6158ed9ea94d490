// Pictures of run control, the sequence editor and the unit orders and moves.
#include <string>

#include "ui/icons/icon_painter.h"

namespace vkn::icons {

namespace {

using art::Box;
using art::Ellipse;
using art::Minus;
using art::Polygon;
using art::Union;

constexpr std::uint32_t kWhite = 0xF8FAFC;
// Only MoveStep uses this tone, which tells its arrows from the blue ones of MoveItem, as both
// have the same shape.
constexpr Tone kTeal{0x14B8A6, 0x134E4A};

// A box with its corners cut at 45 degrees. cut must not exceed half of either side, or the
// corners cross. With a side of 15 and a cut of 4.5 the straight edges are 6 long and the slanted
// ones about 6.4, close to regular; a side of 13 with a cut of 1.5 only blunts a square.
art::Shape Octagon(float l, float t, float r, float b, float cut) {
  return Polygon({{l + cut, t},
                  {r - cut, t},
                  {r, t + cut},
                  {r, b - cut},
                  {r - cut, b},
                  {l + cut, b},
                  {l, b - cut},
                  {l, t + cut}});
}

Icon Run() {
  IconPainter p;
  p.Draw(Polygon({{2.5f, 0.5f}, {15, 8}, {2.5f, 15.5f}}), kGreen);
  return p.Finish();
}

Icon RunStep() {
  IconPainter p;
  p.Draw(Polygon({{0.5f, 1}, {10.5f, 8}, {0.5f, 15}}), kGreen);
  p.Draw(Box(11, 1, 15, 15), kGreen);
  return p.Finish();
}

Icon Pause() {
  IconPainter p;
  p.Draw(Box(2, 1, 7, 15), kAmber);
  p.Draw(Box(9, 1, 14, 15), kAmber);
  return p.Finish();
}

Icon Abort() {
  IconPainter p;
  p.Draw(Octagon(1.5f, 1.5f, 14.5f, 14.5f, 1.5f), kRed);
  return p.Finish();
}

Icon ResetAll() {
  IconPainter p;
  const art::Shape ring = Minus(Ellipse(8, 8.5f, 7, 7), Ellipse(8, 8.5f, 3.8f, 3.8f));
  // Takes the upper right quarter out of the ring. The arrow head drawn next sits on the open end
  // at the top and points right, so the ring turns clockwise.
  p.Draw(Minus(ring, Box(8, 0, 16, 8.5f)), kBlue);
  p.Draw(Polygon({{7, -0.5f}, {12.5f, 3.5f}, {7, 7.5f}}), kBlue);
  return p.Finish();
}

Icon Go() {
  IconPainter p;
  p.Draw(Box(1.5f, 0.5f, 4.5f, 16), kSlate);
  // The flag overlaps the pole by half a pixel, and its middle corners sit 1.5 lower than the
  // outer ones at both edges, which gives the wave.
  p.Draw(Polygon({{4, 1}, {9, 2.5f}, {15.5f, 1}, {15.5f, 9.5f}, {9, 11}, {4, 9.5f}}), kGreen);
  return p.Finish();
}

Icon StopUnits() {
  IconPainter p;
  p.Draw(Octagon(0.5f, 0.5f, 15.5f, 15.5f, 4.5f), kRed);
  p.Fill(Box(3.5f, 6.5f, 12.5f, 9.5f), kWhite);
  return p.Finish();
}

// A target: red and white rings around a dark bull.
Icon Attack() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 7.6f, 7.6f), kRed);
  // Smaller discs laid over larger ones make the rings, so the order from large to small matters.
  // Only the outermost has a dark rim.
  p.Fill(Ellipse(8, 8, 5.3f, 5.3f), kWhite);
  p.Fill(Ellipse(8, 8, 3.4f, 3.4f), kRed.fill);
  p.Fill(Box(7, 7, 9, 9), kRed.outline);
  return p.Finish();
}

Icon MoveStep(int direction) {
  IconPainter p;
  // Eight directions in clockwise steps of 45 degrees: 0 is up, 2 right, 4 down and 6 left, so 3
  // gives 135 degrees, down to the right.
  p.Arrow(45.0f * static_cast<float>(direction), kTeal);
  return p.Finish();
}

Icon MoveItem(bool up) {
  IconPainter p;
  p.Arrow(up ? 0.0f : 180.0f, kBlue);
  return p.Finish();
}

Icon EditView() {
  IconPainter p;
  p.ListRows(0, 11);
  // Frees the pixels where x + y is 20 or more, before the pencil is laid along x + y = 19.
  p.Clear(Polygon({{4, 16}, {16, 4}, {16, 16}}));
  p.Pencil(5, 14, 11);
  return p.Finish();
}

Icon RunView() {
  IconPainter p;
  p.ListRows(0, 11);
  // A larger triangle around the one drawn next, so a gap parts the arrow from the list rows.
  p.Clear(Polygon({{6.5f, 4.5f}, {17, 10.5f}, {6.5f, 17}}));
  p.Draw(Polygon({{8, 6.5f}, {15.5f, 11}, {8, 15.5f}}), kGreen);
  return p.Finish();
}

Icon MakeDefSequence() {
  IconPainter p;
  p.ListRows(0, 11);
  // The cut's radius of 5.8 is larger than the star's 5.4, so even the tips stand clear of the
  // rows.
  p.Clear(Ellipse(11, 10.5f, 5.8f, 5.8f));
  p.Star(11, 10.5f, 5.4f, kYellow);
  return p.Finish();
}

Icon BreakPoint() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 6, 6), kRed);
  p.Fill(Box(5, 5, 7, 6), 0xFCA5A5);
  p.Fill(Box(5, 6, 6, 7), 0xFCA5A5);
  return p.Finish();
}

Icon EnableDisable() {
  IconPainter p;
  // The box is as high as the discs, 8 - 4.2 to 8 + 4.2, so the three join into a smooth pill with
  // a single rim.
  p.Draw(Union({Ellipse(4.5f, 8, 4.2f, 4.2f), Box(4.5f, 3.8f, 11.5f, 12.2f),
                Ellipse(11.5f, 8, 4.2f, 4.2f)}),
         kGreen);
  p.Draw(Ellipse(11.5f, 8, 2.9f, 2.9f), Tone{kWhite, kGreen.outline});
  return p.Finish();
}

Icon JumpToSelected() {
  IconPainter p;
  p.Fill(Box(5, 2, 16, 4), 0x94A3B8);
  p.Draw(Box(4, 5.5f, 16, 10.5f), kSky);
  p.Fill(Box(6, 7.5f, 14, 8.5f), kBlue.outline);
  p.Fill(Box(5, 12, 13, 14), 0x94A3B8);
  // Drawn last, so that its tip lies over the left edge of the highlighted row, which starts at x
  // = 4.
  p.Draw(Polygon({{0, 3.5f}, {5, 8}, {0, 12.5f}}), kYellow);
  return p.Finish();
}

}  // namespace

void AddRunIcons(IconTable& t) {
  t["#20071"] = Run();
  t["#20072"] = RunStep();
  t["#20073"] = Pause();
  t["#20074"] = Abort();
  t["#20075"] = ResetAll();
  t["#20076"] = Go();
  t["#20077"] = StopUnits();
  t["#20078"] = Attack();
  // Gives the keys #20080 to #20087, clockwise from up. ImlActionsKeys orders them by direction,
  // so renumbering here would put wrong arrows into that list.
  for (int n = 0; n < 8; ++n) t["#" + std::to_string(20080 + n)] = MoveStep(n);
  t["#20043"] = MoveItem(true);
  t["#20044"] = MoveItem(false);
  t["#20040"] = EditView();
  t["#20041"] = RunView();
  t["#20042"] = MakeDefSequence();
  t["#20050"] = BreakPoint();
  t["#20054"] = EnableDisable();
  t["#20055"] = JumpToSelected();
}

}  // namespace vkn::icons
