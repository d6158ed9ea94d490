/*
 * Checks the drawing calls of the gdi layer pixel by pixel: raster operations, conversion between
 * colour and monochrome, clipping, stretching and overlapping copies. Most tests fill small
 * canvases, make one call and compare the whole result, with expected values either written out or
 * computed by a simple independent model. Conversion depends on the colours set on the device
 * contexts, so these are set before the blit that needs them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/gdi.h"
#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi;
using gdi_test::Canvas;

// Result of a ternary raster operation, bit by bit from its truth table.
std::uint32_t TruthTable(std::uint32_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d,
                         int bits) {
  // Bits 16 to 23 of the code are the truth table, indexed by pattern, source and destination as a
  // three-bit number. For SRCCOPY the byte is 0xCC: with P=0, S=1, D=0 the slot is 2, and bit 2 of
  // 0xCC is 1, the source bit.
  const std::uint32_t index = (rop >> 16) & 0xFF;
  std::uint32_t r = 0;
  for (int bit = 0; bit < bits; ++bit) {
    const int slot = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
    r |= ((index >> slot) & 1u) << bit;
  }
  return r;
}

struct RopCase {
  const char* name;
  std::uint32_t rop;
};
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY},     {"SRCPAINT", SRCPAINT},     {"SRCAND", SRCAND},
    {"SRCINVERT", SRCINVERT}, {"NOTSRCCOPY", NOTSRCCOPY}, {"DSTINVERT", DSTINVERT},
    {"PATCOPY", PATCOPY},     {"PATINVERT", PATINVERT},   {"BLACKNESS", BLACKNESS},
    {"WHITENESS", WHITENESS}, {"MERGECOPY", 0x00C000CA},  {"MERGEPAINT", 0x00BB0226},
    {"PATPAINT", 0x00FB0A09},
};

TEST(GdiBlit, RasterOpsOnColour) {
  const std::vector<std::uint32_t> dst = {0x12F0A5, 0xFF00FF, 0x000000, 0xFFFFFF};
  const std::vector<std::uint32_t> src = {0x345A0F, 0x00FFFF, 0xFFFFFF, 0x000000};
  const std::uint32_t pattern = 0xC3331E;
  for (const RopCase& c : kRops) {
    Canvas d(4, 1), s(4, 1);
    d.pixels() = dst;
    s.pixels() = src;
    // Canvas pixels hold red in the high byte while a COLORREF holds it in the low one, hence the
    // conversion.
    HBRUSH brush = CreateSolidBrush(PixelToColor(pattern));
    HGDIOBJ old = SelectObject(d.dc(), brush);
    EXPECT_TRUE(BitBlt(d.dc(), 0, 0, 4, 1, s.dc(), 0, 0, c.rop)) << c.name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(d.at(i, 0), TruthTable(c.rop, pattern, src[i], dst[i], 24)) << c.name << " " << i;
    }
    EXPECT_EQ(s.pixels(), src) << c.name;
    // The brush has to be out of the device context before it is deleted.
    SelectObject(d.dc(), old);
    DeleteObject(brush);
  }
}

TEST(GdiBlit, RasterOpsOnMonoCoverEveryInputCombination) {
  for (const RopCase& c : kRops) {
    for (int p = 0; p < 2; ++p) {
      Canvas d(4, 1, 1), s(4, 1, 1);
      // Pixel i has i & 1 as destination and i >> 1 as source. With the two brushes this gives the
      // eight possible inputs.
      d.pixels() = {0, 1, 0, 1};
      s.pixels() = {0, 0, 1, 1};
      SelectObject(d.dc(), GetStockObject(p ? WHITE_BRUSH : BLACK_BRUSH));
      EXPECT_TRUE(BitBlt(d.dc(), 0, 0, 4, 1, s.dc(), 0, 0, c.rop));
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.at(i, 0), TruthTable(c.rop, p, i >> 1, i & 1, 1))
            << c.name << " P=" << p << " pixel " << i;
      }
    }
  }
}

TEST(GdiBlit, ReadableColourResults) {
  struct Case {
    std::uint32_t rop, d, s, expected;
  };
  // Results written out by hand, as a check that does not rely on TruthTable. The inversions also
  // show that the byte above the 24 colour bits stays 0.
  const Case cases[] = {
      {SRCPAINT, 0x0000FF, 0x00FF00, 0x00FFFF},  {SRCAND, 0x00FF0F, 0x0F0FFF, 0x000F0F},
      {SRCINVERT, 0xFFFFFF, 0x123456, 0xEDCBA9}, {NOTSRCCOPY, 0x0, 0x123456, 0xEDCBA9},
      {DSTINVERT, 0x123456, 0x0, 0xEDCBA9},      {WHITENESS, 0x123456, 0x0, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Canvas d(1, 1, 32, c.d), s(1, 1, 32, c.s);
    BitBlt(d.dc(), 0, 0, 1, 1, s.dc(), 0, 0, c.rop);
    EXPECT_EQ(d.at(0, 0), c.expected) << std::hex << c.rop;
  }
}

TEST(GdiBlit, ColourToMonoMarksPixelsOfTheSourceBackground) {
  const std::uint32_t key = 0xFF00FF;
  Canvas src(4, 1), dst(4, 1, 1);
  src.pixels() = {key, 0x123456, key, 0xFFFFFF};
  SetBkColor(src.dc(), PixelToColor(key));
  SetBkColor(dst.dc(), RGB(0x12, 0x34, 0x56));  // the destination's colours play no part
  SetTextColor(dst.dc(), PixelToColor(key));
  // A source pixel equal to the source's background colour becomes 1, any other becomes 0. The
  // destination's text colour is set to the key, so using the wrong context would change the
  // result.
  BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{1, 0, 1, 0}));

  SetBkColor(src.dc(), RGB(255, 255, 255));
  BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0, 0, 0, 1}));

  // The raster operation then works on the monochrome result.
  SetBkColor(src.dc(), PixelToColor(key));
  // The source converts to 1, 0, 1, 0, and XOR with 1, 1, 0, 0 gives 0, 1, 1, 0.
  dst.pixels() = {1, 1, 0, 0};
  BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0, 1, 1, 0}));
}

TEST(GdiBlit, MonoToColourUsesTheDestinationTextAndBackground) {
  const std::uint32_t red = 0xFF0000, blue = 0x0000FF;
  Canvas src(4, 1, 1), dst(4, 1);
  src.pixels() = {0, 1, 1, 0};
  SetTextColor(src.dc(), RGB(0, 255, 0));  // the source's colours play no part
  SetBkColor(src.dc(), RGB(255, 255, 0));
  SetTextColor(dst.dc(), PixelToColor(red));
  SetBkColor(dst.dc(), PixelToColor(blue));
  // A 0 bit takes the destination's text colour and a 1 bit its background colour.
  BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{red, blue, blue, red}));

  // With text black and background white, SRCAND keeps the destination where the mask is 1.
  SetTextColor(dst.dc(), RGB(0, 0, 0));
  SetBkColor(dst.dc(), RGB(255, 255, 255));
  dst.pixels() = {0x123456, 0x123456, 0xABCDEF, 0xABCDEF};
  BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, SRCAND);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0, 0x123456, 0xABCDEF, 0}));
}

TEST(GdiBlit, BrushColourOnMonoFollowsLuminance) {
  struct Case {
    COLORREF colour;
    std::uint32_t bit;
  };
  // Grey switches between 127 and 128. Pure green gives 1 but pure red and pure blue give 0, so
  // the channels are weighted; a plain average would treat the three alike.
  const Case cases[] = {{RGB(255, 255, 255), 1}, {RGB(0, 0, 0), 0},       {RGB(200, 200, 200), 1},
                        {RGB(100, 100, 100), 0}, {RGB(128, 128, 128), 1}, {RGB(127, 127, 127), 0},
                        {RGB(0, 255, 0), 1},     {RGB(0, 0, 255), 0},     {RGB(255, 0, 0), 0}};
  for (const Case& c : cases) {
    // Starts with the opposite bit, so a call that draws nothing cannot pass.
    Canvas mono(2, 1, 1, 1 - c.bit);
    HBRUSH b = CreateSolidBrush(c.colour);
    HGDIOBJ old = SelectObject(mono.dc(), b);
    PatBlt(mono.dc(), 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(mono.at(0, 0), c.bit) << std::hex << c.colour;
    EXPECT_EQ(mono.at(1, 0), c.bit) << std::hex << c.colour;
    SelectObject(mono.dc(), old);
    DeleteObject(b);
  }
}

// The transparent sprite recipe: a mask from a key colour, the image's key pixels made black,
// then the mask AND-ed and the image OR-ed onto the destination.
TEST(GdiBlit, SpriteMaskRecipeDrawsTheImageTransparently) {
  const std::uint32_t key = 0xFFFFFF, a = 0x102030, b = 0xC0FFEE;
  const std::vector<std::uint32_t> image = {key, a, key, b, b, key};
  const std::vector<std::uint32_t> screen = {0x0F0F0F, 0x777777, 0x00FF00,
                                             0xFF0000, 0x0000FF, 0x555555};
  HDC screenDC = GetScreenDC();
  HDC imageDC = CreateCompatibleDC(screenDC);
  HBITMAP imageBitmap = CreateCompatibleBitmap(screenDC, 3, 2);
  imageBitmap->pixels = image;
  HGDIOBJ oldImage = SelectObject(imageDC, imageBitmap);
  HDC maskDC = CreateCompatibleDC(screenDC);
  // A new memory context holds a monochrome bitmap, so a bitmap compatible with maskDC has 1 bit
  // per pixel. One made from screenDC would be in colour.
  HBITMAP maskBitmap = CreateCompatibleBitmap(maskDC, 3, 2);
  ASSERT_EQ(maskBitmap->bitsPerPixel, 1);
  HGDIOBJ oldMask = SelectObject(maskDC, maskBitmap);

  // The key must be the background colour during this copy alone. The later mask-to-image blit
  // uses the same setting as the colour for 1 bits, so the old value goes back first.
  COLORREF oldBk = SetBkColor(imageDC, PixelToColor(key));
  BitBlt(maskDC, 0, 0, 3, 2, imageDC, 0, 0, SRCCOPY);
  SetBkColor(imageDC, oldBk);
  EXPECT_EQ(maskBitmap->pixels, (std::vector<std::uint32_t>{1, 0, 1, 0, 0, 1}));
  // Inverted, the mask is 0 at key pixels. The AND turns those black and leaves the others, and
  // the second inversion restores the mask for drawing.
  BitBlt(maskDC, 0, 0, 3, 2, nullptr, 0, 0, DSTINVERT);
  BitBlt(imageDC, 0, 0, 3, 2, maskDC, 0, 0, SRCAND);
  BitBlt(maskDC, 0, 0, 3, 2, nullptr, 0, 0, DSTINVERT);
  EXPECT_EQ(imageBitmap->pixels, (std::vector<std::uint32_t>{0, a, 0, b, b, 0}));

  Canvas dst(3, 2);
  dst.pixels() = screen;
  SetBkColor(dst.dc(), RGB(255, 255, 255));
  // The AND must come before the OR. Pixel 0 has mask 1, keeps the screen colour and is OR-ed with
  // black; pixel 1 has mask 0, turns black and then takes a from the image.
  BitBlt(dst.dc(), 0, 0, 3, 2, maskDC, 0, 0, SRCAND);
  BitBlt(dst.dc(), 0, 0, 3, 2, imageDC, 0, 0, SRCPAINT);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{screen[0], a, screen[2], b, b, screen[5]}));

  SelectObject(maskDC, oldMask);
  SelectObject(imageDC, oldImage);
  DeleteObject(maskBitmap);
  DeleteObject(imageBitmap);
  DeleteDC(maskDC);
  DeleteDC(imageDC);
  ReleaseScreenDC(screenDC);
}

struct ClipCase {
  const char* name;
  int x, y, w, h, sx, sy;
};
// Destination rectangle and source origin, for bitmaps of 4 x 4 pixels. The huge negative origin
// ends at INT_MIN + INT_MAX = -1, so that rectangle lies wholly outside.
const ClipCase kClips[] = {
    {"inside", 1, 1, 2, 2, 0, 0},
    {"negative x", -2, 0, 4, 4, 0, 0},
    {"negative y", 0, -3, 4, 4, 0, 0},
    {"beyond right", 2, 0, 5, 4, 0, 0},
    {"beyond bottom", 0, 3, 4, 9, 0, 0},
    {"all four edges", -1, -1, 9, 9, 0, 0},
    {"source left of bitmap", 0, 0, 4, 4, -2, 0},
    {"source above bitmap", 0, 0, 4, 4, 0, -1},
    {"source past right and bottom", 0, 0, 4, 4, 3, 2},
    {"source and destination both outside", -1, 0, 4, 4, -2, 1},
    {"entirely left", -5, 0, 4, 4, 0, 0},
    {"entirely below", 0, 5, 4, 4, 0, 0},
    {"source entirely outside", 0, 0, 4, 4, 6, 0},
    {"huge size", 0, 0, INT_MAX, INT_MAX, 0, 0},
    {"huge negative origin", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
    {"zero width", 0, 0, 0, 4, 0, 0},
    {"negative height", 0, 0, 4, -4, 0, 0},
};

// A different value for each pixel, such as 0x100012 at 2,1, and not 0, which marks destination
// pixels left alone.
std::uint32_t SourceValue(int x, int y) {
  return 0x100000 + static_cast<std::uint32_t>(y * 16 + x);
}

TEST(GdiBlit, BitBltClipsToBothBitmaps) {
  for (const ClipCase& c : kClips) {
    Canvas dst(4, 4), src(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) src.at(x, y) = SourceValue(x, y);
    EXPECT_TRUE(BitBlt(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), c.sx, c.sy, SRCCOPY)) << c.name;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Needs 64 bits: with an origin of INT_MIN, 0 - INT_MIN is 2147483648, which does not fit
        // in an int.
        const long long ox = static_cast<long long>(x) - c.x, oy = static_cast<long long>(y) - c.y;
        const long long fx = c.sx + ox, fy = c.sy + oy;
        // For "negative x" the destination column 0 has ox = 2 and shows source column 2, while
        // columns 2 and 3 have ox of 4 and more and stay 0.
        const bool copied =
            ox >= 0 && oy >= 0 && ox < c.w && oy < c.h && fx >= 0 && fy >= 0 && fx < 4 && fy < 4;
        const std::uint32_t expected = copied ? SourceValue(int(fx), int(fy)) : 0;
        EXPECT_EQ(dst.at(x, y), expected) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(GdiBlit, StretchBltClipsToBothBitmaps) {
  for (const ClipCase& c : kClips) {
    // The limit on the width also keeps 2 * c.w below from overflowing.
    if (c.w > 1000 || c.w <= 0 || c.h <= 0) continue;  // covered below
    Canvas dst(8, 8), src(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) src.at(x, y) = SourceValue(x, y);
    // Twice the source size: each source pixel covers 2 x 2 destination pixels.
    EXPECT_TRUE(
        StretchBlt(dst.dc(), c.x, c.y, 2 * c.w, 2 * c.h, src.dc(), c.sx, c.sy, c.w, c.h, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int ox = x - c.x, oy = y - c.y;
        const bool inside = ox >= 0 && oy >= 0 && ox < 2 * c.w && oy < 2 * c.h;
        // The guard matters because integer division rounds toward zero: an ox of -1 would give 0
        // and look like the first source column.
        const int fx = c.sx + (inside ? ox / 2 : 0), fy = c.sy + (inside ? oy / 2 : 0);
        const bool copied = inside && fx >= 0 && fy >= 0 && fx < 4 && fy < 4;
        EXPECT_EQ(dst.at(x, y), copied ? SourceValue(fx, fy) : 0u)
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(GdiBlit, EmptyOrNegativeSizesDrawNothing) {
  struct Case {
    int w, h, sw, sh;
  };
  const Case cases[] = {{0, 2, 2, 2}, {2, 0, 2, 2},  {-2, 2, 2, 2},   {2, -2, 2, 2},
                        {2, 2, 0, 2}, {2, 2, 2, -1}, {-2, -2, -2, -2}};
  for (const Case& c : cases) {
    Canvas dst(4, 4, 32, 0x111111), src(4, 4, 32, 0x222222);
    // An empty or negative size counts as success with nothing to do, and a negative one does not
    // mirror the image.
    EXPECT_TRUE(StretchBlt(dst.dc(), 1, 1, c.w, c.h, src.dc(), 0, 0, c.sw, c.sh, SRCCOPY));
    // BitBlt and PatBlt take no source size, so they are tried just where the destination size
    // itself is empty.
    if (c.w <= 0 || c.h <= 0) {
      EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, c.w, c.h, src.dc(), 0, 0, SRCCOPY));
      EXPECT_TRUE(PatBlt(dst.dc(), 1, 1, c.w, c.h, WHITENESS));
    }
    for (auto p : dst.pixels()) ASSERT_EQ(p, 0x111111u) << c.w << " " << c.h;
  }
}

TEST(GdiBlit, StretchSamplesTheNearestSourcePixel) {
  Canvas src(4, 2);
  src.pixels() = {1, 2, 3, 4, 5, 6, 7, 8};
  {
    Canvas dst(2, 1);  // halving keeps every second pixel
    StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{1, 3}));
  }
  {
    Canvas dst(6, 2);  // three halves
    // Destination column x reads source column x * 4 / 6, rounded down: 0, 0, 1, 2, 2, 3. There is
    // no blending of neighbours.
    StretchBlt(dst.dc(), 0, 0, 6, 2, src.dc(), 0, 0, 4, 2, SRCCOPY);
    EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8}));
  }
  {
    Canvas dst(2, 4);  // one column, doubled rows
    StretchBlt(dst.dc(), 0, 0, 2, 4, src.dc(), 2, 0, 1, 2, SRCCOPY);
    EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{3, 3, 3, 3, 7, 7, 7, 7}));
  }
}

TEST(GdiBlit, StretchConvertsAndAppliesTheRasterOp) {
  Canvas mask(2, 1, 1), dst(4, 1);
  mask.pixels() = {0, 1};
  dst.pixels() = {0xAAAAAA, 0xAAAAAA, 0x555555, 0x555555};
  // The mask doubles to 0, 0, 1, 1 and turns into black and white before the AND, so the left half
  // is cleared and the right half kept.
  StretchBlt(dst.dc(), 0, 0, 4, 1, mask.dc(), 0, 0, 2, 1, SRCAND);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0, 0, 0x555555, 0x555555}));

  Canvas colour(2, 1), mono(4, 1, 1);
  colour.pixels() = {0x00FF00, 0x123456};
  SetBkColor(colour.dc(), RGB(0, 255, 0));
  StretchBlt(mono.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(mono.pixels(), (std::vector<std::uint32_t>{1, 1, 0, 0}));
}

TEST(GdiBlit, CopyWithinOneBitmapHandlesOverlap) {
  struct Case {
    const char* name;
    std::uint32_t rop;
    int x, y, sx, sy;
    std::vector<std::uint32_t> expected;
  };
  const std::vector<std::uint32_t> start = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The source must be read as it was before the call. For "right", copying in place from left to
  // right would smear the first row to 1, 1, 1 instead of 1, 1, 2.
  const Case cases[] = {
      {"right", SRCCOPY, 1, 0, 0, 0, {1, 1, 2, 4, 4, 5, 7, 7, 8}},
      {"left", SRCCOPY, 0, 0, 1, 0, {2, 3, 3, 5, 6, 6, 8, 9, 9}},
      {"down", SRCCOPY, 0, 1, 0, 0, {1, 2, 3, 1, 2, 3, 4, 5, 6}},
      {"up", SRCCOPY, 0, 0, 0, 1, {4, 5, 6, 7, 8, 9, 7, 8, 9}},
      {"right, xor", SRCINVERT, 1, 0, 0, 0, {1, 2 ^ 1, 3 ^ 2, 4, 5 ^ 4, 6 ^ 5, 7, 8 ^ 7, 9 ^ 8}},
      {"down, or", SRCPAINT, 0, 1, 0, 0, {1, 2, 3, 4 | 1, 5 | 2, 6 | 3, 7 | 4, 8 | 5, 9 | 6}},
  };
  for (const Case& c : cases) {
    Canvas canvas(3, 3);
    canvas.pixels() = start;
    BitBlt(canvas.dc(), c.x, c.y, 3, 3, canvas.dc(), c.sx, c.sy, c.rop);
    EXPECT_EQ(canvas.pixels(), c.expected) << c.name;
  }
  Canvas canvas(4, 1);
  canvas.pixels() = {1, 2, 3, 4};
  // Stretching has the same hazard: writing in place would overwrite the 2 in column 1 before
  // columns 2 and 3 read it.
  StretchBlt(canvas.dc(), 0, 0, 4, 1, canvas.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(canvas.pixels(), (std::vector<std::uint32_t>{1, 1, 2, 2}));
}

TEST(GdiBlit, OperationsWithoutSourceNeedNoSourceDC) {
  Canvas dst(2, 1, 32, 0x123456);
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, DSTINVERT));
  // BLACKNESS uses no source, so neither the null context nor the source size of 0 stops it. The
  // calls below that do need a source fail and must leave the pixels alone.
  EXPECT_TRUE(StretchBlt(dst.dc(), 1, 0, 1, 1, nullptr, 0, 0, 0, 0, BLACKNESS));
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0xEDCBA9, 0}));
  EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 1, 1, nullptr, 0, 0, 1, 1, SRCCOPY));
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, dst.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(PatBlt(dst.dc(), 0, 0, 1, 1, SRCCOPY));  // PatBlt has no source
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0xEDCBA9, 0}));
}

TEST(GdiBlit, PatBltUsesTheSelectedBrushAndSkipsTheNullBrush) {
  Canvas dst(3, 1, 32, 0x111111);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dst.dc(), red);
  PatBlt(dst.dc(), 0, 0, 2, 1, PATCOPY);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0x111111}));
  // XOR with the red brush clears the red pixel and turns 0x111111 into 0xEE1111. Pixel 0 lies
  // outside the rectangle.
  PatBlt(dst.dc(), 1, 0, 2, 1, PATINVERT);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0xFF0000, 0, 0xEE1111}));
  SelectObject(dst.dc(), GetStockObject(NULL_BRUSH));
  PatBlt(dst.dc(), 0, 0, 3, 1, PATCOPY);
  EXPECT_EQ(dst.pixels(), (std::vector<std::uint32_t>{0xFF0000, 0, 0xEE1111}));
  SelectObject(dst.dc(), old);
  DeleteObject(red);
}

TEST(GdiBlit, ShortPixelVectorIsNotDrawnOn) {
  Canvas dst(4, 4);
  dst.pixels().resize(3);  // a bitmap damaged by its owner must not be written past its end
  EXPECT_FALSE(PatBlt(dst.dc(), 0, 0, 4, 4, WHITENESS));
  // Pixel 0,0 is still within the three remaining values, yet reading fails too: the bitmap is
  // refused as a whole when its vector is too short.
  EXPECT_EQ(GetPixel(dst.dc(), 0, 0), CLR_INVALID);
  dst.pixels().resize(16);
}

}  // namespace
