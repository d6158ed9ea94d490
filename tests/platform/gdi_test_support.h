// A memory DC with its own bitmap, and pictures of pixels as text for readable expectations.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace gdi_test {

class Canvas {
 public:
  Canvas(int width, int height, int bitsPerPixel = 32, std::uint32_t fill = 0) {
    dc_ = gdi::CreateCompatibleDC(nullptr);
    bitmap_ = gdi::CreateBitmap(width, height, bitsPerPixel);
    bitmap_->pixels.assign(bitmap_->pixels.size(), fill);
    old_ = gdi::SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteDC(dc_);
    gdi::DeleteObject(bitmap_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  gdi::HDC dc() const { return dc_; }
  gdi::HBITMAP bitmap() const { return bitmap_; }
  int width() const { return bitmap_->width; }
  int height() const { return bitmap_->height; }
  std::uint32_t& at(int x, int y) { return bitmap_->pixels[y * bitmap_->width + x]; }
  std::vector<std::uint32_t>& pixels() { return bitmap_->pixels; }

  // Rows of characters: each pixel word looked up in legend, '?' when missing.
  std::string Picture(const std::map<std::uint32_t, char>& legend) const {
    std::string out;
    for (int y = 0; y < bitmap_->height; ++y) {
      for (int x = 0; x < bitmap_->width; ++x) {
        auto it = legend.find(bitmap_->pixels[y * bitmap_->width + x]);
        out += it == legend.end() ? '?' : it->second;
      }
      out += '\n';
    }
    return out;
  }

 private:
  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bitmap_ = nullptr;
  gdi::HGDIOBJ old_ = nullptr;
};

// Joins picture rows given one per argument, each ending in a newline.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) (out += r) += '\n';
  return out;
}

}  // namespace gdi_test
