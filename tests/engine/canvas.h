// Small helpers for pixel tests of the engine: a memory DC over a colour bitmap, and pictures
// whose every pixel tells where it came from.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace vkntest {

// A memory DC holding a width x height colour bitmap, filled with one colour.
class Canvas {
 public:
  Canvas(int width, int height, gdi::COLORREF fill = 0) : width_(width), height_(height) {
    dc_ = gdi::CreateCompatibleDC(nullptr);
    bitmap_ = gdi::CreateBitmap(width, height, 32);
    old_ = gdi::SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~Canvas() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  gdi::HDC dc() const { return dc_; }
  VKN_HANDLE handle() const { return static_cast<gdi::HGDIOBJ>(dc_); }
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(gdi::COLORREF colour) { Fill({0, 0, width_, height_}, colour); }
  void Fill(gdi::RECT r, gdi::COLORREF colour) {
    gdi::HBRUSH brush = gdi::CreateSolidBrush(colour);
    gdi::FillRect(dc_, &r, brush);
    gdi::DeleteObject(brush);
  }
  gdi::COLORREF At(int x, int y) const { return gdi::GetPixel(dc_, x, y); }
  // Every pixel, row by row, as COLORREF values.
  std::vector<gdi::COLORREF> Pixels() const {
    std::vector<gdi::COLORREF> out;
    out.reserve(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) out.push_back(At(x, y));
    }
    return out;
  }
  // Fills pixels from a function of their position (a picture that shows displacements).
  void Paint(const std::function<gdi::COLORREF(int, int)>& colourAt) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) gdi::SetPixel(dc_, x, y, colourAt(x, y));
    }
  }

 private:
  int width_, height_;
  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bitmap_ = nullptr;
  gdi::HGDIOBJ old_ = nullptr;
};

// A colour bitmap (not selected anywhere) from a function of position. The caller deletes it.
inline gdi::HBITMAP MakePicture(int width, int height,
                                const std::function<gdi::COLORREF(int, int)>& colourAt) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(gdi::ColorToPixel(colourAt(x, y)));
  }
  return gdi::CreateBitmapFromPixels(width, height, pixels.data());
}

// A colour that encodes a position of a picture of up to 256 x 256 pixels.
inline gdi::COLORREF Where(int x, int y) {
  return gdi::RGB(x, y, 0x5A);
}

inline gdi::COLORREF Inverted(gdi::COLORREF c) {
  return ~c & 0xFFFFFF;
}

}  // namespace vkntest
