/*
 * Draws sprite frames onto small canvases and compares the pixels read back with the picture
 * function the cache was built from. A SpriteState gets its frame size and mask settings first,
 * then SPRSetImage builds the cache, SPRDraw or SPRDrawStretch uses it, and SPRDestroyCache ends
 * it. Most tests leave the first and last step to the SpriteCache fixture; two drive a bare record
 * because they need a rebuild or a null picture. Canvas fill colours differ from the picture's, so
 * an untouched pixel can be told from a drawn one.
 */
#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

using vkntest::Canvas;
using vkntest::MakePicture;
using vkntest::Where;

constexpr gdi::COLORREF kWhite = 0xFFFFFF;
constexpr gdi::COLORREF kBlack = 0x000000;
constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// A sprite record with a cache built from a picture that is deleted right after, so every draw
// proves the cache holds its own copy.
class SpriteCache {
 public:
  SpriteCache(int width, int height, int frameW, int frameH,
              const std::function<gdi::COLORREF(int, int)>& picture, bool useMask = false,
              gdi::COLORREF maskColour = kWhite) {
    // The record's flags use -1 for true and 0 for false, as CacheValid does.
    state.UseMask = useMask ? -1 : 0;
    state.MaskColor = maskColour;
    state.ImageWidth = frameW;
    state.ImageHeight = frameH;
    gdi::HBITMAP source = MakePicture(width, height, picture);
    SPRSetImage(&state, static_cast<gdi::HGDIOBJ>(source));
    gdi::DeleteObject(source);
  }
  // Also runs after tests that destroyed the cache themselves, so it relies on a repeated
  // SPRDestroyCache doing nothing.
  ~SpriteCache() { SPRDestroyCache(&state); }
  SpriteState state{};
};

// A unit picture: a red 4 x 4 square in the middle of a white 8 x 8 frame.
gdi::COLORREF UnitPicture(int x, int y) {
  // The bounds are half-open: 2 to 5 is red on both axes, so (5, 5) is red and (6, 6) is white.
  return x >= 2 && x < 6 && y >= 2 && y < 6 ? kRed : kWhite;
}

TEST(SpriteCache, SetImageRecordsSizeAndMarksTheCacheValid) {
  // The recorded bitmap size is that of the whole strip, 96 x 32, not of one 32 x 32 frame.
  SpriteCache sprite(96, 32, 32, 32, Where);
  EXPECT_EQ(sprite.state.BitmapWidth, 96);
  EXPECT_EQ(sprite.state.BitmapHeight, 32);
  EXPECT_EQ(sprite.state.CacheValid, -1);
  EXPECT_NE(sprite.state.ImageDC, nullptr);
  EXPECT_NE(sprite.state.ImageBitmap, nullptr);
  EXPECT_EQ(sprite.state.MaskDC, nullptr) << "no mask without UseMask";
}

TEST(SpriteCache, FrameTwoOfAStripIsItsRightThird) {
  // The strip holds three frames counted from 0, so column 2 starts at x = 2 * 32 = 64.
  SpriteCache sprite(96, 32, 32, 32, Where);
  Canvas canvas(40, 40, kBlack);
  SPRDraw(&sprite.state, canvas.handle(), 2, 0, 5, 3);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(canvas.At(5 + x, 3 + y), Where(64 + x, y)) << x << "," << y;
  }
  // One pixel is probed just beyond each edge of the drawn area, which covers 5 to 36 across and 3
  // to 34 down. A blit one pixel too large or misplaced would overwrite a probe.
  EXPECT_EQ(canvas.At(4, 3), kBlack);
  EXPECT_EQ(canvas.At(37, 3), kBlack);
  EXPECT_EQ(canvas.At(5, 2), kBlack);
  EXPECT_EQ(canvas.At(5, 35), kBlack);
}

TEST(SpriteCache, FrameRowsCountInFrameHeights) {
  SpriteCache sprite(16, 24, 8, 8, Where);
  Canvas canvas(8, 8, kBlack);
  // Column 1 and row 2 of 8 x 8 frames start at source (8, 16) and end at (15, 23).
  SPRDraw(&sprite.state, canvas.handle(), 1, 2, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), Where(8, 16));
  EXPECT_EQ(canvas.At(7, 7), Where(15, 23));
}

TEST(SpriteCache, MaskColourIsTransparentWithUseMask) {
  SpriteCache sprite(8, 8, 8, 8, UnitPicture, true, kWhite);
  ASSERT_NE(sprite.state.MaskDC, nullptr);
  ASSERT_NE(sprite.state.MaskBitmap, nullptr);
  Canvas canvas(10, 10, kBlue);
  SPRDraw(&sprite.state, canvas.handle(), 0, 0, 1, 1);
  // Blue occurs nowhere in the picture, so a blue pixel inside the frame means the canvas shows
  // through there.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(canvas.At(1 + x, 1 + y), UnitPicture(x, y) == kRed ? kRed : kBlue) << x << "," << y;
    }
  }
}

TEST(SpriteCache, WithoutUseMaskTheBackgroundIsDrawn) {
  // MaskColor is still white here; with the flag off it must have no effect.
  SpriteCache sprite(8, 8, 8, 8, UnitPicture, false, kWhite);
  Canvas canvas(8, 8, kBlue);
  SPRDraw(&sprite.state, canvas.handle(), 0, 0, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  EXPECT_EQ(canvas.At(3, 3), kRed);
}

TEST(SpriteCache, OpaqueBlackAndNearMaskColoursStayOpaque) {
  // Three pixels: black, a colour one step of red away from the mask colour, and the mask colour
  // itself. Only the exact match may let the blue canvas through.
  auto picture = [](int x, int) {
    return x == 0 ? kBlack : x == 1 ? gdi::RGB(254, 255, 255) : kWhite;
  };
  SpriteCache sprite(3, 1, 3, 1, picture, true, kWhite);
  Canvas canvas(3, 1, kBlue);
  SPRDraw(&sprite.state, canvas.handle(), 0, 0, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kBlack);
  EXPECT_EQ(canvas.At(1, 0), gdi::RGB(254, 255, 255));
  EXPECT_EQ(canvas.At(2, 0), kBlue);
}

TEST(SpriteCache, MaskedDrawRestoresTheTargetColours) {
  SpriteCache sprite(8, 8, 8, 8, UnitPicture, true, kWhite);
  Canvas canvas(8, 8, kBlue);
  // GDI paints a monochrome source on a colour target with the target's text and background
  // colours, so masked drawing has reason to change both. Unusual values make a missing restore
  // visible.
  gdi::SetBkColor(canvas.dc(), gdi::RGB(1, 2, 3));
  gdi::SetTextColor(canvas.dc(), gdi::RGB(4, 5, 6));
  SPRDraw(&sprite.state, canvas.handle(), 0, 0, 0, 0);
  EXPECT_EQ(gdi::GetBkColor(canvas.dc()), gdi::RGB(1, 2, 3));
  EXPECT_EQ(gdi::GetTextColor(canvas.dc()), gdi::RGB(4, 5, 6));
  EXPECT_EQ(canvas.At(0, 0), kBlue) << "the draw itself must not depend on the target's colours";
  EXPECT_EQ(canvas.At(3, 3), kRed);
}

TEST(SpriteCache, StretchWithZeroSizeDrawsTheFrameAtItsOwnSize) {
  SpriteCache sprite(16, 8, 8, 8, Where);
  Canvas stretched(12, 12, kBlack);
  Canvas plain(12, 12, kBlack);
  SPRDrawStretch(&sprite.state, stretched.handle(), 1, 0, 2, 2, 0, 0);
  SPRDraw(&sprite.state, plain.handle(), 1, 0, 2, 2);
  EXPECT_EQ(stretched.Pixels(), plain.Pixels());
  // Guards against both canvases matching merely because nothing was drawn.
  EXPECT_EQ(stretched.At(2, 2), Where(8, 0));
}

TEST(SpriteCache, StretchDoublesEveryPixel) {
  SpriteCache sprite(4, 4, 4, 4, Where);
  Canvas canvas(8, 8, kBlack);
  SPRDrawStretch(&sprite.state, canvas.handle(), 0, 0, 0, 0, 8, 8);
  for (int y = 0; y < 8; ++y) {
    // Integer halving maps canvas (5, 3) to source (2, 1). Exact equality also rules out blended
    // colours between neighbours.
    for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.At(x, y), Where(x / 2, y / 2)) << x << "," << y;
  }
}

TEST(SpriteCache, StretchKeepsTransparency) {
  SpriteCache sprite(8, 8, 8, 8, UnitPicture, true, kWhite);
  Canvas canvas(16, 16, kBlue);
  SPRDrawStretch(&sprite.state, canvas.handle(), 0, 0, 0, 0, 16, 16);
  // Doubling moves the red square from 2..5 to 4..11, so the probes hit its first and last red
  // pixel and the first transparent one after it.
  EXPECT_EQ(canvas.At(0, 0), kBlue);
  EXPECT_EQ(canvas.At(4, 4), kRed);
  EXPECT_EQ(canvas.At(11, 11), kRed);
  EXPECT_EQ(canvas.At(12, 12), kBlue);
}

TEST(SpriteCache, DestroyClearsEveryCacheField) {
  // Built with a mask so that the mask handles, too, have something to be cleared from.
  SpriteCache sprite(8, 8, 8, 8, UnitPicture, true, kWhite);
  SPRDestroyCache(&sprite.state);
  EXPECT_EQ(sprite.state.CacheValid, 0);
  EXPECT_EQ(sprite.state.ImageDC, nullptr);
  EXPECT_EQ(sprite.state.ImageBitmap, nullptr);
  EXPECT_EQ(sprite.state.MaskDC, nullptr);
  EXPECT_EQ(sprite.state.MaskBitmap, nullptr);
  SPRDestroyCache(&sprite.state);  // a second destroy finds nothing to free
  EXPECT_EQ(sprite.state.CacheValid, 0);
}

TEST(SpriteCache, DrawAfterDestroyDrawsNothing) {
  SpriteCache sprite(8, 8, 8, 8, UnitPicture);
  SPRDestroyCache(&sprite.state);
  Canvas canvas(8, 8, kBlue);
  EXPECT_EQ(SPRDraw(&sprite.state, canvas.handle(), 0, 0, 0, 0), 0);
  EXPECT_EQ(SPRDrawStretch(&sprite.state, canvas.handle(), 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(canvas.At(0, 0), kBlue);
  EXPECT_EQ(canvas.At(3, 3), kBlue);
}

TEST(SpriteCache, NoTargetOrNoRecordDrawsNothing) {
  SpriteCache sprite(8, 8, 8, 8, UnitPicture);
  // The cache is valid here, so the result of 0 comes from the missing target alone.
  EXPECT_EQ(SPRDraw(&sprite.state, nullptr, 0, 0, 0, 0), 0);
  EXPECT_EQ(SPRDrawStretch(&sprite.state, nullptr, 0, 0, 0, 0, 4, 4), 0);
  Canvas canvas(8, 8, kBlue);
  EXPECT_EQ(SPRDraw(nullptr, canvas.handle(), 0, 0, 0, 0), 0);
  EXPECT_EQ(canvas.At(0, 0), kBlue);
}

TEST(SpriteCache, RebuildWithoutMaskForgetsTheOldMask) {
  // A bare record is used because the fixture deletes its picture after one build, and this test
  // builds twice from the same one.
  SpriteState state{};
  state.UseMask = -1;
  state.MaskColor = kWhite;
  state.ImageWidth = state.ImageHeight = 8;
  gdi::HBITMAP picture = MakePicture(8, 8, UnitPicture);
  SPRSetImage(&state, static_cast<gdi::HGDIOBJ>(picture));
  SPRDestroyCache(&state);
  state.UseMask = 0;
  SPRSetImage(&state, static_cast<gdi::HGDIOBJ>(picture));
  gdi::DeleteObject(picture);
  EXPECT_EQ(state.MaskDC, nullptr);
  Canvas canvas(8, 8, kBlue);
  SPRDraw(&state, canvas.handle(), 0, 0, 0, 0);
  // A mask left over from the first build would make white transparent and leave this pixel blue.
  EXPECT_EQ(canvas.At(0, 0), kWhite);
  SPRDestroyCache(&state);
}

TEST(SpriteCache, MissingPictureGivesAValidCacheThatDrawsNothing) {
  SpriteState state{};
  state.ImageWidth = state.ImageHeight = 8;
  // CacheValid says that a build took place, not that there is a picture: the flag is set although
  // the recorded width is 0.
  SPRSetImage(&state, nullptr);
  EXPECT_EQ(state.CacheValid, -1);
  EXPECT_EQ(state.BitmapWidth, 0);
  Canvas canvas(8, 8, kBlue);
  SPRDraw(&state, canvas.handle(), 0, 0, 0, 0);
  EXPECT_EQ(canvas.At(0, 0), kBlue);
  SPRDestroyCache(&state);
  EXPECT_EQ(state.ImageDC, nullptr);
}

}  // namespace
