#include "platform/bmp_image.h"
#include "platform/gdi.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {
namespace {

// Every pixel of the picture is read once, stretched onto a small bitmap.
void Draw(gdi::HBITMAP picture, int width, int height) {
  gdi::HDC src = gdi::CreateCompatibleDC(nullptr);
  gdi::HDC dst = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP target = gdi::CreateBitmap(48, 48, 32);
  gdi::HGDIOBJ oldSrc = gdi::SelectObject(src, picture);
  gdi::HGDIOBJ oldDst = gdi::SelectObject(dst, target);
  gdi::StretchBlt(dst, 0, 0, 48, 48, src, 0, 0, width, height, gdi::SRCCOPY);
  gdi::SelectObject(src, oldSrc);
  gdi::SelectObject(dst, oldDst);
  gdi::DeleteObject(target);
  gdi::DeleteDC(src);
  gdi::DeleteDC(dst);
}

}  // namespace

int FuzzPicture(const std::uint8_t* data, std::size_t size) {
  std::string error;
  gdi::HBITMAP picture = plat::DecodeBmp(data, size, &error);
  if (!picture) {
    Check(!error.empty(), "a picture was refused without a reason");
    return 0;
  }
  int width = 0, height = 0;
  Check(gdi::GetBitmapSize(picture, &width, &height) && width > 0 && height > 0,
        "a decoded picture has no size");
  Draw(picture, width, height);
  gdi::DeleteObject(picture);

  // As the map's texture set: cut into cells, masked, and painted into the view.
  FuzzSession& session = FuzzSession::Instance();
  session.WriteFile("picture.bmp", TextOf(data, size));
  VKNMap& map = session.Map();
  map.ResizeView(160, 120);
  map.LoadTextureSet(session.PathOf("picture.bmp"), true);
  map.PaintView();
  map.LoadTextureSet("", true);
  map.SetDirty(false);
  return 0;
}

}  // namespace vkn::fuzz
