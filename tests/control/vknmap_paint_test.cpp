// The back buffers: what the view and the mini-map show after painting, and the view position.
#include <gtest/gtest.h>

#include <vector>

#include "model/team.h"
#include "tests/control/fakes/map_fixture.h"

namespace vkn::test {
namespace {

// Tests on a started map whose view has a size. The pixels are read from the view's back buffer,
// so no window has to be on screen.
class MapPaintTest : public MapControlTest {
 protected:
  VKNMap& PaintedMap(int width = 200, int height = 150) {
    VKNMap& map = StartMap();
    map.ResizeView(width, height);
    return map;
  }
  static gdi::COLORREF Pixel(VKNMap& map, int x, int y) {
    return gdi::GetPixel(map.ViewDC(), x, y);
  }
};

TEST_F(MapPaintTest, BackBufferHasTheViewSize) {
  VKNMap& map = PaintedMap(200, 150);
  int w = 0, h = 0;
  ASSERT_TRUE(gdi::GetBitmapSize(map.ViewBitmap(), &w, &h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  EXPECT_EQ(map.State().VisRight, 7);  // 200 / 32 rounded up
  // 150 / 32 is 4.7, so the partly visible fifth row counts too. Both limits are exclusive:
  // columns 0 to 6 and rows 0 to 4 are in view.
  EXPECT_EQ(map.State().VisBottom, 5);
}

TEST_F(MapPaintTest, EmptyCellsShowTheMapColour) {
  VKNMap& map = PaintedMap();
  EXPECT_EQ(Pixel(map, 5, 5), kDefaultMapColor);
  // The last pixel of the buffer lies in a cell that is cut off by both edges, which shows that
  // the fill reaches the corner.
  EXPECT_EQ(Pixel(map, 199, 149), kDefaultMapColor);
  // No paint call follows, so the setter itself has to bring the back buffer up to date.
  map.SetMapColor(gdi::RGB(0, 0, 200));
  EXPECT_EQ(Pixel(map, 5, 5), gdi::RGB(0, 0, 200));
}

TEST_F(MapPaintTest, TexturedCellShowsItsFrame) {
  VKNMap& map = PaintedMap();
  map.SetTileTexture(1, 0, 0x101);  // frame column 0, row 0
  map.Refresh(false, false);
  // Looks for one differing pixel anywhere in cell (1, 0), x 32 to 63 and y 0 to 31, so the test
  // does not depend on what the built-in frame looks like.
  bool differs = false;
  for (int y = 0; y < 32 && !differs; ++y) {
    for (int x = 32; x < 64 && !differs; ++x) differs = Pixel(map, x, y) != kDefaultMapColor;
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(Pixel(map, 5, 5), kDefaultMapColor);
}

TEST_F(MapPaintTest, PlacedUnitShowsItsSpriteAndTeamLine) {
  VKNMap& map = PaintedMap();
  const gdi::COLORREF red = gdi::RGB(255, 0, 0);
  TeamPtr team = map.Teams().Add("Red", red);
  // Cell (2, 1) covers x 64 to 95 and y 32 to 63, which gives the coordinates checked below.
  UnitPtr unit = map.Units().Add(2, 1, 1, 1, 2);
  unit->SetTeam(team);
  map.PaintView();
  // The bottom line of the unit's cell in the team colour.
  for (int x = 64; x < 96; x += 7) EXPECT_EQ(Pixel(map, x, 63), red) << x;
  // The built-in ground-unit frame covers the middle of the cell.
  EXPECT_NE(Pixel(map, 80, 48), kDefaultMapColor);
  // A neighbouring cell is untouched.
  EXPECT_EQ(Pixel(map, 112, 48), kDefaultMapColor);
}

TEST_F(MapPaintTest, SelectedUnitHasAFrameInItsTeamColour) {
  VKNMap& map = PaintedMap();
  const gdi::COLORREF blue = gdi::RGB(0, 0, 255);
  TeamPtr team = map.Teams().Add("Blue", blue);
  // Two cells wide and one high, the unit covers x 0 to 63 and y 0 to 31; the three pixels checked
  // are corners of that rectangle.
  UnitPtr unit = map.Units().Add(0, 0, 2, 1, 2);
  unit->SetTeam(team);
  unit->SetSelected(true);
  map.PaintView();
  EXPECT_EQ(Pixel(map, 0, 0), blue);
  EXPECT_EQ(Pixel(map, 63, 0), blue);
  EXPECT_EQ(Pixel(map, 0, 31), blue);
}

TEST_F(MapPaintTest, DisabledUnitDisappearsDuringARunWhenNotShown) {
  settings().Write("Vornak", "Settings", "ShowDisabledUnits", "0");
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  VKNMap& map = StartMap(options);
  map.ResizeView(200, 150);
  UnitPtr unit = map.Units().Add(0, 0, 1, 1, 2);
  map.Run(false);
  // A stopped map still draws a disabled unit, hatched, so the pixel check below means something
  // only during a run.
  ASSERT_TRUE(map.Running());
  // The buffer is read without a paint call: disabling the unit has to repaint its cell.
  unit->SetEnabled(false);
  for (int x = 0; x < 32; x += 5) EXPECT_EQ(Pixel(map, x, 16), kDefaultMapColor) << x;
  map.Abort();
}

// A change to one unit updates that unit's visibility alone; what every unit shows must still be
// what the engine's walk over all units gives.
TEST_F(MapPaintTest, EachChangeLeavesEveryUnitsVisibilityAsTheFullWalkGivesIt) {
  settings().Write("Vornak", "Settings", "ShowDisabledUnits", "0");
  ControlOptions options;
  options.configuration = StandardConfigurationText();
  VKNMap& map = StartMap(options);
  map.ResizeView(200, 150);  // cells 0..6 x 0..4 in view
  UnitPtr near = map.Units().Add(1, 1, 1, 1, 2);
  UnitPtr far = map.Units().Add(20, 20, 1, 1, 2);
  // Covers columns 6 and 7 and rows 4 and 5, so only its top left cell is in view.
  UnitPtr edge = map.Units().Add(6, 4, 2, 2, 4);
  // Copies the flags that the single updates left, then has the engine recompute them all and
  // compares. The copy must come first because the walk overwrites the flags in place. Each step
  // thus starts from the walk's result, and a wrong flag is reported at the step that caused it.
  const auto expectAsTheWalk = [&](const char* step) {
    std::vector<int> flags;
    for (const auto& entry : map.Units()) flags.push_back(entry.item->GetState().Visible != 0);
    // Disabled units count as visible if the setting shows them or the map is stopped. With the
    // setting at 0, only the run makes them disappear.
    map.Engine().MAPGetVisUnits(&map.State(), map.State().ShowDisabledUnits || !map.Running());
    std::vector<int> walked;
    for (const auto& entry : map.Units()) walked.push_back(entry.item->GetState().Visible != 0);
    EXPECT_EQ(flags, walked) << step;
  };
  expectAsTheWalk("placed");
  near->SetEnabled(false);
  expectAsTheWalk("disabled while stopped");
  near->SetEnabled(true);
  far->SetX(3);
  expectAsTheWalk("moved into the view");
  // The unit now takes rows 10 and 11, below row 4, the last one in view.
  edge->SetY(10);
  expectAsTheWalk("moved out of the view");
  map.Run(false);
  ASSERT_TRUE(map.Running());
  far->SetEnabled(false);
  expectAsTheWalk("disabled during a run");
  EXPECT_EQ(far->GetState().Visible, 0);
  edge->SetEnabled(false);
  expectAsTheWalk("disabled out of view during a run");
  map.Abort();
}

TEST_F(MapPaintTest, DisabledUnitIsHatchedWhenStopped) {
  VKNMap& map = PaintedMap();
  UnitPtr unit = map.Units().Add(0, 0, 1, 1, 2);
  map.PaintView();
  // Holds the cell row by row, so pixel (x, y) is found again at y * 32 + x after the unit has
  // been disabled.
  std::vector<gdi::COLORREF> enabled;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) enabled.push_back(Pixel(map, x, y));
  }
  unit->SetEnabled(false);
  int changed = 0;
  int black = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      gdi::COLORREF now = Pixel(map, x, y);
      changed += now != enabled[static_cast<size_t>(y * 32 + x)];
      black += now == 0;
    }
  }
  EXPECT_GT(changed, 0);
  EXPECT_GT(black, 0);
}

TEST_F(MapPaintTest, ViewPositionStaysInsideTheMap) {
  VKNMap& map = PaintedMap(200, 150);
  map.SetViewPos(5000, 5000);
  // The map is 32 cells of 32 pixels, 1024 each way, so the furthest position is 1024 - 200 = 824
  // across and 1024 - 150 = 874 down.
  EXPECT_EQ(map.ViewX(), 32 * 32 - 200);
  EXPECT_EQ(map.ViewY(), 32 * 32 - 150);
  EXPECT_EQ(map.State().VisRight, 32);
  EXPECT_EQ(map.State().VisBottom, 32);
  map.SetViewX(-40);
  EXPECT_EQ(map.ViewX(), 0);
  // Setting X alone leaves Y at its clamped 874.
  EXPECT_EQ(map.ViewY(), 32 * 32 - 150);
  map.SetViewPos(64, 32);
  EXPECT_EQ(map.ViewX(), 64);
  EXPECT_EQ(map.ViewY(), 32);
  EXPECT_LE(map.State().VisLeft, 2);
  // The right edge of the view is at 64 + 200 = 264 pixels, inside the ninth column, and (264 +
  // 31) / 32 gives 9. The bounds are inequalities, so a visible range wider than needed also
  // passes.
  EXPECT_GE(map.State().VisRight, (64 + 200 + 31) / 32);
  EXPECT_EQ(map.Picture().GetScrollInfo(plat::ScrollBar::Horizontal).pos, 64);
}

TEST_F(MapPaintTest, ViewPositionFollowsTheScrolledPicture) {
  VKNMap& map = PaintedMap(200, 150);
  // Cell (3, 2) starts at x = 96, which the view position moves to 64, so x = 70 is inside the
  // unit.
  UnitPtr unit = map.Units().Add(3, 2, 1, 1, 2);
  unit->SetTeam(map.Teams().Add("Red", gdi::RGB(255, 0, 0)));
  map.SetViewPos(32, 32);
  map.PaintView();
  // Cell (3, 2) is now drawn one cell up and left: its bottom line at y = 95 - 32.
  EXPECT_EQ(Pixel(map, 70, 63), gdi::RGB(255, 0, 0));
}

TEST_F(MapPaintTest, MapLargerThanTheViewIsNotScrolledBeyondIt) {
  VKNMap& map = StartMap();
  // The map is 128 by 96 pixels, smaller than the view. The furthest position would be 128 - 400 =
  // -272, and the view has to stay at 0 instead.
  ASSERT_TRUE(map.SetupMap(4, 3, 32, 32, 0));
  map.ResizeView(400, 300);
  map.SetViewPos(50, 50);
  EXPECT_EQ(map.ViewX(), 0);
  EXPECT_EQ(map.ViewY(), 0);
  // Outside the map the view shows its background, the map colour.
  EXPECT_EQ(Pixel(map, 300, 200), kDefaultMapColor);
}

// The ground is painted a band of rows at a time; the picture must be the one of the whole view
// filled first and all textures drawn over it, also where a host made the texture frames taller
// than the cells, so that they reach into the rows below (past the map's last row too), with
// walls, the grid and a view between cells.
TEST_F(MapPaintTest, GroundPaintedInBandsIsTheViewFilledFirst) {
  struct Case {
    int cellW, cellH, rows, frameH;
    bool grid;
  };
  // The first case has frames as high as the cells. In the second a frame of 30 pixels spans three
  // rows of 12, in the last one of 25 spans four rows of 7. The last map is only 12 * 7 = 84
  // pixels high, so it ends inside the view and its bottom frames hang out below it.
  for (const Case c : {Case{32, 32, 40, 32, false}, Case{16, 12, 40, 30, true},
                       Case{40, 7, 40, 7, false}, Case{20, 7, 12, 25, true}}) {
    SCOPED_TRACE(::testing::Message() << c.cellW << " x " << c.cellH);
    VKNMap& map = StartMap();
    ASSERT_TRUE(map.SetupMap(40, c.rows, c.cellW, c.cellH, 0));
    map.ResizeView(203, 157);
    // The same seed for each case makes the tiles repeatable. The unsigned product wraps by
    // definition, and the shift by 16 leaves a pick from 0 to 65535, never negative.
    std::uint32_t seed = 7;
    for (int y = 0; y < c.rows; ++y) {
      for (int x = 0; x < 40; ++x) {
        seed = seed * 1103515245u + 12345u;
        const int pick = static_cast<int>(seed >> 16);
        // One pick in five leaves the cell without texture. Otherwise the high byte is 1 to 4 and
        // the low byte 1 to 8: a pick of 6 gives 3 * 256 + 1 = 0x301.
        map.SetTileTexture(x, y, pick % 5 == 0 ? 0 : (1 + pick % 4) * 256 + 1 + (pick >> 4) % 8);
        if (pick % 7 == 0) map.SetTileWall(x, y, 1);
      }
    }
    map.Textures()->SetImageHeight(c.frameH);
    map.State().ShowGrid = c.grid ? -1 : 0;
    // The odd 5 and 3 pixels put the view's edge between cells. On the 84 pixel high map the
    // vertical position is held at 0.
    map.SetViewPos(c.cellW * 3 + 5, c.cellH * 2 + 3);
    map.PaintView();
    // A copy is needed, since the reference picture below is drawn into the same bitmap.
    const std::vector<std::uint32_t> banded = map.ViewBitmap()->pixels;

    gdi::HBRUSH brush = gdi::CreateSolidBrush(map.State().MapColor);
    gdi::RECT all{0, 0, 203, 157};
    gdi::FillRect(map.ViewDC(), &all, brush);
    gdi::DeleteObject(brush);
    VKN_RECT cells{map.State().VisLeft, map.State().VisTop, map.State().VisRight,
                   map.State().VisBottom};
    // One call draws all visible cells over the finished fill, so no band can paint over a frame
    // that reaches down from the row above.
    map.Engine().MAPDrawTextures(&map.State(), &cells, map.ViewDC(),
                                 map.Textures()->StateAddress());
    EXPECT_TRUE(map.ViewBitmap()->pixels == banded);
  }
}

struct MiniCase {
  int mapW, mapH, miniW, miniH, scale, offset;
};

class MiniMapScaleTest : public MapControlTest, public ::testing::WithParamInterface<MiniCase> {};

TEST_P(MiniMapScaleTest, ScaleAndOffset) {
  const MiniCase c = GetParam();
  VKNMap& map = StartMap();
  ASSERT_TRUE(map.SetupMap(c.mapW, c.mapH, 32, 32, 0));
  map.ResizeMiniMap(c.miniW, c.miniH);
  // The scale is the smaller of the two whole quotients, but at least 1, and the offset centres
  // the map. For 40 by 20 cells in 230 by 100 pixels it is 5 and (230 - 200) / 2 = 15; for 200 by
  // 200 cells in 100 by 100 it stays 1, and (100 - 200) / 2 = -50 lets the map overhang on both
  // sides.
  EXPECT_EQ(map.State().MiniCellSize, c.scale);
  EXPECT_EQ(map.State().MiniOffsetX, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MiniMapScaleTest,
                         ::testing::Values(MiniCase{40, 20, 200, 100, 5, 0},
                                           MiniCase{40, 20, 230, 100, 5, 15},
                                           MiniCase{200, 200, 100, 100, 1, -50},
                                           MiniCase{10, 10, 100, 50, 5, 25}),
                         [](const auto& info) {
                           // Test names must be unique and made of letters, digits and
                           // underscores; the sizes give, for example, Map40x20In200x100.
                           const MiniCase& c = info.param;
                           return "Map" + std::to_string(c.mapW) + "x" + std::to_string(c.mapH) +
                                  "In" + std::to_string(c.miniW) + "x" + std::to_string(c.miniH);
                         });

TEST_F(MapPaintTest, MiniMapShowsUnitsInWhite) {
  VKNMap& map = StartMap();
  ASSERT_TRUE(map.SetupMap(10, 10, 32, 32, 0));
  map.ResizeView(64, 64);
  map.ResizeMiniMap(100, 100);  // 10 pixels per cell
  UnitPtr unit = map.Units().Add(5, 6, 1, 1, 2);
  // Cell (5, 6) covers x 50 to 59 and y 60 to 69, so this pixel lies well inside it.
  EXPECT_EQ(gdi::GetPixel(map.MiniMapDC(), 55, 65), gdi::RGB(255, 255, 255));
  unit->SetEnabled(false);
  EXPECT_EQ(gdi::GetPixel(map.MiniMapDC(), 55, 65), kDefaultMapColor);
}

TEST_F(MapPaintTest, DesignModeShowsThePlainBackground) {
  ControlOptions options;
  options.userMode = false;
  VKNMap& map = StartMap(options);
  map.ResizeView(50, 40);
  // Without user mode the view takes a system colour and not the map colour.
  EXPECT_EQ(Pixel(map, 10, 10), gdi::GetSysColor(gdi::COLOR_3DSHADOW));
}

}  // namespace
}  // namespace vkn::test
