#include "platform/bmp_image.h"
#include "platform/gdi.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {
namespace {

constexpr int kCell = 8;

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
  // The headless BMP decoder of the tests and benchmarks.
  std::string error;
  if (gdi::HBITMAP picture = plat::DecodeBmp(data, size, &error)) {
    int width = 0, height = 0;
    Check(gdi::GetBitmapSize(picture, &width, &height) && width > 0 && height > 0,
          "a decoded picture has no size");
    Draw(picture, width, height);
    gdi::DeleteObject(picture);
  } else {
    Check(!error.empty(), "a picture was refused without a reason");
  }

  // As the map's texture set: read by the picture reader vkncli and the editor use, cut into
  // cells, masked, and painted into the view.
  FuzzSession& session = FuzzSession::Instance();
  session.WriteFile("picture.bmp", TextOf(data, size));
  VKNMap& map = session.Map();
  // Small cells keep the built-in set small: it stands in for every picture that does not load.
  if (map.CellWidth() != kCell || map.CellHeight() != kCell) {
    Check(map.SetupMap(12, 9, kCell, kCell, kRunModeRealTime), "the picture's map was refused");
    map.ResizeView(12 * kCell, 9 * kCell);
  }
  map.LoadTextureSet(session.PathOf("picture.bmp"), true);
  for (int x = 0; x < 12; ++x) map.SetTileTexture(x, x % 9, 0x0101 + 0x0101 * (x % 4));
  map.PaintView();
  map.SetDirty(false);
  return 0;
}

}  // namespace vkn::fuzz
