/*
 * Makes the DC and bitmap in local handles and stores them only when both exist, so a failed call
 * leaves the surface empty.
 */
#include "ui/dialogs/offscreen_surface.h"

namespace vkn {

bool CreateOffscreen(OffscreenSurface& surface, int width, int height) {
  ReleaseOffscreen(surface);
  gdi::HDC screen = gdi::GetScreenDC();
  gdi::HDC dc = gdi::CreateCompatibleDC(screen);
  gdi::HBITMAP bitmap = screen ? gdi::CreateCompatibleBitmap(screen, width, height) : nullptr;
  if (screen) gdi::ReleaseScreenDC(screen);
  if (!dc || !bitmap) {
    if (bitmap) gdi::DeleteObject(bitmap);
    if (dc) gdi::DeleteDC(dc);
    return false;
  }
  surface.dc = dc;
  surface.bitmap = bitmap;
  surface.replaced = gdi::SelectObject(dc, bitmap);
  return true;
}

void ReleaseOffscreen(OffscreenSurface& surface) {
  if (surface.dc) {
    // GDI does not delete a bitmap while it is selected into a DC, so the old object goes back
    // first.
    if (surface.replaced) gdi::SelectObject(surface.dc, surface.replaced);
    if (surface.bitmap) gdi::DeleteObject(surface.bitmap);
    gdi::DeleteDC(surface.dc);
  }
  surface = OffscreenSurface{};
}

}  // namespace vkn
