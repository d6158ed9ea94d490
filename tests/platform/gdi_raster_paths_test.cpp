// Every raster operation on random bitmaps, through the fast row paths (the operations' own codes)
// and through the generic loop (codes with the same operation index but unknown low bits), both
// against the truth table pixel by pixel, with clipping and every pair of pixel formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi.h"
#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi;
using gdi_test::Canvas;

// Computes the expected pixel bit by bit. Bits 16 to 23 of the code are an eight-entry table, and
// each bit position picks an entry with pattern worth 4, source 2 and destination 1. For SRCCOPY
// the table is 0xCC: source 1 with the others 0 gives slot 2, where the bit is 1, while
// destination 1 alone gives slot 1, where it is 0. Bits from the given count upwards stay 0.
std::uint32_t TruthTable(std::uint32_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d,
                         int bits) {
  const std::uint32_t index = (rop >> 16) & 0xFF;
  std::uint32_t r = 0;
  for (int bit = 0; bit < bits; ++bit) {
    const int slot = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
    r |= ((index >> slot) & 1u) << bit;
  }
  return r;
}

// The operations with a code of their own; every other index is reached by index alone.
const std::uint32_t kNamedRops[] = {SRCCOPY,   SRCPAINT, SRCAND,    SRCINVERT, NOTSRCCOPY,
                                    DSTINVERT, PATCOPY,  PATINVERT, BLACKNESS, WHITENESS};

// Gives 10 + 256 = 266 codes. The indexes of the named operations come up twice on purpose, once
// with their own low bits and once with low bits of zero.
std::vector<std::uint32_t> AllRops() {
  std::vector<std::uint32_t> rops(std::begin(kNamedRops), std::end(kNamedRops));
  for (std::uint32_t index = 0; index < 256; ++index) rops.push_back(index << 16);
  return rops;
}

// An operation needs the source if flipping the source bit changes some table entry. Shifting by 2
// lines up slots 2, 3, 6 and 7 with 0, 1, 4 and 5, which the mask 0x33 keeps. SRCCOPY: 0x33 ^ 0xCC
// = 0xFF, so yes. PATCOPY: 0x3C ^ 0xF0 = 0xCC, masked to 0, so no.
bool UsesSource(std::uint32_t rop) {
  const std::uint32_t i = (rop >> 16) & 0xFF;
  return (((i >> 2) ^ i) & 0x33) != 0;
}
// The same test for the pattern bit, worth 4: slots 4 to 7 are compared with 0 to 3. PATCOPY gives
// 0x0F ^ 0xF0, which is nonzero under 0x0F; SRCCOPY gives 0x0C ^ 0xCC = 0xC0, which is 0 there.
bool UsesPattern(std::uint32_t rop) {
  const std::uint32_t i = (rop >> 16) & 0xFF;
  return (((i >> 4) ^ i) & 0x0F) != 0;
}

// The mask keeps values legal for the format. A stray bit above the lowest 24, or above bit 0 in
// monochrome, would break the comparison, as TruthTable leaves those bits 0.
void Fill(Canvas& c, std::mt19937& random) {
  const std::uint32_t mask = c.bitmap()->bitsPerPixel == 1 ? 1 : 0xFFFFFF;
  for (std::uint32_t& p : c.pixels()) p = random() & mask;
}

struct Formats {
  const char* name;
  int dstBits, srcBits;
};
const Formats kFormats[] = {
    {"colour", 32, 32}, {"mono to colour", 32, 1}, {"colour to mono", 1, 32}, {"mono", 1, 1}};

TEST(GdiRasterPaths, BitBltGivesTheTruthTableForEveryOperationAndFormat) {
  // A fixed seed makes a failure repeatable, since the standard defines the sequence of mt19937.
  std::mt19937 random(2024);
  for (const Formats& f : kFormats) {
    for (const bool withBrush : {true, false}) {
      for (const std::uint32_t rop : AllRops()) {
        // The source is narrower but taller than the destination, so either one can be the side
        // that limits the transfer.
        Canvas d(37, 9, f.dstBits), s(29, 11, f.srcBits);
        Fill(d, random);
        Fill(s, random);
        const bool dstMono = f.dstBits == 1;
        // Mostly black and white, as drawing uses them; now and then any colour.
        const COLORREF text = random() % 2 ? 0x000000 : random() & 0xFFFFFF;
        const COLORREF back = random() % 2 ? 0xFFFFFF : random() & 0xFFFFFF;
        SetTextColor(d.dc(), text);
        SetBkColor(d.dc(), back);
        // Colour to mono keys on the source's background: one of its own pixels.
        const std::uint32_t key = s.pixels()[random() % s.pixels().size()];
        SetBkColor(s.dc(), PixelToColor(key));
        const COLORREF brushColour = random() & 0xFFFFFF;
        HBRUSH brush = withBrush ? CreateSolidBrush(brushColour) : nullptr;
        HGDIOBJ oldBrush = SelectObject(d.dc(), brush ? brush : GetStockObject(NULL_BRUSH));
        // x runs from -10 to 39 and y from -4 to 11 on a 37 by 9 destination, so the rectangle may
        // start before, inside or past it. Source offsets go negative too, and w and h may be 0.
        const int x = static_cast<int>(random() % 50) - 10, y = static_cast<int>(random() % 16) - 4;
        const int sx = static_cast<int>(random() % 40) - 8,
                  sy = static_cast<int>(random() % 16) - 4;
        const int w = static_cast<int>(random() % 40), h = static_cast<int>(random() % 14);
        const std::vector<std::uint32_t> before = d.pixels();
        BitBlt(d.dc(), x, y, w, h, s.dc(), sx, sy, rop);

        const int bits = dstMono ? 1 : 24;
        // A monochrome destination reduces the brush to one bit by weighted brightness. Pure green
        // gives 255 * 587 / 1000 = 149 and becomes 1; pure blue gives 29 and becomes 0.
        const std::uint32_t p =
            dstMono ? ((GetRValue(brushColour) * 299 + GetGValue(brushColour) * 587 +
                        GetBValue(brushColour) * 114) /
                           1000 >=
                       128)
                    : ColorToPixel(brushColour);
        // With the null brush, an operation that needs a pattern must leave the destination as it
        // was.
        const bool painted = !UsesPattern(rop) || withBrush;
        for (int j = 0; j < d.height(); ++j) {
          for (int i = 0; i < d.width(); ++i) {
            const std::uint32_t old = before[static_cast<std::size_t>(j) * d.width() + i];
            std::uint32_t expected = old;
            const int si = sx + (i - x), sj = sy + (j - y);
            const bool inside = i >= x && i < x + w && j >= y && j < y + h;
            const bool sourced = si >= 0 && si < s.width() && sj >= 0 && sj < s.height();
            // Without a source the transfer is a pattern fill, clipped to the destination only.
            if (inside && painted && (sourced || !UsesSource(rop))) {
              // The 0 for a missing source is harmless: this branch is then reached only by
              // operations whose result does not depend on the source.
              std::uint32_t v = sourced ? s.at(si, sj) : 0;
              // A monochrome source is coloured by the destination DC, 1 as background and 0 as
              // text. In the other direction a pixel equal to the source DC's background becomes 1
              // and the rest 0. Equal depths copy unchanged.
              if (f.srcBits == 1 && !dstMono) v = (v & 1) ? ColorToPixel(back) : ColorToPixel(text);
              if (f.srcBits != 1 && dstMono) v = v == key ? 1 : 0;
              expected = TruthTable(rop, p, v, old, bits);
            }
            ASSERT_EQ(d.at(i, j), expected) << f.name << " rop " << std::hex << rop << std::dec
                                            << " brush " << withBrush << " at " << i << "," << j;
          }
        }
        SelectObject(d.dc(), oldBrush);
        if (brush) DeleteObject(brush);
      }
    }
  }
}

TEST(GdiRasterPaths, PatBltGivesTheTruthTableForEveryOperationWithoutSource) {
  std::mt19937 random(77);
  for (const int bits : {32, 1}) {
    for (const std::uint32_t rop : AllRops()) {
      // Leaves 21 codes: 16 source-free indexes and 5 of the named operations. That is why
      // TruthTable can be given 0 as source below.
      if (UsesSource(rop)) continue;
      Canvas d(23, 7, bits);
      Fill(d, random);
      const COLORREF colour = random() & 0xFFFFFF;
      HBRUSH brush = CreateSolidBrush(colour);
      HGDIOBJ old = SelectObject(d.dc(), brush);
      const std::vector<std::uint32_t> before = d.pixels();
      const int x = static_cast<int>(random() % 30) - 5, y = static_cast<int>(random() % 10) - 3;
      // x reaches 24 on a canvas 23 wide, so a fill may miss it entirely and must still report
      // success.
      ASSERT_TRUE(PatBlt(d.dc(), x, y, 11, 6, rop));
      const std::uint32_t p =
          bits == 1
              ? ((GetRValue(colour) * 299 + GetGValue(colour) * 587 + GetBValue(colour) * 114) /
                     1000 >=
                 128)
              : ColorToPixel(colour);
      for (int j = 0; j < d.height(); ++j) {
        for (int i = 0; i < d.width(); ++i) {
          const std::uint32_t was = before[static_cast<std::size_t>(j) * d.width() + i];
          const bool inside = i >= x && i < x + 11 && j >= y && j < y + 6;
          ASSERT_EQ(d.at(i, j), inside ? TruthTable(rop, p, 0, was, bits == 1 ? 1 : 24) : was)
              << bits << " bits, rop " << std::hex << rop << std::dec << " at " << i << "," << j;
        }
      }
      SelectObject(d.dc(), old);
      DeleteObject(brush);
    }
  }
}

// A mask as drawing meets them: rows wholly opaque, wholly transparent, and mixed.
void FillMask(Canvas& mask, std::mt19937& random) {
  for (int j = 0; j < mask.height(); ++j) {
    const int kind = static_cast<int>(random() % 3);
    // Kinds 0 and 1 fill the whole row with that value; kind 2 draws each pixel anew. With black
    // text and white background, 0 clears the destination for the picture and 1 keeps it.
    for (int i = 0; i < mask.width(); ++i) mask.at(i, j) = kind == 2 ? random() & 1 : kind;
  }
}

TEST(GdiRasterPaths, MaskedBitBltIsTheMaskAndThenThePicture) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    const int iw = 8 + static_cast<int>(random() % 40), ih = 4 + static_cast<int>(random() % 12);
    Canvas one(41, 23), two(41, 23), image(iw, ih), mask(iw, ih, 1);
    Fill(one, random);
    two.pixels() = one.pixels();
    Fill(image, random);
    FillMask(mask, random);
    // Text is coloured in every third round and background in every fourth, so the usual black and
    // white pair is mixed with rounds where one or both differ.
    const COLORREF text = round % 3 ? 0x000000 : random() & 0xFFFFFF;
    const COLORREF back = round % 4 ? 0xFFFFFF : random() & 0xFFFFFF;
    // Both destinations need the same colours, because the monochrome mask is turned into colour
    // through the destination DC.
    for (Canvas* c : {&one, &two}) {
      SetTextColor(c->dc(), text);
      SetBkColor(c->dc(), back);
    }
    const int x = static_cast<int>(random() % 60) - 15, y = static_cast<int>(random() % 34) - 8;
    const int sx = static_cast<int>(random() % iw) - 3, sy = static_cast<int>(random() % ih) - 2;
    // w can reach iw + 3 and h ih + 2, so the rectangle often runs past the picture.
    const int w = static_cast<int>(random() % (iw + 4)), h = static_cast<int>(random() % (ih + 3));
    EXPECT_TRUE(MaskedBitBlt(one.dc(), x, y, w, h, image.dc(), mask.dc(), sx, sy));
    EXPECT_TRUE(BitBlt(two.dc(), x, y, w, h, mask.dc(), sx, sy, SRCAND));
    EXPECT_TRUE(BitBlt(two.dc(), x, y, w, h, image.dc(), sx, sy, SRCPAINT));
    ASSERT_EQ(one.pixels(), two.pixels()) << "round " << round;
  }
}

TEST(GdiRasterPaths, MaskedBitBltOfBitmapsThatDoNotFitOnePassIsStillTheTwoTransfers) {
  struct Case {
    const char* name;
    int dstBits, imageW, imageH, imageBits, maskW, maskH, maskBits;
  };
  // In the first case the source columns 2 to 11 have a mask and land on 3 to 12, while the
  // picture goes on to column 19 and lands on up to 20. Columns 13 to 20 therefore get the
  // SRCPAINT step without the SRCAND step.
  const Case cases[] = {
      {"mask narrower than the image", 32, 20, 10, 32, 12, 10, 1},
      {"mask lower than the image", 32, 20, 10, 32, 20, 6, 1},
      {"monochrome destination", 1, 20, 10, 32, 20, 10, 1},
      {"colour mask", 32, 20, 10, 32, 20, 10, 32},
      {"monochrome image", 32, 20, 10, 1, 20, 10, 1},
  };
  std::mt19937 random(9);
  for (const Case& c : cases) {
    Canvas one(30, 16, c.dstBits), two(30, 16, c.dstBits);
    Canvas image(c.imageW, c.imageH, c.imageBits), mask(c.maskW, c.maskH, c.maskBits);
    Fill(one, random);
    two.pixels() = one.pixels();
    Fill(image, random);
    Fill(mask, random);
    EXPECT_TRUE(MaskedBitBlt(one.dc(), 3, -2, 25, 14, image.dc(), mask.dc(), 2, 1)) << c.name;
    BitBlt(two.dc(), 3, -2, 25, 14, mask.dc(), 2, 1, SRCAND);
    BitBlt(two.dc(), 3, -2, 25, 14, image.dc(), 2, 1, SRCPAINT);
    EXPECT_EQ(one.pixels(), two.pixels()) << c.name;
  }
}

TEST(GdiRasterPaths, MaskedBitBltOntoItsOwnPictureIsStillTheTwoTransfers) {
  std::mt19937 random(11);
  Canvas one(24, 12), two(24, 12), maskOne(24, 12, 1);
  Fill(one, random);
  two.pixels() = one.pixels();
  FillMask(maskOne, random);
  // Source and destination overlap in one bitmap, shifted by (3, 2). The picture must be read
  // after the mask has been applied to the whole rectangle, as the second transfer on two does.
  EXPECT_TRUE(MaskedBitBlt(one.dc(), 3, 2, 16, 8, one.dc(), maskOne.dc(), 0, 0));
  BitBlt(two.dc(), 3, 2, 16, 8, maskOne.dc(), 0, 0, SRCAND);
  BitBlt(two.dc(), 3, 2, 16, 8, two.dc(), 0, 0, SRCPAINT);
  EXPECT_EQ(one.pixels(), two.pixels());
}

TEST(GdiRasterPaths, MaskedBitBltWithoutABitmapFails) {
  Canvas d(8, 8), image(4, 4), mask(4, 4, 1);
  // Each handle is null in turn while the other two are usable, so one check cannot stand in for
  // another.
  EXPECT_FALSE(MaskedBitBlt(nullptr, 0, 0, 4, 4, image.dc(), mask.dc(), 0, 0));
  EXPECT_FALSE(MaskedBitBlt(d.dc(), 0, 0, 4, 4, nullptr, mask.dc(), 0, 0));
  EXPECT_FALSE(MaskedBitBlt(d.dc(), 0, 0, 4, 4, image.dc(), nullptr, 0, 0));
}

}  // namespace
