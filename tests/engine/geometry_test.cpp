// Map geometry of the engine: cell rectangles, the location test, the visible cell rectangle
// and unit visibility.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

// A small map with its own tile array and occupancy grid.
class TestMap {
 public:
  // Sizes the occupancy grid for three layers of width x height cells, where a null entry means a
  // free cell. The state keeps raw pointers into the two vectors, so they must not be resized
  // after this. Moving a TestMap keeps the pointers good because a moved vector hands over its
  // buffer; a copy would still point into the source's arrays.
  TestMap(int32_t width, int32_t height)
      : tiles_(static_cast<size_t>(width * height)),
        occupancy_(static_cast<size_t>(3 * width * height), nullptr) {
    state_.MapWidth = width;
    state_.MapHeight = height;
    state_.CellWidth = 32;
    state_.CellHeight = 32;
    state_.Tiles = tiles_.data();
    state_.Occupancy = occupancy_.data();
  }
  MapState* state() { return &state_; }
  void Wall(int32_t x, int32_t y) { tiles_[static_cast<size_t>(y * state_.MapWidth + x)].Wall = 1; }
  // Layers lie one after the other, row by row: layer 0 sub-surface, 1 ground, 2 air. On the 8 x 6
  // map, layer 1 at (5, 1) is entry (1 * 6 + 1) * 8 + 5 = 61. Coordinates must lie on the map, as
  // nothing is checked here.
  void Occupy(int layer, int32_t x, int32_t y, void* who) {
    occupancy_[static_cast<size_t>((layer * state_.MapHeight + y) * state_.MapWidth + x)] = who;
  }

 private:
  MapState state_{};
  std::vector<Tile> tiles_;
  std::vector<void*> occupancy_;
};

// One block of w x h cells at cell (x, y), with the view origin in map pixels. The expected
// rectangle is in the order left, top, right, bottom.
struct CellRectCase {
  const char* name;
  int32_t cellW, cellH, viewX, viewY, x, y, w, h;
  VKN_RECT want;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const CellRectCase& c, std::ostream* os) {
  *os << c.name;
}

class GeometryCellRect : public testing::TestWithParam<CellRectCase> {};

TEST_P(GeometryCellRect, ScreenRectangleOfTheBlock) {
  const CellRectCase& c = GetParam();
  MapState map{};
  map.CellWidth = c.cellW;
  map.CellHeight = c.cellH;
  map.ViewX = c.viewX;
  map.ViewY = c.viewY;
  // None of the cases expects -7, so a field that MAPGetCellRect leaves unwritten fails its
  // comparison.
  VKN_RECT r{-7, -7, -7, -7};
  MAPGetCellRect(&map, &r, c.x, c.y, c.w, c.h);
  EXPECT_EQ(r.left, c.want.left);
  EXPECT_EQ(r.top, c.want.top);
  EXPECT_EQ(r.right, c.want.right);
  EXPECT_EQ(r.bottom, c.want.bottom);
}

// An edge is cell times cell size minus the view origin: left 2 * 32 - 10 = 54, top 3 * 24 - 20 =
// 52, and one cell further gives 86 and 76. The result is not clipped to the view, so a block left
// of it gets negative edges (2 * 16 - 100 = -68). An empty block gives right equal to left and
// bottom equal to top.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryCellRect,
    testing::Values(CellRectCase{"OneCellWithOrigin", 32, 24, 10, 20, 2, 3, 1, 1, {54, 52, 86, 76}},
                    CellRectCase{"Block", 32, 24, 0, 0, 1, 2, 3, 2, {32, 48, 128, 96}},
                    CellRectCase{"LeftOfTheView", 16, 16, 100, 0, 2, 0, 1, 1, {-68, 0, -52, 16}},
                    CellRectCase{"EmptyBlock", 32, 32, 0, 0, 4, 4, 0, 0, {128, 128, 128, 128}}),
    [](const testing::TestParamInfo<CellRectCase>& i) { return std::string(i.param.name); });

// Fixture map 8 x 6: a wall at (3, 2); a ground unit at (5, 1); a sub-surface unit at (1, 4); an
// air unit at (6, 4); a wall on the last column at (7, 0).
int g_ground, g_sub, g_air;

// Builds a fresh map for each case. The units are just addresses of distinct ints, since the grid
// only needs a non-null pointer to count a cell as taken.
TestMap LocationMap() {
  TestMap m(8, 6);
  m.Wall(3, 2);
  m.Wall(7, 0);
  m.Occupy(1, 5, 1, &g_ground);
  m.Occupy(0, 1, 4, &g_sub);
  m.Occupy(2, 6, 4, &g_air);
  return m;
}

// The block's top left cell, its size in cells and the unit kind: 1 sub-surface, 2 ground, 4 air.
// The expected answer is 1 where the block may stand and 0 where it is refused.
struct LocationCase {
  const char* name;
  int32_t x, y, w, h, kind;
  int32_t want;
};
void PrintTo(const LocationCase& c, std::ostream* os) {
  *os << c.name;
}

class GeometryTestLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(GeometryTestLocation, Answers) {
  const LocationCase& c = GetParam();
  TestMap m = LocationMap();
  EXPECT_EQ(MAPTestLocation(m.state(), c.x, c.y, c.w, c.h, c.kind), c.want);
}

// A kind other than 1, 2 or 4 is refused even on a free cell; combined bits such as 3 or 7 do not
// mean several layers. Walls stop ground units only, and a unit stops only its own layer. The
// bounds test is x + w <= width, so 8 + 0 passes on eight columns and 9 + 0 fails. It must not
// overflow: 1 + INT32_MAX in 32 bits would turn negative and seem to fit. The 6 x 4 block ends at
// column 5 and row 3, just short of the air unit at (6, 4).
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryTestLocation,
    testing::Values(
        LocationCase{"GroundOnWall", 3, 2, 1, 1, 2, 0}, LocationCase{"AirOnWall", 3, 2, 1, 1, 4, 1},
        LocationCase{"SubSurfaceOnWall", 3, 2, 1, 1, 1, 1},
        LocationCase{"GroundBlockOverlappingWall", 2, 1, 2, 2, 2, 0},
        LocationCase{"GroundFree", 0, 0, 2, 2, 2, 1}, LocationCase{"KindThree", 0, 0, 1, 1, 3, 0},
        LocationCase{"KindZero", 0, 0, 1, 1, 0, 0}, LocationCase{"KindEight", 0, 0, 1, 1, 8, 0},
        LocationCase{"KindSeven", 0, 0, 1, 1, 7, 0},
        LocationCase{"WidthTwoAtLastColumn", 7, 3, 2, 1, 4, 0},
        LocationCase{"WidthOneAtLastColumn", 7, 3, 1, 1, 4, 1},
        LocationCase{"LastColumnWallIsTested", 7, 0, 1, 1, 2, 0},
        LocationCase{"HeightTwoAtLastRow", 0, 5, 1, 2, 4, 0},
        LocationCase{"HeightOneAtLastRow", 0, 5, 1, 1, 4, 1},
        LocationCase{"NegativeX", -1, 0, 1, 1, 4, 0}, LocationCase{"NegativeY", 0, -1, 1, 1, 4, 0},
        LocationCase{"GroundOnGroundUnit", 5, 1, 1, 1, 2, 0},
        LocationCase{"AirOverGroundUnit", 5, 1, 1, 1, 4, 1},
        LocationCase{"SubSurfaceUnderGroundUnit", 5, 1, 1, 1, 1, 1},
        LocationCase{"SubSurfaceOnSubSurfaceUnit", 1, 4, 1, 1, 1, 0},
        LocationCase{"GroundOverSubSurfaceUnit", 1, 4, 1, 1, 2, 1},
        LocationCase{"AirOnAirUnit", 6, 4, 1, 1, 4, 0},
        LocationCase{"BlockReachingAnAirUnit", 4, 3, 3, 2, 4, 0},
        LocationCase{"ZeroWidthOnWallPasses", 3, 2, 0, 1, 2, 1},
        LocationCase{"ZeroWidthAtTheRightEdgePasses", 8, 0, 0, 1, 2, 1},
        LocationCase{"ZeroWidthBeyondTheEdgeFails", 9, 0, 0, 1, 2, 0},
        LocationCase{"NegativeHeightPasses", 3, 2, 1, -1, 2, 1},
        LocationCase{"HugeWidthDoesNotWrap", 1, 0, INT32_MAX, 1, 4, 0},
        LocationCase{"HugeHeightDoesNotWrap", 0, 1, 1, INT32_MAX, 4, 0},
        LocationCase{"WholeMapForAir", 0, 0, 8, 6, 4, 0},
        LocationCase{"WholeMapWithoutAirUnit", 0, 0, 6, 4, 4, 1}),
    [](const testing::TestParamInfo<LocationCase>& i) { return std::string(i.param.name); });

// The map has a size but neither tiles nor occupancy. An air unit at (0, 0) would pass the bounds
// test, so the 0 must come from the absent arrays. A null map gets the same answer instead of
// being read.
TEST(GeometryTestLocationNoMap, ClosedMapRefusesEveryBlock) {
  MapState map{};
  map.MapWidth = 4;
  map.MapHeight = 4;
  EXPECT_EQ(MAPTestLocation(&map, 0, 0, 1, 1, 4), 0);
  EXPECT_EQ(MAPTestLocation(nullptr, 0, 0, 1, 1, 4), 0);
}

// One axis of the view, used for both directions. The first cell is inclusive, the past-last cell
// exclusive, and the view end is a map pixel.
struct VisRectCase {
  const char* name;
  int32_t mapCells, cellSize, viewStart, viewSize;
  int32_t wantFirst, wantPastLast, wantViewEnd;
};
void PrintTo(const VisRectCase& c, std::ostream* os) {
  *os << c.name;
}

class GeometryVisRect : public testing::TestWithParam<VisRectCase> {};

TEST_P(GeometryVisRect, HorizontalAxis) {
  const VisRectCase& c = GetParam();
  MapState map{};
  map.MapWidth = c.mapCells;
  map.CellWidth = c.cellSize;
  map.ViewX = c.viewStart;
  // Marker values for the other axis: with only the horizontal flag set, these three must come
  // back unchanged, and the height 999 passed below must have no effect.
  map.VisTop = 11;
  map.VisBottom = 12;
  map.ViewBottom = 13;
  MAPUpdVisRect(&map, nullptr, c.viewSize, 999, 1, 0);
  EXPECT_EQ(map.VisLeft, c.wantFirst);
  EXPECT_EQ(map.VisRight, c.wantPastLast);
  EXPECT_EQ(map.ViewRight, c.wantViewEnd);
  EXPECT_EQ(map.VisTop, 11);
  EXPECT_EQ(map.VisBottom, 12);
  EXPECT_EQ(map.ViewBottom, 13);
}

TEST_P(GeometryVisRect, VerticalAxis) {
  const VisRectCase& c = GetParam();
  MapState map{};
  map.MapHeight = c.mapCells;
  map.CellHeight = c.cellSize;
  map.ViewY = c.viewStart;
  map.VisLeft = 11;
  map.VisRight = 12;
  map.ViewRight = 13;
  // The same cases with the axes swapped; now 999 is the ignored width, and the null device
  // context means there is no frame to draw.
  MAPUpdVisRect(&map, nullptr, 999, c.viewSize, 0, 1);
  EXPECT_EQ(map.VisTop, c.wantFirst);
  EXPECT_EQ(map.VisBottom, c.wantPastLast);
  EXPECT_EQ(map.ViewBottom, c.wantViewEnd);
  EXPECT_EQ(map.VisLeft, 11);
  EXPECT_EQ(map.VisRight, 12);
  EXPECT_EQ(map.ViewRight, 13);
}

// The first cell is start / size - 1, not below 0; the past-last cell is end / size + 1, not above
// the map. Start 100 with size 320 gives 100 / 32 - 1 = 2 and 420 / 32 + 1 = 14, or 10 on a
// ten-cell map. The origin -50 gives -1 - 1 = -2, raised to 0. A cell size of 0 must not be
// divided by: both cells become 0, while the view end is still set. The last case fixes 32-bit
// wrapping of the view end, and its first cell is not cut to the map width.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryVisRect,
    testing::Values(VisRectCase{"MarginOfOneCell", 100, 32, 100, 320, 2, 14, 420},
                    VisRectCase{"ClippedToTheMap", 10, 32, 100, 320, 2, 10, 420},
                    VisRectCase{"AtTheOrigin", 100, 32, 0, 320, 0, 11, 320},
                    VisRectCase{"InsideTheFirstCell", 100, 32, 31, 320, 0, 11, 351},
                    VisRectCase{"SecondCell", 100, 32, 64, 64, 1, 5, 128},
                    VisRectCase{"NegativeOriginTruncatesTowardsZero", 100, 32, -50, 100, 0, 2, 50},
                    VisRectCase{"ZeroCellSizeShowsNothing", 100, 0, 100, 320, 0, 0, 420},
                    VisRectCase{"ViewEndWraps", 100, 1, INT32_MAX, 1, INT32_MAX - 1, INT32_MIN + 1,
                                INT32_MIN}),
    [](const testing::TestParamInfo<VisRectCase>& i) { return std::string(i.param.name); });

// With view origin 160 and cell size 16 an update would set the first cell to 9, so the small
// preset values reveal a write on either axis. Comparing the whole state also catches changes to
// unrelated fields.
TEST(GeometryVisRect, NoAxisFlagChangesNothing) {
  MapState map{};
  map.MapWidth = map.MapHeight = 50;
  map.CellWidth = map.CellHeight = 16;
  map.ViewX = map.ViewY = 160;
  map.VisLeft = 1;
  map.VisTop = 2;
  map.VisRight = 3;
  map.VisBottom = 4;
  map.ViewRight = 5;
  map.ViewBottom = 6;
  const MapState before = map;
  MAPUpdVisRect(&map, nullptr, 320, 240, 0, 0);
  EXPECT_EQ(0, std::memcmp(&map, &before, sizeof map));
}

// A 64 x 40 colour memory DC for the mini-map, cleared to black.
class MiniDC {
 public:
  MiniDC() {
    dc_ = gdi::CreateCompatibleDC(nullptr);
    bitmap_ = gdi::CreateBitmap(64, 40, 32);
    old_ = gdi::SelectObject(dc_, bitmap_);
  }
  ~MiniDC() {
    // The bitmap must be deselected before it is deleted, because GDI does not allow deleting one
    // that is still selected into a device context.
    gdi::SelectObject(dc_, old_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  gdi::HDC dc() const { return dc_; }
  // Rows of the picture, '#' for an inverted (white) pixel.
  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < 40; ++y) {
      std::string row;
      for (int x = 0; x < 64; ++x) row += gdi::GetPixel(dc_, x, y) == 0 ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }

 private:
  gdi::HDC dc_;
  gdi::HBITMAP bitmap_;
  gdi::HGDIOBJ old_;
};

// The old view frame is removed and the new one drawn, shifted right by MiniOffsetX.
TEST(GeometryVisRectFrame, MovesTheViewFrameOnTheMiniMap) {
  MapState map{};
  map.MapWidth = map.MapHeight = 20;
  map.CellWidth = map.CellHeight = 10;
  map.MiniCellSize = 2;
  map.MiniOffsetX = 5;
  // The old cell rectangle must match the frame drawn below: six cells of two pixels are 12. The
  // update works out which frame to remove from these values before replacing them.
  map.VisLeft = 0;
  map.VisTop = 0;
  map.VisRight = 6;
  map.VisBottom = 6;
  MiniDC mini;
  VKN_RECT old{0, 0, 12, 12};
  // Drawing inverts pixels, so drawing the same frame a second time removes it. The origin -5
  // shifts the frame right by five pixels.
  MAPDrawSelRect(&old, mini.dc(), -5, 0);

  map.ViewX = 50;
  map.ViewY = 30;
  MAPUpdVisRect(&map, mini.dc(), 60, 40, 1, 1);
  ASSERT_EQ(map.VisLeft, 4);
  ASSERT_EQ(map.VisRight, 12);
  ASSERT_EQ(map.VisTop, 2);
  ASSERT_EQ(map.VisBottom, 8);

  MiniDC want;
  // The new cells (4, 2, 12, 8) times the mini cell size 2. They come from 50 / 10 - 1, 30 / 10 -
  // 1, 110 / 10 + 1 and 70 / 10 + 1.
  VKN_RECT now{8, 4, 24, 16};
  MAPDrawSelRect(&now, want.dc(), -5, 0);
  EXPECT_EQ(mini.Picture(), want.Picture());
  // Guards the comparison above: two blank pictures would also be equal.
  EXPECT_NE(want.Picture(), MiniDC().Picture());
}

// A unit's cell rectangle with exclusive right and bottom, its enabled flag and the flag that lets
// disabled units show; -1 stands for true in both.
struct VisUnitCase {
  const char* name;
  int32_t x, y, right, bottom, enabled, showDisabled;
  int32_t want;
};
void PrintTo(const VisUnitCase& c, std::ostream* os) {
  *os << c.name;
}

class GeometryVisUnits : public testing::TestWithParam<VisUnitCase> {};

// Visible cell rectangle (2, 2, 10, 8).
TEST_P(GeometryVisUnits, Visibility) {
  const VisUnitCase& c = GetParam();
  MapState map{};
  map.VisLeft = 2;
  map.VisTop = 2;
  map.VisRight = 10;
  map.VisBottom = 8;
  UnitState u{};
  u.X = c.x;
  u.Y = c.y;
  u.Right = c.right;
  u.Bottom = c.bottom;
  u.Enabled = c.enabled;
  // Starts from a value that differs from the expected one, so a unit that MAPGetVisUnits never
  // writes fails the test.
  u.Visible = c.want == 0 ? -1 : 0;
  UnitState* list[] = {&u};
  map.UnitList = list;
  map.UnitCount = 1;
  MAPGetVisUnits(&map, c.showDisabled);
  EXPECT_EQ(u.Visible, c.want);
}

// Overlap needs at least one shared cell: a unit ending at column 2 only touches the visible
// rectangle that starts there and stays hidden, while (9, 7) is its last visible cell. A unit with
// X equal to Right is hidden even inside the rectangle, where plain edge comparisons (3 < 10 and 3
// > 2) would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryVisUnits,
    testing::Values(VisUnitCase{"EnabledInside", 3, 3, 4, 4, -1, 0, 1},
                    VisUnitCase{"DisabledHidden", 3, 3, 4, 4, 0, 0, 0},
                    VisUnitCase{"DisabledShown", 3, 3, 4, 4, 0, -1, 1},
                    VisUnitCase{"OverlapsTheLeftEdge", 0, 3, 3, 4, -1, 0, 1},
                    VisUnitCase{"TouchesTheLeftEdge", 0, 3, 2, 4, -1, 0, 0},
                    VisUnitCase{"AtTheRightEdgeOutside", 10, 3, 11, 4, -1, 0, 0},
                    VisUnitCase{"LastVisibleColumn", 9, 7, 10, 8, -1, 0, 1},
                    VisUnitCase{"BelowTheRect", 3, 8, 4, 9, -1, 0, 0},
                    VisUnitCase{"CoversTheWholeRect", 0, 0, 20, 20, -1, 0, 1},
                    VisUnitCase{"EmptyRectangle", 3, 3, 3, 4, -1, 0, 0}),
    [](const testing::TestParamInfo<VisUnitCase>& i) { return std::string(i.param.name); });

TEST(GeometryVisUnitsList, EveryUnitIsUpdatedAndGapsAreSkipped) {
  MapState map{};
  map.VisRight = 5;
  map.VisBottom = 5;
  UnitState in{}, out{};
  in.Right = in.Bottom = 1;
  in.Enabled = 1;
  out.X = out.Y = 6;
  out.Right = out.Bottom = 7;
  out.Enabled = 1;
  out.Visible = 1;
  // The null entry sits between the two units, so the loop has to pass over it rather than stop.
  // The second unit lies outside cells 0 to 4 and starts visible, so its flag must be cleared.
  UnitState* list[] = {&in, nullptr, &out};
  map.UnitList = list;
  map.UnitCount = 3;
  MAPGetVisUnits(&map, 0);
  EXPECT_EQ(in.Visible, 1);
  EXPECT_EQ(out.Visible, 0);

  // UnitCount is still 3 here; the missing list alone must end the call with 0.
  map.UnitList = nullptr;
  EXPECT_EQ(MAPGetVisUnits(&map, 0), 0);
  EXPECT_EQ(MAPGetVisUnits(nullptr, 0), 0);
}

}  // namespace
