// Painting the map with the terrain tools and picking frames in the texture palette.
#include <gtest/gtest.h>

#include "control/vknmap.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

using MapPaintingTest = EditingTest;

// The selection spans frame columns 1 to 2 and rows 0 to 1, since right and bottom are exclusive.
// This 2 x 2 block repeats from the rectangle's top-left cell, so columns run 1, 2, 1, 2, 1 and
// rows 0, 1, 0.
TEST_F(MapPaintingTest, GroundToolTilesTheTextureSelectionOverTheRectangle) {
  ctl().Palette().SetSelection({1, 0, 3, 2});
  UseTool("TGround");
  Drag({2, 1}, {6, 3});  // 5 x 3 cells
  const int columns[] = {1, 2, 1, 2, 1};
  const int rows[] = {0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 3; ++j) {
      // A texture number holds row + 1 in its high byte and column + 1 in its low byte: frame (1,
      // 0) gives 1 * 256 + 2 = 258.
      EXPECT_EQ(map().TileAt(2 + i, 1 + j).Texture, (rows[j] + 1) * 256 + columns[i] + 1)
          << i << "," << j;
    }
  }
  EXPECT_EQ(map().TileAt(2, 1).Texture, 258);
  // Nothing beyond the rectangle.
  EXPECT_EQ(map().TileAt(7, 1).Texture, 0);
  EXPECT_EQ(map().TileAt(2, 4).Texture, 0);
  EXPECT_TRUE(map().IsDirty());
  // The cell rectangle is exclusive at the right and bottom too: the last row painted is 3, so
  // bottom is 4.
  const VKN_RECT sel = ctl().SelRect();
  EXPECT_EQ(sel.left, 2);
  EXPECT_EQ(sel.bottom, 4);
}

struct ToolCase {
  const char* tool;
  // Compared only as zero or not zero, so 1 stands for any wall value.
  int wall;     // wall afterwards
  int texture;  // texture afterwards
};

class TerrainTool : public EditingTest, public ::testing::WithParamInterface<ToolCase> {};

// Every cell starts with texture 0x101, a wall and height 5; the selection is frame (2, 1).
TEST_P(TerrainTool, SetsWallAndTextureAsTheToolSaysAndResetsHeights) {
  const ToolCase& c = GetParam();
  for (int x = 3; x < 5; ++x) {
    map().SetTileTexture(x, 3, 0x101);
    map().SetTileWall(x, 3, 1);
    map().SetTileZ(x, 3, 5);
  }
  ctl().Palette().SetSelection({2, 1, 3, 2});
  UseTool(c.tool);
  Drag({3, 3}, {4, 3});
  for (int x = 3; x < 5; ++x) {
    EXPECT_EQ(map().TileAt(x, 3).Wall != 0, c.wall != 0) << x;
    EXPECT_EQ(map().TileAt(x, 3).Texture, c.texture) << x;
    EXPECT_EQ(map().TileAt(x, 3).Z, 0) << x;
  }
}

// 2 * 256 + 3 is the selected frame (2, 1), and 0x101 is the texture each cell began with. Wall
// and NoWall therefore keep the texture, TErase clears it but keeps the wall, and Eraser clears
// both. The last argument names each case after its tool, which works because these keys are plain
// letters.
INSTANTIATE_TEST_SUITE_P(Tools, TerrainTool,
                         ::testing::Values(ToolCase{"TGround", 0, 2 * 256 + 3},
                                           ToolCase{"TWall", 1, 2 * 256 + 3},
                                           ToolCase{"Wall", 1, 0x101}, ToolCase{"NoWall", 0, 0x101},
                                           ToolCase{"TErase", 1, 0}, ToolCase{"Eraser", 0, 0}),
                         [](const auto& info) { return std::string(info.param.tool); });

TEST_F(MapPaintingTest, WallsStayUnderGroundUnits) {
  AddUnit("Tank", 4, 4);
  UseTool("Wall");
  // The tank stands in the middle of the three cells. Only its own cell is passed over; the rest
  // of the drag is still painted.
  Drag({3, 4}, {5, 4});
  EXPECT_NE(map().TileAt(3, 4).Wall, 0);
  EXPECT_EQ(map().TileAt(4, 4).Wall, 0);
  EXPECT_NE(map().TileAt(5, 4).Wall, 0);
}

TEST_F(MapPaintingTest, PaletteDragPicksTheFramesUnderTheRectangle) {
  TexturePalette& palette = ctl().Palette();
  palette.Resize(200, 100);
  ASSERT_GT(palette.ImageWidth(), 0);
  // Frames are 32 x 32; from frame (1, 0) to frame (2, 1).
  palette.Press(40, 10);
  EXPECT_TRUE(palette.GestureActive());
  palette.Move(70, 40);
  palette.Release(70, 40);
  EXPECT_EQ(palette.Selection().left, 1);
  EXPECT_EQ(palette.Selection().top, 0);
  EXPECT_EQ(palette.Selection().right, 3);
  EXPECT_EQ(palette.Selection().bottom, 2);
  // A point beyond the image counts as its last pixel.
  palette.Press(10, 10);
  palette.Release(5000, 5000);
  // The last pixel lies in the last frame, and the exclusive end is one past it, which equals the
  // number of frames across.
  EXPECT_EQ(palette.Selection().right, palette.ImageWidth() / 32);
  EXPECT_EQ(palette.Selection().bottom, palette.ImageHeight() / 32);
}

TEST_F(MapPaintingTest, PaletteEdgesTheSelectedFramesAndTakesOffItsFeedback) {
  TexturePalette& palette = ctl().Palette();
  palette.Resize(200, 100);
  palette.SetSelection({0, 0, 1, 1});
  // A copy of the pixels, not a reference, because the palette goes on drawing into the same
  // bitmap.
  const std::vector<std::uint32_t> before = palette.Buffer().Bitmap()->pixels;
  palette.SetSelection({1, 0, 2, 1});
  // The edge moved from frame (0, 0) to frame (1, 0).
  EXPECT_GT(Differing(before, palette.Buffer().Bitmap()->pixels), 0);
  palette.SetSelection({0, 0, 1, 1});
  EXPECT_EQ(Differing(before, palette.Buffer().Bitmap()->pixels), 0);
  // Inverted cells while dragging, and none once the drag went back to where it began.
  palette.Press(10, 10);
  palette.Move(80, 60);
  // The drag spans columns 0 to 2 and rows 0 to 1, so more than one frame must differ.
  EXPECT_GT(Differing(before, palette.Buffer().Bitmap()->pixels), 32 * 32);
  palette.Move(12, 12);
  // (12, 12) is still inside the pressed frame, so that single frame stays inverted until the
  // release. The release selects frame (0, 0) again, which brings back the first picture exactly.
  EXPECT_EQ(Differing(before, palette.Buffer().Bitmap()->pixels), 32 * 32);
  palette.Release(12, 12);
  EXPECT_EQ(Differing(before, palette.Buffer().Bitmap()->pixels), 0);
}

TEST_F(MapPaintingTest, PaintingDuringARunChangesNothing) {
  map().Run(false);
  ASSERT_TRUE(map().Running());
  // Called directly on the editor, so PaintTiles itself has to refuse during a run, not the
  // gesture code in front of it.
  ctl().Editor().PaintTiles({0, 0, 3, 3}, {0, 0, 1, 1}, true, 0, true, true, true, false);
  EXPECT_EQ(map().TileAt(1, 1).Texture, 0);
  EXPECT_EQ(map().TileAt(1, 1).Wall, 0);
}

TEST_F(MapPaintingTest, PaintTilesKeepsToTheMap) {
  // The rectangle runs to cell 39 but the map ends at 31, so only cells 30 and 31 each way are
  // painted. Frame (0, 0) gives 1 * 256 + 1 = 0x101.
  ctl().Editor().PaintTiles({30, 30, 40, 40}, {0, 0, 1, 1}, false, 0, false, false, true, false);
  EXPECT_EQ(map().TileAt(31, 31).Texture, 0x101);
}

}  // namespace
}  // namespace vkn::test
