// GDI objects: bitmaps, brushes, pens, the stock objects, deletion and the system colours.
#include <cstddef>

#include "platform/gdi_raster.h"

namespace gdi {

namespace {

// Large enough for any map or sprite sheet, small enough that width * height cannot overflow.
constexpr long long kMaxBitmapPixels = 1LL << 28;

// The product is formed in 64 bits, so the test itself cannot overflow. A bitmap of 16384 x 16384
// is exactly 2^28 pixels and still passes.
bool ValidSize(int width, int height) {
  return width > 0 && height > 0 &&
         static_cast<long long>(width) * static_cast<long long>(height) <= kMaxBitmapPixels;
}

// Sizes must have passed ValidSize already. Each pixel takes one 32-bit element whatever the
// depth, monochrome included, and starts at 0.
HBITMAP NewBitmap(int width, int height, int bitsPerPixel) {
  auto* b = new Bitmap;
  b->width = width;
  b->height = height;
  b->bitsPerPixel = bitsPerPixel;
  b->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  return b;
}

// Built once per process and never changed: stock objects are not counted when selected.
struct StockTable {
  Brush brushes[6];
  Pen pens[3];
  StockTable() {
    const COLORREF brushColours[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                      RGB(64, 64, 64), RGB(0, 0, 0)};
    // The order of both arrays is fixed by GetStockObject, which turns identifiers into indexes.
    // The last brush is the null brush and has no colour of its own.
    for (int i = 0; i < 6; ++i) {
      // The flag also keeps DeleteObject from freeing these elements, which are parts of the table
      // and not separate allocations.
      brushes[i].stock = true;
      brushes[i].style = i < 5 ? BS_SOLID : BS_NULL;
      brushes[i].color = i < 5 ? brushColours[i] : 0;
    }
    const int penStyles[3] = {PS_SOLID, PS_SOLID, PS_NULL};
    const COLORREF penColours[3] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)};
    for (int i = 0; i < 3; ++i) {
      pens[i].stock = true;
      pens[i].style = penStyles[i];
      pens[i].color = penColours[i];
    }
  }
};

StockTable& Stock() {
  // The language guarantees that a local static is constructed once, on first use, even when
  // several threads arrive together.
  static StockTable table;
  return table;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, int bitsPerPixel) {
  // These are the two depths that SelectBitmap accepts.
  if (!ValidSize(width, height) || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  return NewBitmap(width, height, bitsPerPixel);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!detail::IsDC(dc)) return nullptr;
  int bits = 32;
  // A memory DC passes on the depth of the bitmap selected in it at this moment. To get a colour
  // bitmap, pass the screen DC or a memory DC that already holds a colour bitmap.
  if (!dc->isScreen) {
    if (dc->bitmap == nullptr) return nullptr;
    bits = dc->bitmap->bitsPerPixel;
  }
  return CreateBitmap(width, height, bits);
}

HBITMAP CreateBitmapFromPixels(int width, int height, const std::uint32_t* pixels) {
  // The array must hold width * height values, row after row without padding; its length cannot be
  // checked here.
  if (pixels == nullptr || !ValidSize(width, height)) return nullptr;
  HBITMAP b = NewBitmap(width, height, 32);
  // Bits outside the colour mask are dropped, so they cannot take part in later raster operations.
  for (std::size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = pixels[i] & detail::kColourMask;
  return b;
}

bool GetBitmapSize(HBITMAP bitmap, int* width, int* height) {
  // The kind is tested because a handle of another object type may have been cast to HBITMAP.
  // Either output pointer may be null.
  if (bitmap == nullptr || bitmap->kind != ObjectKind::Bitmap) return false;
  if (width) *width = bitmap->width;
  if (height) *height = bitmap->height;
  return true;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* b = new Brush;
  b->style = BS_SOLID;
  b->color = color;
  return b;
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  // The accepted identifiers form one continuous range, the same six that HatchOn draws.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto* b = new Brush;
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color;
  return b;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DOT && style != PS_NULL) return nullptr;
  auto* p = new Pen;
  p->style = style;
  p->width = width < 1 ? 1 : width;  // 0 means one pixel, as for cosmetic pens
  p->color = color;
  return p;
}

HGDIOBJ GetStockObject(int which) {
  StockTable& table = Stock();
  // Brush identifiers serve as indexes directly, while pen identifiers are first shifted so that
  // WHITE_PEN becomes 0.
  if (which >= WHITE_BRUSH && which <= NULL_BRUSH) return &table.brushes[which];
  if (which >= WHITE_PEN && which <= NULL_PEN) return &table.pens[which - WHITE_PEN];
  return nullptr;
}

bool DeleteObject(HGDIOBJ object) {
  if (object == nullptr) return false;
  // Deleting a stock object reports success and leaves it alone, so callers need not tell stock
  // objects from their own.
  if (object->stock) return true;
  // A DC still points to the object. The caller has to select something else first and then delete
  // again.
  if (object->selectedCount > 0) return false;
  // Each object is deleted as the type it was created as, so kind must match the real type.
  switch (object->kind) {
    case ObjectKind::Bitmap:
      delete static_cast<Bitmap*>(object);
      return true;
    case ObjectKind::Brush:
      delete static_cast<Brush*>(object);
      return true;
    case ObjectKind::Pen:
      delete static_cast<Pen*>(object);
      return true;
    case ObjectKind::DC:
      return false;  // DeleteDC or ReleaseScreenDC
  }
  return false;
}

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_3DDKSHADOW:
      return RGB(0x69, 0x69, 0x69);
    case COLOR_3DFACE:
      return RGB(0xF0, 0xF0, 0xF0);
    case COLOR_3DSHADOW:
      return RGB(0xA0, 0xA0, 0xA0);
    case COLOR_3DHILIGHT:
      return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_3DLIGHT:
      return RGB(0xE3, 0xE3, 0xE3);
    case COLOR_WINDOW:
      return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
      return RGB(0x00, 0x78, 0xD7);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(0xFF, 0xFF, 0xFF);
    case COLOR_BTNTEXT:
      return RGB(0, 0, 0);
    default:
      // An unknown index gives 0, which is also black, so the result cannot tell the two apart.
      return 0;
  }
}

}  // namespace gdi
