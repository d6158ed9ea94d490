// The sprite cache: a private copy of a sprite's picture in a memory DC, and for transparent
// sprites a monochrome mask built once, so that drawing a frame is one or two block copies.
#include "engine/gdi_handles_internal.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

using vkneng_detail::AsBitmap;
using vkneng_detail::AsDC;
using vkneng_detail::AsObject;
using vkneng_detail::ToHandle;

namespace {

constexpr gdi::COLORREF kWhite = 0xFFFFFF;
constexpr gdi::COLORREF kBlack = 0x000000;

// Copies the caller's bitmap into a new screen-compatible bitmap selected into ImageDC.
void CacheImage(SpriteState* s, gdi::HBITMAP source, int width, int height) {
  gdi::HDC screen = gdi::GetScreenDC();
  gdi::HDC temp = gdi::CreateCompatibleDC(screen);
  gdi::HGDIOBJ oldTemp = temp && source ? gdi::SelectObject(temp, source) : nullptr;
  gdi::HDC image = gdi::CreateCompatibleDC(screen);
  gdi::HBITMAP bitmap = image ? gdi::CreateCompatibleBitmap(screen, width, height) : nullptr;
  if (image) {
    s->ImageDC = ToHandle(image);
    if (bitmap) {
      s->ImageBitmap = ToHandle(bitmap);
      s->OldImageObject = ToHandle(gdi::SelectObject(image, bitmap));
      if (oldTemp) gdi::BitBlt(image, 0, 0, width, height, temp, 0, 0, gdi::SRCCOPY);
    }
  }
  if (oldTemp) gdi::SelectObject(temp, oldTemp);
  if (temp) gdi::DeleteDC(temp);
  if (screen) gdi::ReleaseScreenDC(screen);
}

// Mask: white where the picture has the mask colour. The cached picture is blackened there, so
// that drawing can AND the mask and then OR the picture.
void CacheMask(SpriteState* s, int width, int height) {
  gdi::HDC image = AsDC(s->ImageDC);
  if (!image || !s->ImageBitmap) return;
  gdi::HDC mask = gdi::CreateCompatibleDC(nullptr);
  if (!mask) return;
  s->MaskDC = ToHandle(mask);
  gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(mask, width, height);
  if (!bitmap) return;
  s->MaskBitmap = ToHandle(bitmap);
  s->OldMaskObject = ToHandle(gdi::SelectObject(mask, bitmap));

  gdi::COLORREF oldBk = gdi::SetBkColor(image, s->MaskColor);
  gdi::BitBlt(mask, 0, 0, width, height, image, 0, 0, gdi::SRCCOPY);
  gdi::SetBkColor(image, oldBk);

  gdi::PatBlt(mask, 0, 0, width, height, gdi::DSTINVERT);
  gdi::BitBlt(image, 0, 0, width, height, mask, 0, 0, gdi::SRCAND);
  gdi::PatBlt(mask, 0, 0, width, height, gdi::DSTINVERT);
}

void ReleaseCached(VKN_HANDLE* dcField, VKN_HANDLE* bitmapField, VKN_HANDLE* oldField) {
  if (gdi::HDC dc = AsDC(*dcField)) {
    if (*oldField) gdi::SelectObject(dc, AsObject(*oldField));
    if (*bitmapField) gdi::DeleteObject(AsObject(*bitmapField));
    gdi::DeleteDC(dc);
  } else if (*bitmapField) {
    gdi::DeleteObject(AsObject(*bitmapField));
  }
  *dcField = nullptr;
  *bitmapField = nullptr;
  *oldField = nullptr;
}

bool HasMask(const SpriteState* s) {
  return s->MaskDC && s->MaskBitmap;
}

// One frame into (x, y, w, h) of dc; stretched when w, h differ from the frame size. The cache
// decides transparency: a mask exists only when UseMask was set at the last SPRSetImage.
void DrawFrame(SpriteState* s, gdi::HDC dc, int column, int row, int x, int y, int w, int h) {
  gdi::HDC image = AsDC(s->ImageDC);
  if (!image || !s->ImageBitmap) return;
  const int fw = s->ImageWidth;
  const int fh = s->ImageHeight;
  const int sx = column * fw;
  const int sy = row * fh;
  const bool stretch = w != fw || h != fh;
  auto copy = [&](gdi::HDC source, std::uint32_t rop) {
    if (stretch) {
      gdi::StretchBlt(dc, x, y, w, h, source, sx, sy, fw, fh, rop);
    } else {
      gdi::BitBlt(dc, x, y, w, h, source, sx, sy, rop);
    }
  };
  if (!HasMask(s)) {
    copy(image, gdi::SRCCOPY);
    return;
  }
  // Mono to colour maps 1 to the background colour and 0 to the text colour of dc.
  gdi::COLORREF oldBk = gdi::SetBkColor(dc, kWhite);
  gdi::COLORREF oldText = gdi::SetTextColor(dc, kBlack);
  if (stretch) {
    copy(AsDC(s->MaskDC), gdi::SRCAND);
    copy(image, gdi::SRCPAINT);
  } else {
    gdi::MaskedBitBlt(dc, x, y, w, h, image, AsDC(s->MaskDC), sx, sy);
  }
  gdi::SetTextColor(dc, oldText);
  gdi::SetBkColor(dc, oldBk);
}

}  // namespace

VKNENG_API int32_t SPRSetImage(SpriteState* s, VKN_HANDLE bitmap) {
  if (!s) return 0;
  gdi::HBITMAP source = AsBitmap(bitmap);
  int width = 0;
  int height = 0;
  if (!source || !gdi::GetBitmapSize(source, &width, &height)) width = height = 0;
  s->BitmapWidth = width;
  s->BitmapHeight = height;
  // A cache still standing is the owner's to destroy; its fields are forgotten here so that none
  // of them (a mask from an earlier UseMask, say) leaks into the new cache.
  s->ImageDC = s->MaskDC = s->ImageBitmap = s->MaskBitmap = nullptr;
  s->OldImageObject = s->OldMaskObject = nullptr;
  CacheImage(s, source, width, height);
  if (s->UseMask) CacheMask(s, width, height);
  s->CacheValid = -1;
  return 0;
}

VKNENG_API int32_t SPRDestroyCache(SpriteState* s) {
  if (!s || !s->CacheValid) return 0;
  ReleaseCached(&s->ImageDC, &s->ImageBitmap, &s->OldImageObject);
  ReleaseCached(&s->MaskDC, &s->MaskBitmap, &s->OldMaskObject);
  s->CacheValid = 0;
  return 0;
}

VKNENG_API int32_t SPRDraw(SpriteState* s, VKN_HANDLE dc, int32_t column, int32_t row, int32_t x,
                           int32_t y) {
  gdi::HDC target = AsDC(dc);
  if (!s || !target || !s->CacheValid) return 0;
  DrawFrame(s, target, column, row, x, y, s->ImageWidth, s->ImageHeight);
  return 0;
}

VKNENG_API int32_t SPRDrawStretch(SpriteState* s, VKN_HANDLE dc, int32_t column, int32_t row,
                                  int32_t x, int32_t y, int32_t w, int32_t h) {
  gdi::HDC target = AsDC(dc);
  if (!s || !target || !s->CacheValid) return 0;
  DrawFrame(s, target, column, row, x, y, w ? w : s->ImageWidth, h ? h : s->ImageHeight);
  return 0;
}
