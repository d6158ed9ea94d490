// Device contexts: the screen DC, memory DCs, object selection and the DC's drawing state.
#include "platform/gdi_raster.h"

namespace gdi {

namespace {

// Stock brushes and pens are shared by every thread and never deleted, so they are not counted.
// A DC's default bitmap is stock too but belongs to that DC alone, so it is counted.
bool Counted(const Object* o) {
  // The count is what lets DeleteObject refuse an object still in use and SelectBitmap refuse a
  // bitmap that another DC holds.
  return !o->stock || o->kind == ObjectKind::Bitmap;
}
void Hold(Object* o) {
  if (o && Counted(o)) ++o->selectedCount;
}
void Release(Object* o) {
  // Testing for zero first keeps the count from falling below it.
  if (o && Counted(o) && o->selectedCount > 0) --o->selectedCount;
}

HDC NewDC(bool screen) {
  auto* dc = new DC;
  dc->isScreen = screen;
  dc->brush = static_cast<Brush*>(GetStockObject(WHITE_BRUSH));
  dc->pen = static_cast<Pen*>(GetStockObject(BLACK_PEN));
  // A screen DC is given no bitmap here. A memory DC starts with a 1 x 1 monochrome one, so
  // CreateCompatibleBitmap on a fresh memory DC yields a monochrome bitmap.
  if (!screen) {
    dc->defaultBitmap.stock = true;
    dc->defaultBitmap.width = 1;
    dc->defaultBitmap.height = 1;
    dc->defaultBitmap.bitsPerPixel = 1;
    dc->defaultBitmap.pixels.assign(1, 0u);
    dc->bitmap = &dc->defaultBitmap;
    // Swap releases this bitmap when another replaces it, so its first selection has to be counted
    // as well.
    Hold(dc->bitmap);
  }
  return dc;
}

void FreeDC(HDC dc) {
  // The releases must come before the delete, since the default bitmap is part of the DC. A bitmap
  // the caller selected outlives the DC and can then be selected elsewhere or deleted.
  Release(dc->bitmap);
  Release(dc->brush);
  Release(dc->pen);
  delete dc;
}

template <typename T>
HGDIOBJ Swap(T*& slot, T* next) {
  T* previous = slot;
  // Selecting the object already in the slot leaves its count alone. The previous object is
  // returned either way, so the caller can put it back later.
  if (previous != next) {
    Hold(next);
    Release(previous);
    slot = next;
  }
  return previous;
}

HGDIOBJ SelectBitmap(HDC dc, HBITMAP b) {
  if (dc->isScreen || (b->bitsPerPixel != 1 && b->bitsPerPixel != 32)) return nullptr;
  // This has to precede the count test: the current bitmap has a count above zero and would
  // otherwise be refused.
  if (b == dc->bitmap) return b;
  // A bitmap lives in one DC at a time, and a default bitmap only in its own DC.
  if (b->selectedCount > 0 || (b->stock && b != &dc->defaultBitmap)) return nullptr;
  return Swap(dc->bitmap, b);
}

}  // namespace

HDC GetScreenDC() {
  return NewDC(true);
}

int ReleaseScreenDC(HDC dc) {
  if (!detail::IsDC(dc) || !dc->isScreen) return 0;
  FreeDC(dc);
  return 1;
}

HDC CreateCompatibleDC(HDC reference) {
  // The reference is only validated; none of its colours, modes or objects are carried over, and
  // null is accepted.
  if (reference != nullptr && !detail::IsDC(reference)) return nullptr;
  return NewDC(false);
}

bool DeleteDC(HDC dc) {
  // Screen DCs are refused here and memory DCs in ReleaseScreenDC, so each kind has one way to be
  // freed.
  if (!detail::IsDC(dc) || dc->isScreen) return false;
  FreeDC(dc);
  return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  if (!detail::IsDC(dc) || object == nullptr) return nullptr;
  switch (object->kind) {
    case ObjectKind::Bitmap:
      return SelectBitmap(dc, static_cast<HBITMAP>(object));
    case ObjectKind::Brush:
      return Swap(dc->brush, static_cast<HBRUSH>(object));
    case ObjectKind::Pen:
      return Swap(dc->pen, static_cast<HPEN>(object));
    case ObjectKind::DC:
      return nullptr;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, ObjectKind kind) {
  if (!detail::IsDC(dc)) return nullptr;
  switch (kind) {
    case ObjectKind::Bitmap:
      return dc->bitmap;
    case ObjectKind::Brush:
      return dc->brush;
    case ObjectKind::Pen:
      return dc->pen;
    case ObjectKind::DC:
      return nullptr;
  }
  return nullptr;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  if (!detail::IsDC(dc)) return CLR_INVALID;
  COLORREF previous = dc->bkColor;
  // Only the colour bits are stored, so a later read returns the masked value and not necessarily
  // the argument.
  dc->bkColor = color & detail::kColourMask;
  return previous;
}

COLORREF GetBkColor(HDC dc) {
  return detail::IsDC(dc) ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  if (!detail::IsDC(dc)) return CLR_INVALID;
  COLORREF previous = dc->textColor;
  dc->textColor = color & detail::kColourMask;
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  return detail::IsDC(dc) ? dc->textColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  // 0 reports failure, and an invalid mode leaves the current one in place.
  if (!detail::IsDC(dc) || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) {
  return detail::IsDC(dc) ? dc->bkMode : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
  if (!detail::IsDC(dc) || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}

int GetStretchBltMode(HDC dc) {
  return detail::IsDC(dc) ? dc->stretchMode : 0;
}

}  // namespace gdi
