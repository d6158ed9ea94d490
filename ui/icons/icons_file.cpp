// Pictures of the map file, clipboard, search, settings and help commands.
#include "ui/icons/icon_painter.h"

namespace vkn::icons {

namespace {

using art::Box;
using art::Capsule;
using art::Ellipse;
using art::Minus;
using art::Polygon;
using art::Union;

// Slightly off white, since 0xFFFFFF is the canvas's marker for transparent.
constexpr std::uint32_t kWhite = 0xF8FAFC;
constexpr std::uint32_t kTextGrey = 0x94A3B8;

Icon NewMap() {
  IconPainter p;
  p.Page(1, 2, 11, 15);
  // A sparkle: four long points.
  const float cx = 11.5f, cy = 4.5f, r = 4.6f, k = 1.3f;
  const art::Shape sparkle = Polygon({{cx, cy - r},
                                      {cx + k, cy - k},
                                      {cx + r, cy},
                                      {cx + k, cy + k},
                                      {cx, cy + r},
                                      {cx - k, cy + k},
                                      {cx - r, cy},
                                      {cx - k, cy - k}});
  // The cut is smaller than the star: its radius of 3.2 frees the space between the points, while
  // the tips, 4.6 from the centre, still reach over the page.
  p.Clear(Ellipse(cx, cy, 3.2f, 3.2f));
  p.Draw(sparkle, kYellow);
  return p.Finish();
}

Icon OpenMap() {
  IconPainter p;
  p.Draw(Polygon({{0.5f, 2}, {6, 2}, {7.5f, 4}, {14.5f, 4}, {14.5f, 14}, {0.5f, 14}}), kAmber);
  // The front flap comes second and covers the lower part of the back; both share the corner at
  // (0.5, 14).
  p.Draw(Polygon({{3.5f, 7}, {16, 7}, {13, 14}, {0.5f, 14}}), kYellow);
  return p.Finish();
}

// Shared by SaveMap and SaveMapAs. It draws from the body upwards and leaves Finish to the caller,
// who may still cut into the picture or add to it.
void Floppy(IconPainter& p) {
  p.Draw(Polygon({{0.5f, 0.5f}, {12.5f, 0.5f}, {15.5f, 3.5f}, {15.5f, 15.5f}, {0.5f, 15.5f}}),
         kBlue);
  p.Draw(Box(3.5f, 0.5f, 11.5f, 6), kSilver);
  p.Fill(Box(8, 1.5f, 10, 5), 0x475569);
  p.Draw(Box(2.5f, 8.5f, 13.5f, 15.5f), kPaper);
  p.Fill(Box(4, 10.5f, 12, 11.5f), kTextGrey);
  p.Fill(Box(4, 12.5f, 10, 13.5f), kTextGrey);
}

Icon SaveMap() {
  IconPainter p;
  Floppy(p);
  return p.Finish();
}

Icon SaveMapAs() {
  IconPainter p;
  Floppy(p);
  // Frees the lower right half, where x + y is 21 or more. The pencil's middle runs along x + y =
  // 20, so it lies over the edge of the cut and has to be drawn after it, or Clear would take part
  // of it away.
  p.Clear(Polygon({{5, 16}, {16, 5}, {16, 16}}));
  p.Pencil(6, 14, 10);
  return p.Finish();
}

Icon Cut() {
  IconPainter p;
  p.Draw(Capsule({4.5f, 9}, {11, 1.2f}, 1.3f), kSilver);
  p.Draw(Capsule({11.5f, 9}, {5, 1.2f}, 1.3f), kSilver);
  p.Pixel(8, 6, 0x475569);
  // A ring with a real hole, so the canvas stays transparent inside the finger grips. The rings
  // are drawn after the blades and cover their lower ends.
  const auto ring = [](float cx) {
    return Minus(Ellipse(cx, 12, 3.4f, 3.4f), Ellipse(cx, 12, 1.3f, 1.3f));
  };
  p.Draw(ring(4), kRed);
  p.Draw(ring(12), kRed);
  return p.Finish();
}

Icon Copy() {
  IconPainter p;
  p.Page(1, 0, 10, 11);
  p.Page(5, 4, 14, 15);
  // Only the front page gets text. Its folded corner reaches down to y = 8, so the lines start at
  // 9.
  p.TextLines(7, 9, 12, 13, kTextGrey);
  return p.Finish();
}

Icon Paste() {
  IconPainter p;
  p.Draw(Box(1, 2, 13, 15.5f), kBrown);
  p.Draw(Box(4, 0.5f, 10, 4.5f), kSilver);
  p.Page(6, 5, 15, 15);
  p.TextLines(8, 10, 13, 14, kTextGrey);
  return p.Finish();
}

Icon Delete() {
  IconPainter p;
  // The two bars are joined before drawing, so one rim runs around the cross; drawn one by one,
  // the second bar's rim would cut across the first.
  p.Draw(Union({Capsule({3.5f, 3.5f}, {12.5f, 12.5f}, 2.3f),
                Capsule({12.5f, 3.5f}, {3.5f, 12.5f}, 2.3f)}),
         kRed);
  return p.Finish();
}

Icon Find() {
  IconPainter p;
  p.Draw(Capsule({10.5f, 10.5f}, {14, 14}, 1.9f), kSlate);
  // Covers the upper end of the handle, which starts about 5.7 from this centre, inside the radius
  // of 6. The lighter disc drawn next leaves a frame about 1.9 wide.
  p.Draw(Ellipse(6.5f, 6.5f, 6, 6), kSlate);
  p.Draw(Ellipse(6.5f, 6.5f, 4.1f, 4.1f), Tone{0xDBEAFE, 0x1E293B});
  p.Pixel(4, 4, kWhite);
  p.Pixel(5, 4, kWhite);
  p.Pixel(4, 5, kWhite);
  return p.Finish();
}

Icon MapInfo() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 7.6f, 7.6f), kBlue);
  // Four columns from x = 6 cover 6 to 9, which centres the letter on the disc's middle at x = 8;
  // the blank fourth row parts the dot from the stem.
  p.Glyph(6, 3, {".##.", ".##.", "....", "###.", ".##.", ".##.", ".##.", ".##.", "####"}, kWhite);
  return p.Finish();
}

Icon Help() {
  IconPainter p;
  p.Draw(Ellipse(8, 8, 7.6f, 7.6f), kBlue);
  p.Glyph(
      5, 3,
      {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."},
      kWhite);
  return p.Finish();
}

Icon MapOptions() {
  IconPainter p;
  const Tone dark{0x65A30D, 0x365314}, light{0xA3E635, 0x365314};
  p.Draw(Polygon({{0.5f, 3}, {5.5f, 1}, {5.5f, 13}, {0.5f, 15}}), dark);
  // The panels share their edges at x = 5.5 and 10.5, where the slant changes direction, so the
  // sheet looks folded without gaps.
  p.Draw(Polygon({{5.5f, 1}, {10.5f, 3}, {10.5f, 15}, {5.5f, 13}}), light);
  p.Draw(Polygon({{10.5f, 3}, {15.5f, 1}, {15.5f, 13}, {10.5f, 15}}), dark);
  // Has to stay last, because the badge first clears a disc of radius 5 out of the picture.
  p.GearBadge();
  return p.Finish();
}

Icon EditConfig() {
  IconPainter p;
  const Tone knobs[] = {kBlue, kGreen, kAmber};
  const float at[] = {10.5f, 4.5f, 8.5f};
  for (int i = 0; i < 3; ++i) {
    const float y = 2.5f + 5.0f * static_cast<float>(i);
    p.Fill(Box(0.5f, y, 15.5f, y + 1), 0x64748B);
    // The knobs are 3 wide and 5 high around tracks 5 apart, so they meet but do not overlap: the
    // first spans y = 0.5 to 5.5, the second 5.5 to 10.5.
    p.Draw(Box(at[i] - 1.5f, y - 2, at[i] + 1.5f, y + 3), knobs[i]);
  }
  return p.Finish();
}

// A hooked arrow turning back to the left (Undo) or, mirrored, on to the right (Redo).
Icon HistoryArrow(bool back) {
  IconPainter p;
  // Mirrors about the middle of the canvas at x = 8: 14.5 becomes 1.5. Both arrows share one set
  // of corners, so a change to one shape changes the other too.
  const auto x = [back](float v) { return back ? v : 16 - v; };
  // The hook: a band from the lower right up and over to the left.
  p.Draw(Polygon({{x(14.5f), 14.5f},
                  {x(11.5f), 14.5f},
                  {x(11.5f), 8.5f},
                  {x(10), 7},
                  {x(6), 7},
                  {x(6), 3},
                  {x(11.5f), 3},
                  {x(14.5f), 6}}),
         kBlue);
  // The head, pointing left (or right).
  p.Draw(Polygon({{x(0.5f), 5}, {x(6.5f), -0.5f}, {x(6.5f), 10.5f}}), kBlue);
  return p.Finish();
}

Icon Options() {
  IconPainter p;
  p.Gear(8, 8, 7.6f, kGrey);
  return p.Finish();
}

}  // namespace

void AddFileIcons(IconTable& t) {
  t["#57600"] = NewMap();
  t["#57601"] = OpenMap();
  t["#57603"] = SaveMap();
  // A key need not be in one of the three key lists to have a picture: #57604 is in none of them,
  // and CommandIcon still finds it.
  t["#57604"] = SaveMapAs();
  t["#57635"] = Cut();
  t["#57634"] = Copy();
  t["#57637"] = Paste();
  t["#57643"] = HistoryArrow(true);
  t["#57644"] = HistoryArrow(false);
  t["#20010"] = Delete();
  t["#57636"] = Find();
  t["#20001"] = MapInfo();
  t["#20097"] = Help();
  t["#20035"] = MapOptions();
  t["#20091"] = EditConfig();
  t["#20093"] = Options();
}

}  // namespace vkn::icons
