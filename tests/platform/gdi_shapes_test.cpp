/*
 * Checks what the drawing calls leave on a bitmap: rectangles, hatches, 3D edges, focus frames,
 * lines and single pixels, followed by the RECT arithmetic. Many tests fill a small canvas with
 * one neutral colour, draw, and turn the pixels into letters through a legend, so the expected
 * result can be read as a picture. Where the result depends on what was there before, a copy of
 * the pixels is taken first and compared afterwards. Pens and brushes that were selected are taken
 * out of the canvas's DC before they are deleted, since deletion fails while a DC holds them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "platform/gdi.h"
#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi;
using gdi_test::Canvas;
using gdi_test::Rows;

// These are pixels in 0xRRGGBB order, so they pass through PixelToColor before going to a call
// that takes a COLORREF. kEmpty differs from the drawing colours, which lets an untouched pixel be
// told from a painted one.
constexpr std::uint32_t kPen = 0x0000FF, kBrush = 0xFF0000, kBack = 0x00FF00, kEmpty = 0x808080;
const std::map<std::uint32_t, char> kLegend = {{kPen, 'P'},   {kBrush, 'B'},   {kBack, 'k'},
                                               {kEmpty, '.'}, {0x000000, '#'}, {0xFFFFFF, 'w'}};

// A false pen or brush stands for the stock null object. The right and bottom coordinates lie just
// outside the shape.
struct RectangleCase {
  const char* name;
  bool pen, brush;
  int l, t, r, b;
  std::string picture;
};

TEST(GdiShapes, RectangleOutlineAndFill) {
  // With a pen, (1, 1, 5, 5) has its outline on columns and rows 1 and 4 and its fill on 2 and 3.
  // Without one, the fill starts at 1 but ends at 3, one short of where the outline would be.
  // Reversed corners are put in order first. Clipping must not move the outline: for -2 to 3 the
  // right and bottom sides stay at 2, and the left and top ones are simply not seen.
  const RectangleCase cases[] = {
      {"pen and brush", true, true, 1, 1, 5, 5,
       Rows({"......", ".PPPP.", ".PBBP.", ".PBBP.", ".PPPP.", "......"})},
      {"pen only", true, false, 1, 1, 5, 4,
       Rows({"......", ".PPPP.", ".P..P.", ".PPPP.", "......", "......"})},
      {"brush only: one pixel less right and bottom", false, true, 1, 1, 5, 5,
       Rows({"......", ".BBB..", ".BBB..", ".BBB..", "......", "......"})},
      {"neither", false, false, 1, 1, 5, 5,
       Rows({"......", "......", "......", "......", "......", "......"})},
      {"one pixel wide is a line", true, true, 2, 1, 3, 5,
       Rows({"......", "..P...", "..P...", "..P...", "..P...", "......"})},
      {"one pixel high is a line", true, true, 1, 3, 6, 4,
       Rows({"......", "......", "......", ".PPPPP", "......", "......"})},
      {"two by two has no interior", true, true, 0, 0, 2, 2,
       Rows({"PP....", "PP....", "......", "......", "......", "......"})},
      {"reversed corners", true, true, 5, 5, 1, 1,
       Rows({"......", ".PPPP.", ".PBBP.", ".PBBP.", ".PPPP.", "......"})},
      {"clipped at the top left", true, true, -2, -2, 3, 3,
       Rows({"BBP...", "BBP...", "PPP...", "......", "......", "......"})},
      {"clipped at the bottom right", true, true, 3, 4, 9, 9,
       Rows({"......", "......", "......", "......", "...PPP", "...PBB"})},
      {"empty", true, true, 2, 2, 2, 5,
       Rows({"......", "......", "......", "......", "......", "......"})},
  };
  for (const RectangleCase& c : cases) {
    Canvas canvas(6, 6, 32, kEmpty);
    HPEN pen = CreatePen(PS_SOLID, 1, PixelToColor(kPen));
    HBRUSH brush = CreateSolidBrush(PixelToColor(kBrush));
    // Both objects are created in every case, even if a null one is selected in their place, so
    // the deletes at the end are unconditional.
    HGDIOBJ oldPen = SelectObject(canvas.dc(), c.pen ? pen : GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), c.brush ? brush : GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(Rectangle(canvas.dc(), c.l, c.t, c.r, c.b));
    EXPECT_EQ(canvas.Picture(kLegend), c.picture) << c.name;
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

TEST(GdiShapes, DottedPenAlternatesAndFillsGapsWhenOpaque) {
  struct Case {
    int mode;
    std::string picture;
  };
  // The frame covers 5 by 3 pixels, and the pen marks those where x + y is even: 0, 2 and 4 in the
  // top row, none in the middle row, where the sides sit at sums 1 and 5. OPAQUE paints the gaps
  // in the background colour; TRANSPARENT leaves them alone.
  const Case cases[] = {
      {OPAQUE, Rows({"PkPkP.", "k...k.", "PkPkP.", "......"})},
      {TRANSPARENT, Rows({"P.P.P.", "......", "P.P.P.", "......"})},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 4, 32, kEmpty);
    HPEN pen = CreatePen(PS_DOT, 1, PixelToColor(kPen));
    HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    SetBkColor(canvas.dc(), PixelToColor(kBack));
    SetBkMode(canvas.dc(), c.mode);
    Rectangle(canvas.dc(), 0, 0, 5, 3);
    EXPECT_EQ(canvas.Picture(kLegend), c.picture) << c.mode;
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(pen);
  }
}

struct HatchCase {
  const char* name;
  int hatch;
  std::string picture;
};

TEST(GdiShapes, HatchPatterns) {
  // Each picture is one full 8 by 8 tile. The forward diagonal lies where x equals y and the
  // backward one where x + y is 7. The two cross patterns are the unions of the straight lines and
  // of the diagonals.
  const HatchCase cases[] = {
      {"horizontal", HS_HORIZONTAL,
       Rows({"wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww", "wwwwwwww",
             "########"})},
      {"vertical", HS_VERTICAL,
       Rows({"wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www",
             "wwww#www"})},
      {"forward diagonal falls to the lower right", HS_FDIAGONAL,
       Rows({"#wwwwwww", "w#wwwwww", "ww#wwwww", "www#wwww", "wwww#www", "wwwww#ww", "wwwwww#w",
             "wwwwwww#"})},
      {"backward diagonal rises to the upper right", HS_BDIAGONAL,
       Rows({"wwwwwww#", "wwwwww#w", "wwwww#ww", "wwww#www", "www#wwww", "ww#wwwww", "w#wwwwww",
             "#wwwwwww"})},
      {"cross", HS_CROSS,
       Rows({"wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www", "wwww#www",
             "########"})},
      {"diagonal cross", HS_DIAGCROSS,
       Rows({"#wwwwww#", "w#wwww#w", "ww#ww#ww", "www##www", "www##www", "ww#ww#ww", "w#wwww#w",
             "#wwwwww#"})},
  };
  for (const HatchCase& c : cases) {
    Canvas canvas(8, 8, 32, kEmpty);
    HBRUSH brush = CreateHatchBrush(c.hatch, RGB(0, 0, 0));
    const RECT all{0, 0, 8, 8};
    // Background colour and mode are left as the DC has them, so the gaps are painted white
    // instead of staying kEmpty.
    EXPECT_EQ(FillRect(canvas.dc(), &all, brush), 1);
    EXPECT_EQ(canvas.Picture(kLegend), c.picture) << c.name;
    // The same pattern on a monochrome bitmap: lines 0, gaps 1.
    Canvas mono(8, 8, 1);
    FillRect(mono.dc(), &all, brush);
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(mono.pixels()[i], canvas.pixels()[i] == 0xFFFFFF ? 1u : 0u) << c.name << i;
    }
    DeleteObject(brush);
  }
}

TEST(GdiShapes, HatchIsAlignedToTheBitmapOriginAndHonoursTheBackgroundMode) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas full(16, 16, 32, kEmpty), part(16, 16, 32, kEmpty);
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, PixelToColor(kPen));
    for (Canvas* c : {&full, &part}) {
      SetBkColor(c->dc(), PixelToColor(kBack));
      SetBkMode(c->dc(), mode);
    }
    // The inner rectangle starts at (3, 5), which is not a multiple of 8. A pattern that started
    // at the rectangle's own corner would be shifted against the full fill and fail.
    const RECT all{0, 0, 16, 16}, inner{3, 5, 13, 14};
    FillRect(full.dc(), &all, brush);
    FillRect(part.dc(), &inner, brush);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool in = x >= 3 && x < 13 && y >= 5 && y < 14;
        std::uint32_t expected = in ? full.at(x, y) : kEmpty;
        if (mode == TRANSPARENT && expected == kBack) expected = kEmpty;
        EXPECT_EQ(part.at(x, y), expected) << mode << " at " << x << "," << y;
      }
    }
    // Fixed points that tie the full fill itself to the pattern: (7, 0) is on the backward
    // diagonal, and (1, 0) is on neither line. Without them, two equally wrong fills would still
    // agree.
    EXPECT_EQ(full.at(7, 0), kPen);
    EXPECT_EQ(full.at(1, 0), mode == OPAQUE ? kBack : kEmpty);
    DeleteObject(brush);
  }
}

TEST(GdiShapes, HatchedRectangleOverASpriteKeepsTheGapsInTransparentMode) {
  Canvas canvas(8, 8, 32, kEmpty);
  HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
  HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SetBkMode(canvas.dc(), TRANSPARENT);
  // With the null pen the fill stops one pixel early, so 9 is needed to cover columns and rows 0
  // to 7.
  Rectangle(canvas.dc(), 0, 0, 9, 9);
  EXPECT_EQ(canvas.Picture(kLegend), Rows({".......#", "......#.", ".....#..", "....#...",
                                           "...#....", "..#.....", ".#......", "#......."}));
  SelectObject(canvas.dc(), oldBrush);
  SelectObject(canvas.dc(), oldPen);
  DeleteObject(brush);
}

// The TL colours go on the top and left sides, the BR colours on the bottom and right. The inner
// ring lies one pixel inside the outer one.
struct EdgeCase {
  const char* name;
  unsigned edge;
  int outerTL, outerBR, innerTL, innerBR;  // system colour indexes, -1 for none
};

TEST(GdiShapes, DrawEdgeColoursPerSide) {
  // The EDGE_ rows are made up of the BDR_ rows above them: etched joins sunken outer with raised
  // inner, and bump joins raised outer with sunken inner.
  const EdgeCase cases[] = {
      {"raised outer", BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, -1, -1},
      {"raised inner", BDR_RAISEDINNER, -1, -1, COLOR_3DHILIGHT, COLOR_3DSHADOW},
      {"sunken outer", BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHILIGHT, -1, -1},
      {"sunken inner", BDR_SUNKENINNER, -1, -1, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
      {"raised", EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DSHADOW},
      {"sunken", EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
      {"etched", EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW},
      {"bump", EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
  };
  // System colours are COLORREFs, while the canvas stores pixels in the other byte order, so they
  // are converted before comparing.
  const auto pixel = [](int index) { return ColorToPixel(GetSysColor(index)); };
  for (const EdgeCase& c : cases) {
    Canvas canvas(7, 7, 32, kEmpty);
    RECT r{0, 0, 7, 7};
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, BF_RECT));
    // With only one border it is the outer ring when it is an outer border, else the inner one
    // drawn on the rectangle's own edge.
    const bool twoRings = c.outerTL >= 0 && c.innerTL >= 0;
    const int ring0TL = c.outerTL >= 0 ? c.outerTL : c.innerTL;
    const int ring0BR = c.outerTL >= 0 ? c.outerBR : c.innerBR;
    EXPECT_EQ(canvas.at(3, 0), pixel(ring0TL)) << c.name << " top";
    EXPECT_EQ(canvas.at(0, 3), pixel(ring0TL)) << c.name << " left";
    EXPECT_EQ(canvas.at(3, 6), pixel(ring0BR)) << c.name << " bottom";
    EXPECT_EQ(canvas.at(6, 3), pixel(ring0BR)) << c.name << " right";
    EXPECT_EQ(canvas.at(0, 0), pixel(ring0TL)) << c.name << " top-left corner";
    // The two mixed corners belong to the bottom and right colour, so the top and left colour
    // keeps just the top-left one.
    EXPECT_EQ(canvas.at(6, 0), pixel(ring0BR)) << c.name << " top-right corner";
    EXPECT_EQ(canvas.at(0, 6), pixel(ring0BR)) << c.name << " bottom-left corner";
    if (twoRings) {
      EXPECT_EQ(canvas.at(3, 1), pixel(c.innerTL)) << c.name << " inner top";
      EXPECT_EQ(canvas.at(1, 3), pixel(c.innerTL)) << c.name << " inner left";
      EXPECT_EQ(canvas.at(3, 5), pixel(c.innerBR)) << c.name << " inner bottom";
      EXPECT_EQ(canvas.at(5, 3), pixel(c.innerBR)) << c.name << " inner right";
      // The first pixel inside the last ring must be untouched: (2, 2) after two rings, (1, 1)
      // after one.
      EXPECT_EQ(canvas.at(2, 2), kEmpty) << c.name;
    } else {
      EXPECT_EQ(canvas.at(1, 1), kEmpty) << c.name;
    }
  }
}

TEST(GdiShapes, DrawEdgeSidesAndAdjust) {
  struct Case {
    const char* name;
    unsigned edge, flags;
    // The rectangle as the call leaves it. With BF_ADJUST each drawn side moves in by one pixel
    // per ring, so two rings turn 0 and 5 into 2 and 3. Sides that are not drawn stay put, and
    // without the flag nothing moves.
    RECT adjusted;
    std::string picture;  // L 3D light, D dark shadow, H highlight, S shadow
  };
  const Case cases[] = {
      {"left and bottom only",
       BDR_RAISEDOUTER,
       BF_LEFT | BF_BOTTOM | BF_ADJUST,
       {1, 0, 5, 4},
       Rows({"L....", "L....", "L....", "L....", "DDDDD"})},
      {"top and right only",
       BDR_RAISEDOUTER,
       BF_TOP | BF_RIGHT | BF_ADJUST,
       {0, 1, 4, 5},
       Rows({"LLLLD", "....D", "....D", "....D", "....D"})},
      {"raised, all sides",
       EDGE_RAISED,
       BF_RECT | BF_ADJUST,
       {2, 2, 3, 3},
       Rows({"LLLLD", "LHHSD", "LH.SD", "LSSSD", "DDDDD"})},
      {"raised without adjust",
       EDGE_RAISED,
       BF_RECT,
       {0, 0, 5, 5},
       Rows({"LLLLD", "LHHSD", "LH.SD", "LSSSD", "DDDDD"})},
      {"middle filled",
       BDR_RAISEDINNER,
       BF_RECT | BF_MIDDLE | BF_ADJUST,
       {1, 1, 4, 4},
       Rows({"HHHHS", "HFFFS", "HFFFS", "HFFFS", "SSSSS"})},
  };
  // The five system colours must differ from one another and from kEmpty, because a map keeps one
  // letter per key. F marks the face colour that BF_MIDDLE fills in.
  const std::map<std::uint32_t, char> legend = {{ColorToPixel(GetSysColor(COLOR_3DLIGHT)), 'L'},
                                                {ColorToPixel(GetSysColor(COLOR_3DDKSHADOW)), 'D'},
                                                {ColorToPixel(GetSysColor(COLOR_3DHILIGHT)), 'H'},
                                                {ColorToPixel(GetSysColor(COLOR_3DSHADOW)), 'S'},
                                                {ColorToPixel(GetSysColor(COLOR_3DFACE)), 'F'},
                                                {kEmpty, '.'}};
  for (const Case& c : cases) {
    Canvas canvas(5, 5, 32, kEmpty);
    RECT r{0, 0, 5, 5};
    EXPECT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, c.flags));
    EXPECT_EQ(canvas.Picture(legend), c.picture) << c.name;
    EXPECT_EQ(r.left, c.adjusted.left) << c.name;
    EXPECT_EQ(r.top, c.adjusted.top) << c.name;
    EXPECT_EQ(r.right, c.adjusted.right) << c.name;
    EXPECT_EQ(r.bottom, c.adjusted.bottom) << c.name;
  }
}

TEST(GdiShapes, DrawEdgeClipsAndRejectsMissingArguments) {
  Canvas canvas(4, 4, 32, kEmpty);
  // The two rings fall on -3 and -2 and on 8 and 9, all outside the 4 by 4 canvas. Nothing may
  // change, whereas shrinking the rectangle to the canvas before drawing would leave an edge on
  // it. The call still succeeds.
  RECT r{-3, -3, 10, 10};
  EXPECT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT));
  for (auto p : canvas.pixels()) EXPECT_EQ(p, kEmpty);
  EXPECT_FALSE(DrawEdge(canvas.dc(), nullptr, EDGE_SUNKEN, BF_RECT));
  EXPECT_FALSE(DrawEdge(nullptr, &r, EDGE_SUNKEN, BF_RECT));
}

TEST(GdiShapes, FocusRectInvertsEveryOtherFramePixelAndTwiceRestores) {
  struct Case {
    RECT r;
    std::string picture;  // x inverted
  };
  // The inverted pixels are those on the frame where x + y is even, also when the rectangle starts
  // off the canvas. In the second case top and bottom are the same row, and its pixels must be
  // inverted once; doing both sides would cancel out.
  const Case cases[] = {
      {{0, 0, 6, 5}, Rows({"x.x.x.", ".....x", "x.....", ".....x", "x.x.x.", "......"})},
      {{1, 1, 5, 2}, Rows({"......", ".x.x..", "......", "......", "......", "......"})},
      {{-2, -1, 3, 4}, Rows({"..x...", "......", "..x...", ".x....", "......", "......"})},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 6, 32, kEmpty);
    // Every pixel gets its own value, up to 35 * 0x010203 = 0x234669, so a pixel written to the
    // wrong place shows up.
    for (int i = 0; i < 36; ++i) canvas.pixels()[i] = 0x010203 * static_cast<std::uint32_t>(i);
    const std::vector<std::uint32_t> before = canvas.pixels();
    EXPECT_TRUE(DrawFocusRect(canvas.dc(), &c.r));
    std::string picture;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const std::uint32_t was = before[y * 6 + x], now = canvas.at(x, y);
        // A question mark stands for a pixel that is neither unchanged nor exactly inverted. It
        // occurs in no expected picture, so it fails the comparison.
        picture += now == was ? '.' : (now == (~was & 0xFFFFFF) ? 'x' : '?');
      }
      picture += '\n';
    }
    EXPECT_EQ(picture, c.picture);
    DrawFocusRect(canvas.dc(), &c.r);
    EXPECT_EQ(canvas.pixels(), before);
  }
}

TEST(GdiShapes, InvertRectTwiceRestores) {
  for (int bits : {32, 1}) {
    Canvas canvas(5, 4, bits);
    for (int i = 0; i < 20; ++i) {
      canvas.pixels()[i] = bits == 1 ? (i % 3 == 0) : 0x0A0B0Cu * static_cast<std::uint32_t>(i);
    }
    const std::vector<std::uint32_t> before = canvas.pixels();
    // The rectangle sticks out at the top and on the right of the 5 by 4 canvas. That leaves x >=
    // 1 and y < 2 as the bounds that matter in the check below.
    const RECT r{1, -1, 9, 2};
    EXPECT_TRUE(InvertRect(canvas.dc(), &r));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) {
        const bool in = x >= 1 && y < 2;
        // The inversion flips the bits the format uses, 1 or 24, and leaves the higher ones at 0.
        // Otherwise the value would no longer be a legal pixel.
        const std::uint32_t mask = bits == 1 ? 1 : 0xFFFFFF;
        const std::uint32_t was = before[y * 5 + x];
        EXPECT_EQ(canvas.at(x, y), in ? (~was & mask) : was) << bits << " " << x << "," << y;
      }
    }
    EXPECT_TRUE(InvertRect(canvas.dc(), &r));
    EXPECT_EQ(canvas.pixels(), before) << bits;
  }
}

TEST(GdiShapes, FillRectUsesTheGivenBrushNotTheSelectedOne) {
  Canvas canvas(4, 2, 32, kEmpty);
  HBRUSH brush = CreateSolidBrush(PixelToColor(kBrush));
  const RECT r{1, 0, 3, 2}, flipped{3, 0, 1, 2};
  EXPECT_EQ(FillRect(canvas.dc(), &r, brush), 1);
  // FillRect does not put reversed corners in order, unlike Rectangle. The flipped rectangle
  // counts as empty, so no black appears over the first fill, yet the call returns 1.
  EXPECT_EQ(FillRect(canvas.dc(), &flipped, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_EQ(canvas.Picture(kLegend), Rows({".BB.", ".BB."}));
  // The default brush is still selected, which shows that the fill did not replace it on the way.
  EXPECT_EQ(GetCurrentObject(canvas.dc(), ObjectKind::Brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(FillRect(canvas.dc(), &r, nullptr), 0);
  EXPECT_EQ(FillRect(canvas.dc(), nullptr, brush), 0);
  DeleteObject(brush);
}

TEST(GdiShapes, LinesExcludeTheirLastPoint) {
  struct Case {
    const char* name;
    POINT from, to;
    std::string picture;
  };
  // The start is painted and the end is not, so a line to its own start paints nothing. A tie
  // between two pixels goes towards the end point: the steep line has x = 0.5 in row 1 and takes
  // column 1. The line from INT_MIN to INT_MAX spans more than an int can hold, and its visible
  // part must still come out complete.
  const Case cases[] = {
      {"horizontal", {0, 1}, {4, 1}, Rows({".....", "PPPP.", ".....", ".....", "....."})},
      {"leftwards", {4, 1}, {0, 1}, Rows({".....", ".PPPP", ".....", ".....", "....."})},
      {"vertical", {2, 0}, {2, 5}, Rows({"..P..", "..P..", "..P..", "..P..", "..P.."})},
      {"diagonal", {0, 0}, {4, 4}, Rows({"P....", ".P...", "..P..", "...P.", "....."})},
      {"steep", {0, 0}, {2, 4}, Rows({"P....", ".P...", ".P...", "..P..", "....."})},
      {"shallow upwards", {0, 4}, {4, 2}, Rows({".....", ".....", "...P.", ".PP..", "P...."})},
      {"clipped", {-3, -3}, {8, 8}, Rows({"P....", ".P...", "..P..", "...P.", "....P"})},
      {"far outside",
       {INT_MIN, 2},
       {INT_MAX, 2},
       Rows({".....", ".....", "PPPPP", ".....", "....."})},
      {"single point", {1, 1}, {1, 1}, Rows({".....", ".....", ".....", ".....", "....."})},
      {"upwards through the bitmap",
       {3, 7},
       {3, -2},
       Rows({"...P.", "...P.", "...P.", "...P.", "...P."})},
      {"rightwards from outside",
       {-4, 3},
       {2, 3},
       Rows({".....", ".....", ".....", "PP...", "....."})},
      {"below the bitmap", {0, 5}, {5, 5}, Rows({".....", ".....", ".....", ".....", "....."})},
  };
  for (const Case& c : cases) {
    Canvas canvas(5, 5, 32, kEmpty);
    HPEN pen = CreatePen(PS_SOLID, 1, PixelToColor(kPen));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    // Starting from -1 shows that MoveToEx really writes the old position, which is (0, 0) on a
    // new DC.
    POINT previous{-1, -1};
    EXPECT_TRUE(MoveToEx(canvas.dc(), c.from.x, c.from.y, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
    EXPECT_EQ(canvas.Picture(kLegend), c.picture) << c.name;
    // The position moves to the end point even though that pixel is not painted or lies off the
    // canvas. A following LineTo starts there and paints it, so joined lines have no gap.
    EXPECT_EQ(canvas.dc()->penPos.x, c.to.x);
    EXPECT_EQ(canvas.dc()->penPos.y, c.to.y);
    SelectObject(canvas.dc(), old);
    DeleteObject(pen);
  }
}

TEST(GdiShapes, SetAndGetPixel) {
  Canvas colour(3, 2), mono(3, 2, 1);
  EXPECT_EQ(SetPixel(colour.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  // The canvas holds red in the high byte, 0x010203, whereas RGB(1, 2, 3) has red in the low byte
  // and equals 0x030201.
  EXPECT_EQ(colour.at(1, 1), 0x010203u);
  EXPECT_EQ(GetPixel(colour.dc(), 1, 1), RGB(1, 2, 3));
  // The return value is the colour actually stored, not the one asked for: grey 200 becomes bit 1,
  // which reads back as white.
  EXPECT_EQ(SetPixel(mono.dc(), 2, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
  EXPECT_EQ(mono.at(2, 0), 1u);
  EXPECT_EQ(GetPixel(mono.dc(), 2, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), RGB(0, 0, 0));
  // One step past each side of the 3 by 2 bitmap; x = 3 and y = 2 are the first invalid
  // coordinates.
  for (POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{3, 0}, POINT{0, 2}}) {
    EXPECT_EQ(GetPixel(colour.dc(), p.x, p.y), CLR_INVALID);
    EXPECT_EQ(SetPixel(colour.dc(), p.x, p.y, 0), CLR_INVALID);
  }
}

TEST(GdiRects, IntersectIsEmptyAndOffset) {
  struct Case {
    RECT a, b;
    bool overlap;
    RECT out;
  };
  const Case cases[] = {
      {{0, 0, 4, 4}, {2, 1, 6, 3}, true, {2, 1, 4, 3}},
      {{0, 0, 4, 4}, {4, 0, 6, 4}, false, {0, 0, 0, 0}},  // touching edges share no pixel
      {{0, 0, 4, 4}, {-5, -5, 10, 10}, true, {0, 0, 4, 4}},
      {{0, 0, 0, 4}, {0, 0, 4, 4}, false, {0, 0, 0, 0}},
      {{3, 3, 1, 1}, {0, 0, 4, 4}, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Filled with 9s so that the cases without overlap show the output being cleared to zeros
    // rather than left alone.
    RECT out{9, 9, 9, 9};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.overlap);
    EXPECT_EQ(out.left, c.out.left);
    EXPECT_EQ(out.top, c.out.top);
    EXPECT_EQ(out.right, c.out.right);
    EXPECT_EQ(out.bottom, c.out.bottom);
  }
  // One bad axis is enough to be empty: inverted is 3 wide, but its bottom 4 lies above its top 5.
  const RECT empty{2, 2, 2, 5}, full{0, 0, 1, 1}, inverted{0, 5, 3, 4};
  EXPECT_TRUE(IsRectEmpty(&empty));
  EXPECT_FALSE(IsRectEmpty(&full));
  EXPECT_TRUE(IsRectEmpty(&inverted));
  RECT r{1, 2, 3, 4};
  OffsetRect(&r, -3, 5);
  EXPECT_EQ(r.left, -2);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 9);
  RECT far{0, 0, 10, 10};
  OffsetRect(&far, INT_MAX, 0);  // saturates rather than wrapping round
  // The left side lands exactly on INT_MAX. The right side would be 10 further and is held at the
  // same value, so the width of 10 shrinks to 0.
  EXPECT_EQ(far.left, INT_MAX);
  EXPECT_EQ(far.right, INT_MAX);
}

}  // namespace
