// The back buffers of a map control: the map picture (a memory DC holding a colour bitmap of the
// view's size) and the mini-map. The engine draws into them; a widget shows their pixels and
// vkncli writes them to files. The map picture is also the window whose scroll bars the engine's
// window utilities keep in step with the view origin.
#pragma once

#include <functional>

#include "platform/gdi.h"
#include "platform/window.h"

namespace vkn {

// One memory DC with a colour bitmap selected into it.
class BackBuffer {
 public:
  BackBuffer();
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // A new bitmap of w x h filled with color; a size of 0 (or less) leaves no bitmap.
  void Resize(int width, int height, gdi::COLORREF color);
  void Fill(gdi::COLORREF color);
  // Rows top to bottom (one past the last) only, clipped to the bitmap.
  void FillRows(gdi::COLORREF color, int top, int bottom);
  int Width() const { return width_; }
  int Height() const { return height_; }
  gdi::HDC DC() const { return dc_; }
  gdi::HBITMAP Bitmap() const { return bitmap_; }  // 0 while the size is 0

 private:
  void DropBitmap();

  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bitmap_ = nullptr;
  gdi::HGDIOBJ oldBitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

class MapPicture : public plat::Window {
 public:
  MapPicture();
  ~MapPicture() override;
  MapPicture(const MapPicture&) = delete;
  MapPicture& operator=(const MapPicture&) = delete;

  BackBuffer& View() { return view_; }
  const BackBuffer& View() const { return view_; }
  BackBuffer& Mini() { return mini_; }
  const BackBuffer& Mini() const { return mini_; }
  // The handle the engine's window utilities find this picture by.
  plat::HWND Handle() const { return handle_; }

  // Told about every rectangle (0 = all) that must be shown again and about scroll changes.
  void SetInvalidateSink(std::function<void(const gdi::RECT*)> sink) { sink_ = std::move(sink); }
  void SetScrollSink(std::function<void()> sink) { scrollSink_ = std::move(sink); }

  // --- plat::Window ---
  plat::ScrollInfo GetScrollInfo(plat::ScrollBar bar) const override;
  void SetScrollRange(plat::ScrollBar bar, int min, int max, int page, bool redraw) override;
  int SetScrollPos(plat::ScrollBar bar, int pos, bool redraw) override;
  // The buffer is repainted in full after a scroll, so nothing is moved here.
  void ScrollClient(int dx, int dy) override;
  void Invalidate(const gdi::RECT* rect, bool erase) override;
  void GetClientSize(int* width, int* height) const override;
  gdi::RECT GetScreenRect() const override;

 private:
  plat::ScrollInfo& Bar(plat::ScrollBar bar);
  static int ClampPos(const plat::ScrollInfo& info, int pos);

  BackBuffer view_;
  BackBuffer mini_;
  plat::ScrollInfo bars_[2];
  plat::HWND handle_ = 0;
  std::function<void(const gdi::RECT*)> sink_;
  std::function<void()> scrollSink_;
};

}  // namespace vkn
