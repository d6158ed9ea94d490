// Off-screen drawing surfaces for flicker-free painting: a memory DC with a screen-compatible
// bitmap selected into it, made and freed as a pair.
#pragma once

#include "platform/gdi.h"

namespace vkn {

struct OffscreenSurface {
  gdi::HDC dc = nullptr;
  gdi::HBITMAP bitmap = nullptr;
  gdi::HGDIOBJ replaced = nullptr;  // what the bitmap replaced in dc, selected back on release
};

// A surface of width x height pixels; false (and an empty surface, nothing leaked) when the DC
// or the bitmap could not be made. A surface that holds objects is released first.
bool CreateOffscreen(OffscreenSurface& surface, int width, int height);
// Selects the replaced object back, frees the bitmap and the DC, and empties all three.
void ReleaseOffscreen(OffscreenSurface& surface);

}  // namespace vkn
