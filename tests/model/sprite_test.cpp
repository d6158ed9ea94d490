/*
 * Checks how a sprite cuts its picture into frames, which picture it holds after its images or
 * source change, and what it paints. The tests build small white and red bitmaps in memory, put
 * them into sprites through the map's sprite collection, and read back frame counts, the held
 * picture or single pixels. File loads are served from the fake map's pictureFiles table, so a
 * name absent from it acts as a file that cannot be loaded. The drawing tests paint into one
 * shared memory bitmap, which has to be refilled before each draw because earlier pixels stay.
 */
#include "model/sprite.h"

#include <gtest/gtest.h>

#include "document/builtin_pictures.h"

#include <vector>

#include "model/fake_map_context.h"
#include "model/sprites.h"
#include "platform/gdi.h"

namespace vkn::test {
namespace {

constexpr std::uint32_t kWhitePixel = 0xFFFFFF;
constexpr std::uint32_t kRedPixel = 0xFF0000;

// A picture whose left half is white and right half red (pixel words 0x00RRGGBB).
PicturePtr HalfWhitePicture(int w, int h) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    // The halving is integer division: for w = 96, columns 0 to 47 are white and 48 to 95 red, and
    // for an odd w the extra column is red.
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y * w + x)] = x < w / 2 ? kWhitePixel : kRedPixel;
  }
  return Picture::FromBitmap(gdi::CreateBitmapFromPixels(w, h, pixels.data()));
}

class SpriteTest : public ModelTest {};

TEST_F(SpriteTest, FrameGridFollowsThePicture) {
  SpritePtr s = map().sprites().Add("Strip", HalfWhitePicture(96, 64));
  EXPECT_EQ(s->ImageCols(), 3);
  EXPECT_EQ(s->ImageRows(), 2);
  // A width of 0 reads back as 32, so the column count has no zero divisor. A height of 16 then
  // cuts the 64 pixel high picture into 64 / 16 = 4 rows.
  s->SetImageWidth(0);
  EXPECT_EQ(s->ImageWidth(), 32);
  s->SetImageHeight(16);
  EXPECT_EQ(s->ImageRows(), 4);
}

TEST_F(SpriteTest, NoPictureNoFrames) {
  // Built straight on the engine instead of through Add, which would supply the default unit
  // picture.
  Sprite s(engine());
  EXPECT_EQ(s.ImageCols(), 0);
  EXPECT_EQ(s.ImageRows(), 0);
  EXPECT_EQ(s.MaskColor(), 0xFFFFFFu);
  EXPECT_FALSE(s.UseMask());
}

TEST_F(SpriteTest, BuiltInSpritesAreTheDefaults) {
  const SpritePtr& unitSprite = map().sprites().DefaultUnitSprite();
  const SpritePtr& weaponSprite = map().sprites().DefaultWeaponSprite();
  ASSERT_NE(unitSprite, nullptr);
  ASSERT_NE(weaponSprite, nullptr);
  EXPECT_EQ(unitSprite->Name(), "UnitDefault");
  EXPECT_EQ(weaponSprite->Name(), "WeaponDefault");
  EXPECT_TRUE(unitSprite->UseMask());
  EXPECT_TRUE(weaponSprite->UseMask());
  EXPECT_EQ(unitSprite->ImageCols(), 3);
  EXPECT_EQ(weaponSprite->ImageWidth(), 16);
  EXPECT_EQ(weaponSprite->ImageCols(), kWeaponFrameCount);
}

TEST_F(SpriteTest, AddWithoutPictureTakesTheDefaultUnitPicture) {
  // The built-in sprites do not use up a number, so the first unnamed sprite is Sprite1.
  SpritePtr s = map().sprites().Add();
  EXPECT_EQ(s->Name(), "Sprite1");
  EXPECT_EQ(s->Images(), map().sprites().DefaultUnitSprite()->Images());
}

TEST_F(SpriteTest, NonBitmapPictureIsRefused) {
  // A refused Add leaves nothing behind: the count stays at the two built-in sprites.
  EXPECT_THROW(map().sprites().Add("Icon", Picture::OfKind(Picture::Kind::Icon)), VknError);
  EXPECT_EQ(map().sprites().Count(), 2);
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  try {
    // The error comes after the picture has been taken, so the sprite is left holding the metafile
    // with no frames. Code that catches it cannot count on the old picture being back.
    s->SetImages(Picture::OfKind(Picture::Kind::Metafile));
    FAIL() << "no error";
  } catch (const VknError& e) {
    EXPECT_EQ(e.Number(), kErrInvalidValue);
  }
  EXPECT_EQ(s->Images()->GetKind(), Picture::Kind::Metafile);
  EXPECT_EQ(s->ImageCols(), 0);
}

TEST_F(SpriteTest, WritingImagesEmptiesSource) {
  // 64 pixels give two columns where the sprite's first picture gives one, so the count of 2 below
  // proves that the file's picture was taken.
  map().pictureFiles["strip.bmp"] = HalfWhitePicture(64, 32);
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  s->SetSource("strip.bmp");
  EXPECT_EQ(s->Source(), "strip.bmp");
  EXPECT_EQ(s->ImageCols(), 2);
  // A picture set directly no longer comes from the file, so the path has to go with it.
  s->SetImages(HalfWhitePicture(32, 32));
  EXPECT_EQ(s->Source(), "");
}

TEST_F(SpriteTest, EmptySourceGivesTheBuiltInUnitPicture) {
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  // An empty path is not a failed load: it selects the built-in picture, whose 3 columns differ
  // from the single one held before.
  s->SetSource("");
  EXPECT_EQ(s->Images(), map().BuiltInPicture(BuiltInImage::Unit));
  EXPECT_EQ(s->ImageCols(), 3);

  // UnitDefault given another picture returns to the built-in one the same way.
  const SpritePtr& unitDefault = map().sprites().DefaultUnitSprite();
  unitDefault->SetImages(HalfWhitePicture(32, 32));
  unitDefault->SetSource("");
  EXPECT_EQ(unitDefault->Images(), map().BuiltInPicture(BuiltInImage::Unit));
}

// A file that cannot be loaded is shown and its path kept (the map saved now still names it);
// the sprite draws the built-in picture of its kind, or the stand-in it is given.
TEST_F(SpriteTest, UnloadableSourceIsShownKeptAndDrawnWithAStandIn) {
  map().pictureFiles["a.bmp"] = HalfWhitePicture(64, 32);
  SpritePtr s = map().sprites().Add("S");
  // SetSource returns whether the file was loaded. This first load gives the sprite two columns,
  // so the 3 columns checked later show that a failed load replaces the earlier picture too.
  EXPECT_TRUE(s->SetSource("a.bmp"));
  EXPECT_FALSE(s->SetSource("missing.bmp"));
  EXPECT_EQ(s->Source(), "missing.bmp");
  EXPECT_EQ(s->Images(), map().BuiltInPicture(BuiltInImage::Unit));
  EXPECT_EQ(s->ImageCols(), 3);
  // Exactly one error: the successful load reported nothing, and the failed one names its path.
  ASSERT_EQ(map().errors.size(), 1u);
  EXPECT_NE(map().errors[0].find("missing.bmp"), std::string::npos);

  const SpritePtr& missile = map().sprites().DefaultWeaponSprite();
  EXPECT_FALSE(missile->SetSource("gone.png"));
  EXPECT_EQ(missile->Source(), "gone.png");
  EXPECT_EQ(missile->Images(), map().BuiltInPicture(BuiltInImage::Weapon));

  const PicturePtr standIn = HalfWhitePicture(32, 32);
  EXPECT_FALSE(s->SetSource("other.bmp", standIn));
  EXPECT_EQ(s->Source(), "other.bmp");
  EXPECT_EQ(s->Images(), standIn);
}

class SpriteDrawing : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested here before
    // any GDI object is made.
    if (IsSkipped()) return;
    dc = gdi::CreateCompatibleDC(nullptr);
    bitmap = gdi::CreateBitmap(32, 32, 32);
    // The previous selection is kept because the bitmap has to be deselected before it can be
    // deleted.
    old = gdi::SelectObject(dc, bitmap);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when dc is still null.
    if (dc) {
      gdi::SelectObject(dc, old);
      gdi::DeleteObject(bitmap);
      gdi::DeleteDC(dc);
    }
    SpriteTest::TearDown();
  }
  // Blue occurs in neither half of the test picture, so a blue pixel after a draw is one the
  // sprite left untouched.
  void PaintBlue() {
    gdi::HBRUSH blue = gdi::CreateSolidBrush(gdi::RGB(0, 0, 255));
    gdi::RECT all{0, 0, 32, 32};
    gdi::FillRect(dc, &all, blue);
    gdi::DeleteObject(blue);
  }
  gdi::HDC dc = nullptr;
  gdi::HBITMAP bitmap = nullptr;
  gdi::HGDIOBJ old = nullptr;
};

TEST_F(SpriteDrawing, TogglingUseMaskRebuildsTheCache) {
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  PaintBlue();
  s->Draw(dc, 0, 0, 0, 0);
  EXPECT_EQ(gdi::GetPixel(dc, 2, 2), gdi::RGB(255, 255, 255));  // no mask: white is drawn
  EXPECT_EQ(gdi::GetPixel(dc, 30, 2), gdi::RGB(255, 0, 0));

  // The sprite has already been drawn once, so anything prepared for unmasked drawing must not be
  // reused. White is the mask colour until one is set, which makes the left half transparent.
  s->SetUseMask(true);
  PaintBlue();
  s->Draw(dc, 0, 0, 0, 0);
  EXPECT_EQ(gdi::GetPixel(dc, 2, 2), gdi::RGB(0, 0, 255));  // white is transparent now
  EXPECT_EQ(gdi::GetPixel(dc, 30, 2), gdi::RGB(255, 0, 0));

  // gdi::RGB keeps red in the low byte, so this is 0x0000FF, while the same red in the bitmap's
  // pixel words is 0xFF0000.
  s->SetMaskColor(gdi::RGB(255, 0, 0));
  PaintBlue();
  s->Draw(dc, 0, 0, 0, 0);
  EXPECT_EQ(gdi::GetPixel(dc, 2, 2), gdi::RGB(255, 255, 255));
  EXPECT_EQ(gdi::GetPixel(dc, 30, 2), gdi::RGB(0, 0, 255));
}

TEST_F(SpriteDrawing, DrawStretchWithZeroSizeDrawsTheFrameAtItsOwnSize) {
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  s->SetImageWidth(16);
  PaintBlue();
  s->DrawStretch(dc, 1, 0, 0, 0, 0, 0);  // frame 1 is all red, 16 pixels wide
  // Column 15 is the last of the 16 pixel frame and column 16 the first beyond it, so the pair
  // pins the drawn width exactly.
  EXPECT_EQ(gdi::GetPixel(dc, 15, 5), gdi::RGB(255, 0, 0));
  EXPECT_EQ(gdi::GetPixel(dc, 16, 5), gdi::RGB(0, 0, 255));
}

TEST_F(SpriteTest, RemovedSpriteKeepsDrawingForItsUsers) {
  SpritePtr s = map().sprites().Add("S", HalfWhitePicture(32, 32));
  UnitPtr u = map().units().Add(0, 0, 1, 1, 2);
  u->SetSprite(s);
  map().sprites().Remove("S");
  // Index 0 means the sprite is no longer in the collection. The unit's state still points into
  // the sprite, so that state must outlive the removal.
  EXPECT_EQ(s->Index(), 0);
  EXPECT_EQ(u->GetState().Sprite, s->StateAddress());
  EXPECT_EQ(s->ImageCols(), 1);
}

}  // namespace
}  // namespace vkn::test
