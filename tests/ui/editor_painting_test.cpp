// Painting the map with the terrain tools through the real widgets: the tool picked in the
// toolbox, the frames picked in the texture palette, the rectangle dragged on the map picture.
#include <QScrollBar>
#include <algorithm>

#include "editing/texture_palette.h"
#include "tests/ui/editor_fixture.h"
#include "ui/views/texture_palette_view.h"

namespace vkn::test {
namespace {

class EditorPaintingTest : public EditorTest {
 protected:
  TexturePaletteView* palette() { return widget_->EditingViews()->Palette(); }
  std::vector<std::uint32_t> ViewPixels() { return map().ViewBitmap()->pixels; }
};

constexpr int Code(int column, int row) {
  return (row + 1) * 256 + column + 1;
}

TEST_F(EditorPaintingTest, AGroundRectangleDraggedOnTheMapLaysTheSelectedFrame) {
  OpenEditor();
  ClickTool("TGround");
  EXPECT_EQ(ctl().Tools().CurrentItem().key, "TGround");
  EXPECT_EQ(services_.cursor.Cursor(), plat::CursorShape::Cross);
  map().SetTileWall(4, 4, 1);
  map().SetDirty(false);

  Drag({2, 3}, {6, 5});
  for (int x = 2; x <= 6; ++x) {
    for (int y = 3; y <= 5; ++y) {
      EXPECT_EQ(map().TileAt(x, y).Texture, Code(0, 0)) << x << "," << y;
      EXPECT_EQ(map().TileAt(x, y).Wall, 0) << x << "," << y;
    }
  }
  EXPECT_EQ(map().TileAt(7, 3).Texture, 0);
  EXPECT_EQ(map().TileAt(2, 6).Texture, 0);
  EXPECT_TRUE(map().IsDirty());
  // The terrain tool stays for the next rectangle.
  EXPECT_EQ(ctl().Tools().CurrentItem().key, "TGround");
  EXPECT_FALSE(ctl().GestureActive());
  // Every inverted frame of the gesture was taken off again: the picture is the map's.
  const std::vector<std::uint32_t> shown = ViewPixels();
  map().PaintView();
  EXPECT_EQ(shown, ViewPixels());
}

TEST_F(EditorPaintingTest, FramesPickedInThePaletteRepeatOverThePaintedCells) {
  OpenEditor();
  TexturePalette& model = ctl().Palette();
  ASSERT_GE(model.ImageWidth(), 3 * map().CellWidth());
  ASSERT_GE(model.ImageHeight(), 2 * map().CellHeight());
  ASSERT_TRUE(palette()->isVisible());
  QWidget* picture = palette()->viewport();
  // Frames (1, 0) to (2, 1): a block of 2 x 2.
  const int cw = map().CellWidth();
  const int ch = map().CellHeight();
  QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, QPoint(cw + 5, 5));
  QTest::mouseMove(picture, QPoint(2 * cw + 5, ch + 5));
  QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, QPoint(2 * cw + 5, ch + 5));
  EXPECT_EQ(model.Selection().left, 1);
  EXPECT_EQ(model.Selection().top, 0);
  EXPECT_EQ(model.Selection().right, 3);
  EXPECT_EQ(model.Selection().bottom, 2);

  ClickTool("TWall");
  Drag({1, 1}, {5, 3});
  const int columns[] = {1, 2, 1, 2, 1};
  const int rows[] = {0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(map().TileAt(1 + i, 1 + j).Texture, Code(columns[i], rows[j])) << i << "," << j;
      EXPECT_EQ(map().TileAt(1 + i, 1 + j).Wall, 1);
    }
  }
}

TEST_F(EditorPaintingTest, EraserTakesWallsAndTexturesAndTheEraseToolOnlyTextures) {
  OpenEditor();
  ClickTool("TWall");
  Drag({0, 0}, {3, 0});
  ClickTool("TErase");
  Drag({0, 0}, {1, 0});
  EXPECT_EQ(map().TileAt(0, 0).Texture, 0);
  EXPECT_EQ(map().TileAt(0, 0).Wall, 1);
  ClickTool("Eraser");
  Drag({1, 0}, {2, 0});
  EXPECT_EQ(map().TileAt(1, 0).Wall, 0);
  EXPECT_EQ(map().TileAt(2, 0).Texture, 0);
  EXPECT_EQ(map().TileAt(3, 0).Texture, Code(0, 0));
  EXPECT_EQ(map().TileAt(3, 0).Wall, 1);
}

// The palette shows the texture set with the selected frames sunk in.
TEST_F(EditorPaintingTest, ThePaletteShowsTheTextureSetAndScrollsOverIt) {
  OpenEditor();
  TexturePalette& model = ctl().Palette();
  const BackBuffer& buffer = model.Buffer();
  EXPECT_EQ(buffer.Width(), palette()->viewport()->width());
  EXPECT_EQ(buffer.Height(), palette()->viewport()->height());
  const QImage shown = palette()->viewport()->grab().toImage();
  // Inside frame (0, 0) away from its edge the texture's own pixel shows.
  const gdi::HDC textures = static_cast<gdi::HDC>(map().Textures()->GetState().ImageDC);
  EXPECT_EQ(shown.pixelColor(10, 10).rgb() & 0xFFFFFF,
            gdi::ColorToPixel(gdi::GetPixel(textures, 10, 10)));
  // The set is taller than the pane: a line down scrolls it by one frame.
  ASSERT_GT(model.ImageHeight(), buffer.Height());
  palette()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(model.Picture().GetScrollInfo(plat::ScrollBar::Vertical).pos, map().CellHeight());
  EXPECT_EQ(palette()->verticalScrollBar()->value(), map().CellHeight());
  const QImage scrolled = palette()->viewport()->grab().toImage();
  EXPECT_EQ(scrolled.pixelColor(10, 10).rgb() & 0xFFFFFF,
            gdi::ColorToPixel(gdi::GetPixel(textures, 10, 10 + map().CellHeight())));
}

TEST_F(EditorPaintingTest, ARightClickOnThePaletteOpensItsMenu) {
  OpenEditor();
  MenuSeen seen;
  WatchNextMenu(&seen);
  QTest::mouseClick(palette()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(seen.opened);
  EXPECT_NE(std::find(seen.commands.begin(), seen.commands.end(), 20009), seen.commands.end());
}

}  // namespace
}  // namespace vkn::test
