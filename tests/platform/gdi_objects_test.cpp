/*
 * Pins down the object side of the GDI layer: how bitmaps, brushes, pens and device contexts are
 * created, selected into one another and destroyed. The state under watch is each object's
 * selectedCount, its stock flag and the handle that GetCurrentObject reports for a DC. An object
 * that a DC still holds cannot be deleted, so the tests either select the previous object back or
 * delete the DC first. The screen DC stands apart from memory DCs: it holds no bitmap and is given
 * back with ReleaseScreenDC instead of DeleteDC.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi;

TEST(GdiObjects, CreateBitmapAcceptsColourAndMonoOnly) {
  struct Case {
    int w, h, bits;
    bool ok;
  };
  // The refused cases cover zero and negative sides, depths other than 1 and 32, and an area of
  // 2^20 by 2^20, which is 2^40 pixels and more than an int can count.
  const Case cases[] = {
      {4, 3, 32, true},   {4, 3, 1, true},   {0, 3, 32, false}, {4, 0, 1, false},
      {-1, 3, 32, false}, {4, 3, 24, false}, {4, 3, 8, false},  {1 << 20, 1 << 20, 32, false}};
  for (const Case& c : cases) {
    HBITMAP b = CreateBitmap(c.w, c.h, c.bits);
    EXPECT_EQ(b != nullptr, c.ok) << c.w << "x" << c.h << "x" << c.bits;
    if (!b) continue;
    EXPECT_EQ(b->bitsPerPixel, c.bits);
    // There is one element per pixel at either depth, so the 1-bit case also has 4 * 3 = 12
    // entries. The int product cannot overflow here, because refused sizes have already left
    // through the continue.
    ASSERT_EQ(b->pixels.size(), static_cast<size_t>(c.w * c.h));
    for (auto p : b->pixels) EXPECT_EQ(p, 0u);
    int w = 0, h = 0;
    EXPECT_TRUE(GetBitmapSize(b, &w, &h));
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_TRUE(DeleteObject(b));
  }
  EXPECT_FALSE(GetBitmapSize(nullptr, nullptr, nullptr));
}

TEST(GdiObjects, BitmapFromPixelsKeepsRowsFromTheTop) {
  // Pixels are 0xRRGGBB. The third one has its top byte set to show that this byte is dropped:
  // 0xFF778899 is kept as 0x778899.
  const std::uint32_t px[] = {0x112233, 0x445566, 0xFF778899, 0x000001};
  HBITMAP b = CreateBitmapFromPixels(2, 2, px);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->bitsPerPixel, 32);
  EXPECT_EQ(b->pixels, (std::vector<std::uint32_t>{0x112233, 0x445566, 0x778899, 0x000001}));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  // Index is y * width + x, so (1, 0) is element 1 and (0, 1) is element 2. Rows counted from the
  // bottom would swap the two rows and fail both checks.
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x44, 0x55, 0x66));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x77, 0x88, 0x99));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(b);
  EXPECT_EQ(CreateBitmapFromPixels(2, 2, nullptr), nullptr);
  EXPECT_EQ(CreateBitmapFromPixels(0, 2, px), nullptr);
}

TEST(GdiObjects, CompatibleBitmapTakesTheFormatOfTheSelectedBitmap) {
  HDC screen = GetScreenDC();
  HDC fresh = CreateCompatibleDC(screen);
  HDC holdsColour = CreateCompatibleDC(screen);
  HBITMAP colour = CreateCompatibleBitmap(screen, 3, 2);
  ASSERT_NE(colour, nullptr);
  HGDIOBJ old = SelectObject(holdsColour, colour);

  struct Case {
    HDC dc;
    int bits;
  };
  // The depth follows the bitmap a DC holds, not the DC it was made from. Both memory DCs come
  // from the screen, yet fresh still has its 1-bit default bitmap and yields 1, while holdsColour
  // yields 32.
  const Case cases[] = {{screen, 32}, {fresh, 1}, {holdsColour, 32}};
  for (const Case& c : cases) {
    HBITMAP b = CreateCompatibleBitmap(c.dc, 5, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bitsPerPixel, c.bits);
    EXPECT_EQ(b->width, 5);
    EXPECT_EQ(b->height, 4);
    DeleteObject(b);
  }
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 4), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(screen, 0, 4), nullptr);

  // The colour bitmap has to leave the DC before DeleteObject, which fails on a selected object.
  SelectObject(holdsColour, old);
  DeleteObject(colour);
  DeleteDC(holdsColour);
  DeleteDC(fresh);
  EXPECT_EQ(ReleaseScreenDC(screen), 1);
}

TEST(GdiObjects, NewMemoryDCHasTheDefaultState) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // GetCurrentObject returns the general handle type; the cast is valid because the Bitmap kind
  // was asked for.
  auto* b = static_cast<HBITMAP>(GetCurrentObject(dc, ObjectKind::Bitmap));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 1);
  EXPECT_EQ(b->height, 1);
  EXPECT_EQ(b->bitsPerPixel, 1);
  // Comparing handles is enough for the brush and pen, since a stock object is one shared
  // instance.
  EXPECT_EQ(GetCurrentObject(dc, ObjectKind::Brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, ObjectKind::Pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfItsKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBITMAP bmp = CreateBitmap(2, 2, 32);
  // Read before the first bitmap goes in, so that it can be compared with what SelectObject hands
  // back and be selected again later.
  HGDIOBJ defaultBitmap = GetCurrentObject(dc, ObjectKind::Bitmap);

  EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, bmp), defaultBitmap);
  EXPECT_EQ(red->selectedCount, 1);
  EXPECT_EQ(pen->selectedCount, 1);
  EXPECT_EQ(bmp->selectedCount, 1);
  // Selecting what is already selected changes nothing.
  EXPECT_EQ(SelectObject(dc, red), red);
  EXPECT_EQ(red->selectedCount, 1);

  // A stock brush pushes red out, which takes its count from 1 back to 0 and makes it deletable.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), red);
  EXPECT_EQ(red->selectedCount, 0);
  EXPECT_EQ(SelectObject(dc, defaultBitmap), bmp);
  EXPECT_EQ(bmp->selectedCount, 0);
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, red), nullptr);

  // At this point red and bmp have already been replaced, but pen is still selected.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(bmp));
  EXPECT_TRUE(DeleteObject(pen));  // DeleteDC released it
  EXPECT_EQ(GetCurrentObject(nullptr, ObjectKind::Pen), nullptr);
}

TEST(GdiObjects, BitmapsGoOnlyIntoOneMemoryDC) {
  HDC screen = GetScreenDC();
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(2, 2, 32);
  // The refusal must leave bmp unselected, or the next selection, into a, would be refused as
  // well.
  EXPECT_EQ(SelectObject(screen, bmp), nullptr);
  HGDIOBJ oldA = SelectObject(a, bmp);
  ASSERT_NE(oldA, nullptr);
  EXPECT_EQ(SelectObject(b, bmp), nullptr);
  // A refused selection must not empty the slot: b still holds a bitmap, and it is not bmp.
  EXPECT_EQ(GetCurrentObject(b, ObjectKind::Bitmap)->kind, ObjectKind::Bitmap);
  EXPECT_NE(GetCurrentObject(b, ObjectKind::Bitmap), bmp);
  // Another DC's default bitmap is not for sharing either.
  EXPECT_EQ(SelectObject(b, oldA), nullptr);
  SelectObject(a, oldA);
  DeleteDC(a);
  DeleteDC(b);
  DeleteObject(bmp);
  ReleaseScreenDC(screen);
}

TEST(GdiObjects, DeleteObjectFailsForSelectedObjectsAndNull) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
  HBITMAP bmp = CreateBitmap(2, 2, 1);
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  HGDIOBJ old = SelectObject(dc, bmp);
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(bmp));
  EXPECT_FALSE(DeleteObject(nullptr));
  // A DC can be passed as a general object handle, but DeleteObject does not accept one; DeleteDC
  // below is the way to end it.
  EXPECT_FALSE(DeleteObject(dc));
  // Still usable after the failed deletes.
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 2, PATCOPY));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(dc);
}

TEST(GdiObjects, DeleteDCReleasesItsSelections) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HBITMAP bmp = CreateBitmap(2, 2, 32);
  // The previous handles are dropped on purpose: DeleteDC alone has to bring both counts back to
  // 0.
  SelectObject(dc, brush);
  SelectObject(dc, bmp);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(brush->selectedCount, 0);
  EXPECT_EQ(bmp->selectedCount, 0);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(bmp));
  EXPECT_FALSE(DeleteDC(nullptr));
  HDC screen = GetScreenDC();
  EXPECT_FALSE(DeleteDC(screen));  // the screen DC is released, not deleted
  EXPECT_EQ(ReleaseScreenDC(screen), 1);
  HDC memory = CreateCompatibleDC(nullptr);
  // ReleaseScreenDC reports 0 for a memory DC and leaves it to the DeleteDC that follows.
  EXPECT_EQ(ReleaseScreenDC(memory), 0);
  DeleteDC(memory);
}

TEST(GdiObjects, StockObjectsAreSharedAndSurviveDelete) {
  // One table serves both kinds, so style holds a BS_ value for brushes and a PS_ value for pens.
  struct Case {
    int which;
    ObjectKind kind;
    int style;
    COLORREF colour;
  };
  const Case cases[] = {
      {WHITE_BRUSH, ObjectKind::Brush, BS_SOLID, RGB(255, 255, 255)},
      {LTGRAY_BRUSH, ObjectKind::Brush, BS_SOLID, RGB(192, 192, 192)},
      {GRAY_BRUSH, ObjectKind::Brush, BS_SOLID, RGB(128, 128, 128)},
      {DKGRAY_BRUSH, ObjectKind::Brush, BS_SOLID, RGB(64, 64, 64)},
      {BLACK_BRUSH, ObjectKind::Brush, BS_SOLID, RGB(0, 0, 0)},
      {NULL_BRUSH, ObjectKind::Brush, BS_NULL, 0},
      {WHITE_PEN, ObjectKind::Pen, PS_SOLID, RGB(255, 255, 255)},
      {BLACK_PEN, ObjectKind::Pen, PS_SOLID, RGB(0, 0, 0)},
      {NULL_PEN, ObjectKind::Pen, PS_NULL, 0},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    HGDIOBJ o = GetStockObject(c.which);
    ASSERT_NE(o, nullptr) << c.which;
    EXPECT_EQ(o, GetStockObject(c.which));
    EXPECT_TRUE(o->stock);
    EXPECT_EQ(o->kind, c.kind);
    // Style and colour belong to the concrete types, so the kind decides which cast is valid.
    if (c.kind == ObjectKind::Brush) {
      EXPECT_EQ(static_cast<HBRUSH>(o)->style, c.style);
      EXPECT_EQ(static_cast<HBRUSH>(o)->color, c.colour);
    } else {
      EXPECT_EQ(static_cast<HPEN>(o)->style, c.style);
      EXPECT_EQ(static_cast<HPEN>(o)->color, c.colour);
    }
    HGDIOBJ old = SelectObject(dc, o);
    EXPECT_TRUE(DeleteObject(o));  // selected or not: a no-op
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(o));
    EXPECT_EQ(GetStockObject(c.which), o);
  }
  DeleteDC(dc);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(99), nullptr);
  // Still intact after all the deletes.
  EXPECT_EQ(static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))->color, RGB(128, 128, 128));
}

TEST(GdiObjects, BrushAndPenCreation) {
  // The loop relies on the six hatch constants being consecutive, 0 to 5; the calls after it try
  // the values just outside, 6 and -1.
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
    HBRUSH b = CreateHatchBrush(hatch, RGB(1, 2, 3));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->style, BS_HATCHED);
    EXPECT_EQ(b->hatch, hatch);
    EXPECT_EQ(b->color, RGB(1, 2, 3));
    DeleteObject(b);
  }
  EXPECT_EQ(CreateHatchBrush(6, 0), nullptr);
  EXPECT_EQ(CreateHatchBrush(-1, 0), nullptr);
  // A width of 0 is accepted and stored as 1, so a pen is at least one pixel wide.
  HPEN zero = CreatePen(PS_SOLID, 0, RGB(9, 9, 9));
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->width, 1);
  DeleteObject(zero);
  HPEN wide = CreatePen(PS_SOLID, 3, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->width, 3);
  DeleteObject(wide);
  // The width is valid here, so the null result comes from the style.
  EXPECT_EQ(CreatePen(1, 1, 0), nullptr);
}

// The colours are spelled out as numbers so that a changed value fails here. The edge tests look
// theirs up through GetSysColor and would simply follow the change.
TEST(GdiObjects, SystemColoursAreTheDefault3DScheme) {
  const std::pair<int, COLORREF> cases[] = {
      {COLOR_3DHILIGHT, RGB(0xFF, 0xFF, 0xFF)},
      {COLOR_3DLIGHT, RGB(0xE3, 0xE3, 0xE3)},
      {COLOR_3DFACE, RGB(0xF0, 0xF0, 0xF0)},
      {COLOR_3DSHADOW, RGB(0xA0, 0xA0, 0xA0)},
      {COLOR_3DDKSHADOW, RGB(0x69, 0x69, 0x69)},
      {COLOR_WINDOW, RGB(0xFF, 0xFF, 0xFF)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_HIGHLIGHT, RGB(0x00, 0x78, 0xD7)},
      {COLOR_HIGHLIGHTTEXT, RGB(0xFF, 0xFF, 0xFF)},
      {COLOR_BTNTEXT, RGB(0, 0, 0)},
  };
  for (const auto& [index, colour] : cases) EXPECT_EQ(GetSysColor(index), colour) << index;
}

TEST(GdiObjects, DCStateSettersReturnThePreviousValue) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  // An unknown mode returns 0 and must leave the earlier TRANSPARENT in place.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
  // The colour calls report failure with CLR_INVALID, because 0 is a valid colour, black.
  EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(GetTextColor(nullptr), CLR_INVALID);
  DeleteDC(dc);
}

TEST(GdiObjects, ScreenDCHasNoBitmapToDrawOn) {
  HDC screen = GetScreenDC();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isScreen);
  EXPECT_EQ(GetCurrentObject(screen, ObjectKind::Bitmap), nullptr);
  EXPECT_FALSE(PatBlt(screen, 0, 0, 4, 4, WHITENESS));
  EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
  gdi_test::Canvas c(2, 2);
  // The canvas is a usable destination, so this failure is due to the screen as source.
  EXPECT_FALSE(BitBlt(c.dc(), 0, 0, 2, 2, screen, 0, 0, SRCCOPY));
  EXPECT_EQ(ReleaseScreenDC(screen), 1);
}

}  // namespace
