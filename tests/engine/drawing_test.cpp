/*
 * Checks pixel by pixel what the engine paints for a map: cells, units and their marks, gauge
 * bars, the inverted selection and the mini-map, along with how the map's brushes are made and
 * freed. A MapFixture owns the memory a MapState points into. A test sets tiles, units and options
 * through it, has a MAP function paint on a Canvas of known content and compares the pixels read
 * back. Textures and painted backgrounds carry their own coordinates as colour, so a shifted copy
 * shows up as well. The selection tests need only a Canvas and a rectangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas.h"
#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace {

using vkntest::Canvas;
using vkntest::Inverted;
using vkntest::MakePicture;
using vkntest::Where;

// These colours differ from one another, so a pixel tells what painted it. None has the blue part
// 0x5A that Where() gives to its colours.
constexpr gdi::COLORREF kMapColour = gdi::RGB(10, 120, 30);
constexpr gdi::COLORREF kGaugeBack = gdi::RGB(40, 40, 40);
constexpr gdi::COLORREF kGauge0 = gdi::RGB(0, 200, 0);
constexpr gdi::COLORREF kGauge1 = gdi::RGB(0, 0, 200);
constexpr gdi::COLORREF kTeam = gdi::RGB(230, 0, 0);
constexpr gdi::COLORREF kPaper = gdi::RGB(200, 180, 160);
constexpr gdi::COLORREF kMarker = gdi::RGB(255, 0, 255);
constexpr gdi::COLORREF kBlack = 0;
constexpr gdi::COLORREF kWhite = 0xFFFFFF;
constexpr int kCell = 8;

// A map of w x h cells of 8 x 8 pixels with its tiles, occupancy grid, units and brushes.
class MapFixture {
 public:
  // Occupancy has three layers of w x h pointers, all null at first, so no cell is occupied.
  // Passing {} as colours makes a map without gauges, not one with the default pair.
  MapFixture(int w, int h, std::vector<gdi::COLORREF> gaugeColours = {kGauge0, kGauge1})
      : tiles(static_cast<size_t>(w) * h),
        occupancy(3 * static_cast<size_t>(w) * h),
        gaugeColours_(std::move(gaugeColours)) {
    map.MapWidth = w;
    map.MapHeight = h;
    map.CellWidth = kCell;
    map.CellHeight = kCell;
    // The map state holds raw pointers into these vectors: a test may change their elements but
    // must not resize them.
    map.Tiles = tiles.data();
    map.Occupancy = occupancy.data();
    map.MiniCellSize = 1;
    map.MapColor = kMapColour;
    map.GaugeBackColor = kGaugeBack;
    map.GaugeHeight = 2;
    map.GaugeTopSpacing = 3;
    map.GaugeCount = static_cast<int>(gaugeColours_.size());
    map.GaugeColors = gaugeColours_.empty() ? nullptr : gaugeColours_.data();
    // Comes last because the brushes are made from the colours and the gauge count set above.
    // Changing those later leaves the old brushes in place until MAPCreateBrushes is called again.
    MAPCreateBrushes(&map);
  }
  // Also runs when a test has already destroyed the brushes itself, so a second call must be
  // harmless.
  ~MapFixture() { MAPDestroyBrushes(&map); }

  Tile& At(int x, int y) { return tiles[static_cast<size_t>(y) * map.MapWidth + x]; }

  // An enabled, visible unit of w x h pixels at map pixel (x, y), with one gauge per index.
  UnitState& AddUnit(int x, int y, int w, int h) {
    // Each record is allocated on its own, so its address holds while units_ grows. The map's unit
    // list and the references handed to tests depend on that.
    units_.push_back(std::make_unique<UnitRecord>());
    UnitRecord& u = *units_.back();
    u.state.PixelLeft = x;
    u.state.PixelTop = y;
    u.state.PixelWidth = w;
    u.state.PixelHeight = h;
    u.state.Enabled = -1;
    u.state.Visible = -1;
    u.state.Color = kTeam;
    // The gauge count is read at this point, so a test that changes it must do so before adding
    // the unit. The vector gets its full size before pointers to its elements are taken; growing
    // it later would invalidate them.
    u.gauges.resize(static_cast<size_t>(map.GaugeCount));
    for (GaugeState& g : u.gauges) {
      g.Max = 100;
      g.Value = 100;
      g.PrevValue = 100;
    }
    for (GaugeState& g : u.gauges) u.gaugeList.push_back(&g);
    u.state.Gauges = u.gaugeList.empty() ? nullptr : u.gaugeList.data();
    unitList_.push_back(&u.state);
    // Adding a unit may move the list's storage, so pointer and count are set anew each time.
    map.UnitList = unitList_.data();
    map.UnitCount = static_cast<int>(unitList_.size());
    return u.state;
  }
  GaugeState& Gauge(UnitState& unit, int i) { return *unit.Gauges[i]; }

  MapState map{};
  std::vector<Tile> tiles;
  std::vector<void*> occupancy;

 private:
  struct UnitRecord {
    UnitState state{};
    std::vector<GaugeState> gauges;
    std::vector<GaugeState*> gaugeList;
  };
  std::vector<gdi::COLORREF> gaugeColours_;
  std::vector<std::unique_ptr<UnitRecord>> units_;
  std::vector<UnitState*> unitList_;
};

// A texture set of 2 x 2 frames of 8 x 8 pixels whose pixels tell their place in the picture.
class TextureSet {
 public:
  // The picture is square, frames x frames. Where() tells positions apart only up to 256 pixels,
  // which allows at most 32 frames a side.
  explicit TextureSet(int frames = 2) {
    state.ImageWidth = state.ImageHeight = kCell;
    gdi::HBITMAP picture = MakePicture(frames * kCell, frames * kCell, Where);
    SPRSetImage(&state, static_cast<gdi::HGDIOBJ>(picture));
    // The bitmap is gone before anything is drawn, so drawing must rely on what SPRSetImage kept
    // of it.
    gdi::DeleteObject(picture);
  }
  ~TextureSet() { SPRDestroyCache(&state); }
  SpriteState state{};
};

// What an edge drawn by the raster itself looks like over a colour, for comparison.
std::vector<gdi::COLORREF> EdgeReference(int w, int h, gdi::COLORREF under, gdi::RECT r,
                                         unsigned edge) {
  Canvas reference(w, h, under);
  gdi::DrawEdge(reference.dc(), &r, edge, gdi::BF_RECT);
  return reference.Pixels();
}

// The rectangle counts cells, right and bottom excluded, so it covers the whole map. The tests
// pass null textures only when no cell has a texture code.
void DrawCells(MapFixture& f, Canvas& canvas, SpriteState* textures) {
  VKN_RECT all{0, 0, f.map.MapWidth, f.map.MapHeight};
  MAPDrawTextures(&f.map, &all, canvas.handle(), textures);
}

// --- Brushes -------------------------------------------------------------------------------------

TEST(MapBrushes, CreateMakesEveryBrushAndDestroyClearsThem) {
  MapFixture f(1, 1);
  EXPECT_NE(f.map.MapBrush, nullptr);
  EXPECT_NE(f.map.GaugeBackBrush, nullptr);
  EXPECT_NE(f.map.DisabledBrush, nullptr);
  ASSERT_NE(f.map.GaugeBrushes, nullptr);
  EXPECT_NE(f.map.GaugeBrushes[0], nullptr);
  EXPECT_NE(f.map.GaugeBrushes[1], nullptr);
  auto* hatch = static_cast<gdi::HBRUSH>(static_cast<gdi::HGDIOBJ>(f.map.DisabledBrush));
  EXPECT_EQ(hatch->style, gdi::BS_HATCHED);
  EXPECT_EQ(hatch->hatch, gdi::HS_BDIAGONAL);
  EXPECT_EQ(hatch->color, kBlack);
  // The fields must become null as well as the brushes freed, or the call below and the one in the
  // fixture's destructor would free them again.
  MAPDestroyBrushes(&f.map);
  EXPECT_EQ(f.map.MapBrush, nullptr);
  EXPECT_EQ(f.map.GaugeBackBrush, nullptr);
  EXPECT_EQ(f.map.DisabledBrush, nullptr);
  EXPECT_EQ(f.map.GaugeBrushes, nullptr);
  MAPDestroyBrushes(&f.map);  // nothing left to delete
}

TEST(MapBrushes, NoGaugesLeaveGaugeBrushesZero) {
  MapFixture f(1, 1, {});
  EXPECT_EQ(f.map.GaugeBrushes, nullptr);
  EXPECT_NE(f.map.MapBrush, nullptr);
}

// The leak checker of the sanitizer build catches brushes left behind here, and the address
// checker a read past the end of the smaller array.
TEST(MapBrushes, RecreatingAfterTheGaugeCountChangedFreesExactlyWhatWasMade) {
  // The constructor makes three gauge brushes. With the count lowered to 1 before the second
  // create, the old ones must be freed by the number made then, not by the current GaugeCount.
  MapFixture f(1, 1, {kGauge0, kGauge1, kWhite});
  f.map.GaugeCount = 1;
  MAPCreateBrushes(&f.map);
  ASSERT_NE(f.map.GaugeBrushes, nullptr);
  f.map.GaugeCount = 2;  // changed without new brushes: bar 1 has nothing to fill with
  // Added while the count is 2, so the unit has two full gauges. Bar 0 starts at y = 8 and bar 1
  // at 8 + 3 = 11; the second has no brush and shows its background alone.
  UnitState& unit = f.AddUnit(0, 0, 8, 8);
  Canvas canvas(8, 20, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.At(0, 8), kGauge0);
  EXPECT_EQ(canvas.At(0, 11), kGaugeBack);
}

// --- Textures and walls --------------------------------------------------------------------------

TEST(MapTextures, TextureCodesPickColumnAndRow) {
  // A texture code is 256 * (row + 1) + (column + 1), which leaves 0 for no texture. 513 = 2 * 256
  // + 1 is column 0, row 1, so its top-left pixel shows Where(0, 8).
  struct Case {
    int texture, column, row;
  };
  for (Case c : {Case{257, 0, 0}, Case{258, 1, 0}, Case{513, 0, 1}, Case{514, 1, 1}}) {
    MapFixture f(1, 1);
    TextureSet textures;
    f.At(0, 0).Texture = c.texture;
    Canvas canvas(kCell, kCell, kBlack);
    DrawCells(f, canvas, &textures.state);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        ASSERT_EQ(canvas.At(x, y), Where(c.column * kCell + x, c.row * kCell + y))
            << "texture " << c.texture << " at " << x << "," << y;
      }
    }
  }
}

TEST(MapTextures, CellsWithoutTextureTakeTheMapColour) {
  MapFixture f(2, 1);
  TextureSet textures;
  f.At(1, 0).Texture = 258;
  Canvas canvas(2 * kCell, kCell, kBlack);
  DrawCells(f, canvas, &textures.state);
  EXPECT_EQ(canvas.At(0, 0), kMapColour);
  EXPECT_EQ(canvas.At(7, 7), kMapColour);
  EXPECT_EQ(canvas.At(8, 0), Where(8, 0));
}

// Cell (2, 1) starts at map pixel (16, 8); less the view origin (12, 4) it appears at (4, 4). The
// map's right edge falls at 24 - 12 = 12. The rectangle reaches past the map on all sides, and
// those cells must be neither read nor painted.
TEST(MapTextures, ViewOriginShiftsCellsAndTheRectangleIsClamped) {
  MapFixture f(3, 3);
  TextureSet textures;
  f.At(2, 1).Texture = 513;
  f.map.ViewX = 12;
  f.map.ViewY = 4;
  Canvas canvas(3 * kCell, 3 * kCell, kBlack);
  VKN_RECT wide{-5, -5, 100, 100};
  MAPDrawTextures(&f.map, &wide, canvas.handle(), &textures.state);
  EXPECT_EQ(canvas.At(2 * kCell - 12, kCell - 4), Where(0, kCell));
  EXPECT_EQ(canvas.At(0, 0), kMapColour);
  EXPECT_EQ(canvas.At(3 * kCell - 12, 0), kBlack) << "right of the map stays untouched";
}

// Right and bottom are excluded: {1, 0, 2, 1} is cell (1, 0) alone, pixels 8 to 15.
TEST(MapTextures, OnlyTheGivenCellsArePainted) {
  MapFixture f(3, 1);
  Canvas canvas(3 * kCell, kCell, kBlack);
  VKN_RECT middle{1, 0, 2, 1};
  MAPDrawTextures(&f.map, &middle, canvas.handle(), nullptr);
  EXPECT_EQ(canvas.At(7, 0), kBlack);
  EXPECT_EQ(canvas.At(8, 0), kMapColour);
  EXPECT_EQ(canvas.At(15, 7), kMapColour);
  EXPECT_EQ(canvas.At(16, 0), kBlack);
}

TEST(MapTextures, WallEdgesShowOnUntexturedCellsAndOnTexturedOnesOnlyWithAnOption) {
  struct Case {
    bool textured, showWalls, showGrid, edge;
  };
  const Case cases[] = {{false, false, false, true},
                        {false, true, false, true},
                        {true, false, false, false},
                        {true, true, false, true},
                        {true, false, true, true}};
  for (const Case& c : cases) {
    MapFixture f(1, 1);
    TextureSet textures;
    f.At(0, 0).Wall = 1;
    f.At(0, 0).Texture = c.textured ? 257 : 0;
    f.map.ShowWalls = c.showWalls ? -1 : 0;
    f.map.ShowGrid = c.showGrid ? -1 : 0;
    Canvas canvas(kCell, kCell, kBlack);
    DrawCells(f, canvas, &textures.state);

    // Built in the order in which the layers cover one another: ground or texture, wall edge, then
    // the grid square over the edge's corner.
    Canvas expected(kCell, kCell, kMapColour);
    if (c.textured) SPRDraw(&textures.state, expected.handle(), 0, 0, 0, 0);
    gdi::RECT cell{0, 0, kCell, kCell};
    if (c.edge) gdi::DrawEdge(expected.dc(), &cell, gdi::EDGE_RAISED, gdi::BF_RECT);
    gdi::RECT corner{0, 0, 3, 3};
    if (c.showGrid) gdi::DrawEdge(expected.dc(), &corner, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
    EXPECT_EQ(canvas.Pixels(), expected.Pixels())
        << "textured " << c.textured << " walls " << c.showWalls << " grid " << c.showGrid;
    if (c.edge) {
      // Equal pictures would not reveal an edge that draws nothing on either canvas. On an
      // untextured cell this does: the centre keeps the map colour, so the edge pixel (1, 6) must
      // differ from it.
      EXPECT_NE(canvas.At(1, kCell - 2), canvas.At(kCell / 2, kCell / 2));
    }
  }
}

// The square is 3 x 3 with a one-pixel outline, shadow at the top and left, light at the right and
// bottom. Its corners (2, 0) and (0, 2), where the two meet, are not checked.
TEST(MapTextures, GridMarksTheCornerOfEveryCellWithASunkenSquare) {
  MapFixture f(2, 2);
  f.map.ShowGrid = -1;
  Canvas canvas(2 * kCell, 2 * kCell, kBlack);
  DrawCells(f, canvas, nullptr);
  const gdi::COLORREF shadow = gdi::GetSysColor(gdi::COLOR_3DSHADOW);
  const gdi::COLORREF light = gdi::GetSysColor(gdi::COLOR_3DHILIGHT);
  for (int cy = 0; cy < 2; ++cy) {
    for (int cx = 0; cx < 2; ++cx) {
      const int x = cx * kCell, y = cy * kCell;
      EXPECT_EQ(canvas.At(x, y), shadow);
      EXPECT_EQ(canvas.At(x + 1, y), shadow);
      EXPECT_EQ(canvas.At(x, y + 1), shadow);
      EXPECT_EQ(canvas.At(x + 2, y + 2), light);
      EXPECT_EQ(canvas.At(x + 2, y + 1), light);
      EXPECT_EQ(canvas.At(x + 1, y + 1), kMapColour) << "the square's middle stays";
      EXPECT_EQ(canvas.At(x + 3, y), kMapColour);
      EXPECT_EQ(canvas.At(x, y + 3), kMapColour);
    }
  }
}

TEST(MapTextures, NoTilesDrawsNothing) {
  MapFixture f(2, 2);
  f.map.Tiles = nullptr;
  Canvas canvas(16, 16, kBlack);
  VKN_RECT all{0, 0, 2, 2};
  MAPDrawTextures(&f.map, &all, canvas.handle(), nullptr);
  EXPECT_EQ(canvas.At(0, 0), kBlack);
}

// --- Units
// ----------------------------------------------------------------------------------------

TEST(MapUnits, UnselectedUnitGetsOnlyItsTeamLine) {
  MapFixture f(4, 4, {});
  UnitState& unit = f.AddUnit(12, 10, 16, 8);
  f.map.ViewX = 4;
  f.map.ViewY = 2;
  Canvas canvas(32, 32, kPaper);
  MAPDrawUnits(&f.map, canvas.handle(), 0);
  (void)unit;
  // Screen rectangle (8, 8) - (24, 16).
  for (int x = 8; x < 24; ++x) EXPECT_EQ(canvas.At(x, 15), kTeam) << x;
  EXPECT_EQ(canvas.At(7, 15), kPaper);
  EXPECT_EQ(canvas.At(24, 15), kPaper);
  EXPECT_EQ(canvas.At(8, 8), kPaper) << "no frame";
  EXPECT_EQ(canvas.At(8, 14), kPaper);
  EXPECT_EQ(canvas.At(8, 16), kPaper);
}

// The frame is one pixel wide and lies inside the unit's rectangle: for (8, 8) - (24, 16) that is
// columns 8 and 23 and rows 8 and 15.
TEST(MapUnits, SelectedUnitGetsAFrameInsteadOfTheLine) {
  MapFixture f(4, 4, {});
  UnitState& unit = f.AddUnit(8, 8, 16, 8);
  unit.Selected = -1;
  Canvas canvas(32, 32, kPaper);
  MAPDrawUnits(&f.map, canvas.handle(), 0);
  for (int x = 8; x < 24; ++x) {
    EXPECT_EQ(canvas.At(x, 8), kTeam);
    EXPECT_EQ(canvas.At(x, 15), kTeam);
  }
  for (int y = 8; y < 16; ++y) {
    EXPECT_EQ(canvas.At(8, y), kTeam);
    EXPECT_EQ(canvas.At(23, y), kTeam);
  }
  EXPECT_EQ(canvas.At(9, 9), kPaper) << "the frame is hollow";
  EXPECT_EQ(canvas.At(22, 14), kPaper);
  EXPECT_EQ(canvas.At(24, 8), kPaper);
}

// ImageColumn and ImageRow count from 0, unlike the parts of a texture code: column 2, row 1
// starts at (16, 8) of the picture. The team line is painted after the sprite and replaces its
// last row, y = 7.
TEST(MapUnits, UnitSpriteIsDrawnUnderItsMarks) {
  MapFixture f(4, 4, {});
  SpriteState sprite{};
  sprite.ImageWidth = sprite.ImageHeight = 8;
  gdi::HBITMAP picture = MakePicture(24, 16, Where);
  SPRSetImage(&sprite, static_cast<gdi::HGDIOBJ>(picture));
  gdi::DeleteObject(picture);
  UnitState& unit = f.AddUnit(8, 0, 8, 8);
  unit.Sprite = &sprite;
  unit.ImageColumn = 2;
  unit.ImageRow = 1;
  Canvas canvas(32, 32, kPaper);
  MAPDrawUnits(&f.map, canvas.handle(), 0);
  EXPECT_EQ(canvas.At(8, 0), Where(16, 8));
  EXPECT_EQ(canvas.At(15, 6), Where(23, 14));
  EXPECT_EQ(canvas.At(15, 7), kTeam);
  // The fixture does not own the unit's sprite, so the test frees its cache itself.
  SPRDestroyCache(&sprite);
}

TEST(MapUnits, DisabledUnitIsHatchedWithItsPictureShowingThrough) {
  MapFixture f(4, 4, {});
  UnitState& unit = f.AddUnit(8, 8, 16, 16);
  unit.Enabled = 0;
  // The unit has no sprite; the painted background stands for its picture. Where() never gives a
  // blue part of 0, so a black pixel can only come from the hatch.
  Canvas canvas(32, 32);
  canvas.Paint(Where);
  // In opaque mode GDI fills the gaps of a hatched brush with the background colour. Starting from
  // that mode shows that the engine hatches transparently and then puts the caller's mode back.
  gdi::SetBkMode(canvas.dc(), gdi::OPAQUE);
  gdi::HGDIOBJ brushBefore = gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Brush);
  gdi::HGDIOBJ penBefore = gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Pen);
  MAPDrawUnits(&f.map, canvas.handle(), 1);

  int black = 0, kept = 0;
  for (int y = 8; y < 23; ++y) {
    int blackInRow = 0;
    for (int x = 8; x < 23; ++x) {
      gdi::COLORREF c = canvas.At(x, y);
      if (c == kBlack) {
        ++blackInRow;
      } else {
        ASSERT_EQ(c, Where(x, y)) << "a gap of the hatch shows the unit at " << x << "," << y;
        ++kept;
      }
    }
    EXPECT_GE(blackInRow, 1) << "row " << y;
    black += blackInRow;
  }
  EXPECT_GT(kept, black) << "the hatch covers only its lines";
  for (int x = 8; x < 24; ++x) EXPECT_EQ(canvas.At(x, 23), kTeam);
  EXPECT_EQ(canvas.At(7, 8), Where(7, 8));
  EXPECT_EQ(canvas.At(24, 8), Where(24, 8));
  EXPECT_EQ(gdi::GetBkMode(canvas.dc()), gdi::OPAQUE);
  EXPECT_EQ(gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Brush), brushBefore);
  EXPECT_EQ(gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Pen), penBefore);
}

TEST(MapUnits, SelectedDisabledUnitGetsFrameAndHatch) {
  MapFixture f(4, 4, {});
  UnitState& unit = f.AddUnit(8, 8, 16, 16);
  unit.Enabled = 0;
  unit.Selected = -1;
  Canvas canvas(32, 32, kPaper);
  MAPDrawUnits(&f.map, canvas.handle(), 1);
  EXPECT_EQ(canvas.At(8, 8), kTeam);
  EXPECT_EQ(canvas.At(23, 23), kTeam);
  int black = 0;
  for (int y = 9; y < 23; ++y) {
    for (int x = 9; x < 23; ++x) black += canvas.At(x, y) == kBlack;
  }
  EXPECT_GT(black, 0);
}

// Pixel (0, 7), the start of the team line, is the witness of a drawn unit. showDisabled lets
// disabled units through, but neither invisible nor moving ones.
TEST(MapUnits, WhichUnitsAreDrawn) {
  struct Case {
    const char* what;
    bool enabled, visible, moving;
    int showDisabled;
    bool drawn;
  };
  const Case cases[] = {
      {"plain", true, true, false, 0, true},
      {"disabled, not shown", false, true, false, 0, false},
      {"disabled, shown", false, true, false, 1, true},
      {"invisible", true, false, false, 1, false},
      {"moving", true, true, true, 1, false},
  };
  for (const Case& c : cases) {
    MapFixture f(4, 4, {});
    UnitState& unit = f.AddUnit(0, 0, 8, 8);
    unit.Enabled = c.enabled ? -1 : 0;
    unit.Visible = c.visible ? -1 : 0;
    unit.IsMoving = c.moving ? -1 : 0;
    Canvas canvas(16, 16, kPaper);
    MAPDrawUnits(&f.map, canvas.handle(), c.showDisabled);
    EXPECT_EQ(canvas.At(0, 7) == kTeam, c.drawn) << c.what;
  }
}

// MAPDraw1Unit has no option to hide disabled units, so a caller that wants them hidden must leave
// them out itself.
TEST(MapUnits, DrawOneUnitDrawsADisabledUnitToo) {
  MapFixture f(4, 4, {});
  UnitState& unit = f.AddUnit(0, 0, 8, 8);
  unit.Enabled = 0;
  Canvas canvas(16, 16, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.At(0, 7), kTeam);
}

// A unit of absurd size (a file may give a width of 2147483647 cells) covers the whole view:
// its marks and bars are drawn without their edges overflowing.
TEST(MapUnits, AUnitOfTheLargestPixelSizeCoversTheView) {
  MapFixture f(4, 4);
  f.map.GaugeHeight = 4;
  f.map.GaugeTopSpacing = 6;
  // Puts the unit's left edge at 8, so its right edge, 8 + 2147483647, no longer fits a 32-bit
  // int. The same holds for bar 1, which lies 6 below a bottom edge of 2147483647.
  f.map.ViewX = -8;
  UnitState& unit = f.AddUnit(0, 0, INT32_MAX, INT32_MAX);
  Canvas canvas(16, 16, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.At(7, 7), kPaper);  // left of the unit
  EXPECT_EQ(canvas.At(8, 8), kPaper);  // inside: no picture, its line and bars lie far below
  // Now the left edge itself leaves the range, at 2147483647 + 8, while top plus height is -1. Bar
  // 1 would cover rows 5 to 8 of the view, but it lies far to the right.
  unit.PixelLeft = INT32_MAX;
  unit.PixelTop = INT32_MIN;
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.At(8, 8), kPaper);
}

// Even MAPDraw1Unit, handed a valid unit, draws nothing when the map's count is 0 or its list is
// null.
TEST(MapUnits, NoUnitListMeansNothingIsDrawn) {
  MapFixture f(4, 4);
  UnitState& unit = f.AddUnit(0, 0, 8, 8);
  Canvas canvas(16, 16, kPaper);
  const auto before = canvas.Pixels();

  f.map.UnitCount = 0;
  MAPDrawUnits(&f.map, canvas.handle(), 1);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.Pixels(), before) << "UnitCount 0";

  f.map.UnitCount = 1;
  f.map.UnitList = nullptr;
  MAPDrawUnits(&f.map, canvas.handle(), 1);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.Pixels(), before) << "UnitList 0";
}

TEST(MapUnits, DrawingLeavesTheDCsObjectsAsTheyWere) {
  MapFixture f(4, 4);
  UnitState& unit = f.AddUnit(0, 0, 8, 8);
  unit.Selected = -1;
  Canvas canvas(16, 16, kPaper);
  gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, kMarker);
  gdi::HBRUSH brush = gdi::CreateSolidBrush(kMarker);
  gdi::SelectObject(canvas.dc(), pen);
  gdi::SelectObject(canvas.dc(), brush);
  MAPDrawUnits(&f.map, canvas.handle(), 1);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Pen), pen);
  EXPECT_EQ(gdi::GetCurrentObject(canvas.dc(), gdi::ObjectKind::Brush), brush);
  // GDI objects must be out of the DC before they are deleted, so stock ones take their place
  // first.
  gdi::SelectObject(canvas.dc(), gdi::GetStockObject(gdi::BLACK_PEN));
  gdi::SelectObject(canvas.dc(), gdi::GetStockObject(gdi::WHITE_BRUSH));
  EXPECT_TRUE(gdi::DeleteObject(pen));
  EXPECT_TRUE(gdi::DeleteObject(brush));
}

// --- Gauge bars
// -------------------------------------------------------------------------------------

// Filled pixels of bar 0 of a 32-pixel unit drawn at x = 0.
int FilledPixels(int value, int max) {
  // Row 8 is the bar's first row, right below the unit. The count must equal x at each filled
  // pixel, which proves that the filled part starts at 0 and has no gap.
  MapFixture f(8, 8, {kGauge0});
  UnitState& unit = f.AddUnit(0, 0, 32, 8);
  f.Gauge(unit, 0).Max = max;
  f.Gauge(unit, 0).Value = value;
  Canvas canvas(40, 16, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  int filled = 0;
  for (int x = 0; x < 32; ++x) {
    gdi::COLORREF c = canvas.At(x, 8);
    EXPECT_TRUE(c == kGauge0 || c == kGaugeBack) << x;
    if (c == kGauge0) {
      EXPECT_EQ(filled, x) << "the filled part starts at the left";
      ++filled;
    }
  }
  EXPECT_EQ(canvas.At(32, 8), kPaper);
  return filled;
}

// The filled width is 32 * value / max with the fraction dropped: 99/100 gives 31.68, so 31, and
// 1/3 gives 10.67, so 10. A maximum of 0 must give an empty bar, not a division by zero.
TEST(GaugeBars, FilledPartEndsAtTruncatedRatio) {
  struct Case {
    int value, max, filled;
  };
  const Case cases[] = {{50, 100, 16}, {1, 100, 0}, {0, 100, 0}, {100, 100, 32},
                        {99, 100, 31}, {1, 3, 10},  {0, 0, 0},   {1, 1, 32}};
  for (Case c : cases) EXPECT_EQ(FilledPixels(c.value, c.max), c.filled) << c.value << "/" << c.max;
}

// GaugeTopSpacing runs from the top of one bar to the top of the next. Bar 0 covers rows 8 to 11
// and bar 1 starts at 8 + 6 = 14, which leaves two rows free.
TEST(GaugeBars, BarsStackBySpacingBelowTheUnit) {
  MapFixture f(8, 8);
  f.map.GaugeHeight = 4;
  f.map.GaugeTopSpacing = 6;
  UnitState& unit = f.AddUnit(0, 0, 16, 8);
  Canvas canvas(16, 24, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  for (int y = 8; y < 12; ++y) EXPECT_EQ(canvas.At(0, y), kGauge0) << y;
  EXPECT_EQ(canvas.At(0, 12), kPaper);
  EXPECT_EQ(canvas.At(0, 13), kPaper);
  for (int y = 14; y < 18; ++y) EXPECT_EQ(canvas.At(0, y), kGauge1) << y;
  EXPECT_EQ(canvas.At(0, 18), kPaper);
}

// A spacing smaller than the height is allowed: bar 0 covers rows 8 to 11 and bar 1 rows 10 to 13.
// Painting in index order gives the shared rows to bar 1.
TEST(GaugeBars, OverlappingBarsPutTheLaterOneOnTop) {
  MapFixture f(8, 8);
  f.map.GaugeHeight = 4;
  f.map.GaugeTopSpacing = 2;
  UnitState& unit = f.AddUnit(0, 0, 16, 8);
  Canvas canvas(16, 24, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  EXPECT_EQ(canvas.At(0, 9), kGauge0);
  EXPECT_EQ(canvas.At(0, 10), kGauge1);
  EXPECT_EQ(canvas.At(0, 13), kGauge1);
}

TEST(GaugeBars, NoGaugesNoBars) {
  MapFixture f(8, 8, {});
  UnitState& unit = f.AddUnit(0, 0, 16, 8);
  EXPECT_EQ(unit.Gauges, nullptr);
  Canvas canvas(16, 24, kPaper);
  MAPDraw1Unit(&f.map, canvas.handle(), &unit);
  MAPDraw1Gauge(&f.map, canvas.handle(), &unit, 0, 1);
  EXPECT_EQ(canvas.At(0, 8), kPaper);
  EXPECT_EQ(canvas.At(0, 7), kTeam);
}

// A 50-pixel bar at x = 10 pre-painted with a marker colour, redrawn incrementally.
class IncrementalBar : public ::testing::Test {
 protected:
  // The final 0 asks for an incremental redraw, in which PrevValue against Value decides between
  // erasing and filling. Pixels left alone keep the marker colour.
  void Redraw(int previous, int value) {
    GaugeState& g = f.Gauge(unit, 0);
    g.PrevValue = previous;
    g.Value = value;
    MAPDraw1Gauge(&f.map, canvas.handle(), &unit, 0, 0);
  }
  gdi::COLORREF Bar(int pixel) { return canvas.At(10 + pixel, 8); }

  // Members are initialised in this order, and unit needs f to exist first. Its left edge, 14,
  // less the ViewX of 4 set in SetUp puts the bar at x = 10.
  MapFixture f{8, 8, {kGauge0}};
  UnitState& unit = f.AddUnit(14, 0, 50, 8);
  Canvas canvas{70, 16, kPaper};

  void SetUp() override {
    f.map.ViewX = 4;
    canvas.Fill({10, 8, 60, 10}, kMarker);
  }
};

// The new end is 50 * 60 / 100 = 30. Everything from there to the bar's right end is erased, not
// just the part up to the old end at 40.
TEST_F(IncrementalBar, ShrinkErasesOnlyFromTheNewEndToTheRight) {
  Redraw(80, 60);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(Bar(x), kMarker) << x;
  for (int x = 30; x < 50; ++x) EXPECT_EQ(Bar(x), kGaugeBack) << x;
  EXPECT_EQ(Bar(50), kPaper);
}

// The new end is 50 * 80 / 100 = 40. The fill starts at the bar's left edge, not at the old end at
// 30, and the background beyond the new end is taken as already there.
TEST_F(IncrementalBar, GrowthFillsFromTheLeftToTheNewEnd) {
  Redraw(60, 80);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Bar(x), kGauge0) << x;
  for (int x = 40; x < 50; ++x) EXPECT_EQ(Bar(x), kMarker) << x;
}

TEST_F(IncrementalBar, ShrinkToZeroErasesTheWholeBar) {
  Redraw(10, 0);
  for (int x = 0; x < 50; ++x) EXPECT_EQ(Bar(x), kGaugeBack) << x;
}

// PrevValue is still 100, so an incremental redraw would count as a shrink and leave the marker in
// pixels 0 to 29. The final 1 paints both parts whatever was there before.
TEST_F(IncrementalBar, FullRedrawPaintsTheWholeBar) {
  f.Gauge(unit, 0).Value = 60;
  MAPDraw1Gauge(&f.map, canvas.handle(), &unit, 0, 1);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(Bar(x), kGauge0) << x;
  for (int x = 30; x < 50; ++x) EXPECT_EQ(Bar(x), kGaugeBack) << x;
}

// The one valid index is 0, so 1 and -1 test both sides of the range.
TEST_F(IncrementalBar, InvisibleUnitOrBadIndexDrawsNothing) {
  unit.Visible = 0;
  Redraw(80, 60);
  MAPDraw1Gauge(&f.map, canvas.handle(), &unit, 0, 1);
  unit.Visible = -1;
  MAPDraw1Gauge(&f.map, canvas.handle(), &unit, 1, 1);
  MAPDraw1Gauge(&f.map, canvas.handle(), &unit, -1, 1);
  for (int x = 0; x < 50; ++x) EXPECT_EQ(Bar(x), kMarker) << x;
}

// --- Inverted selection
// -------------------------------------------------------------------------------

TEST(Selection, CellsAreInvertedAtTheOffsetAndRestoredByASecondDraw) {
  Canvas canvas(32, 32);
  canvas.Paint(Where);
  const auto before = canvas.Pixels();
  // Less the offset (4, 2) this lands on (6, 10) - (16, 16), right and bottom excluded. Inverting
  // undoes itself, so the same rectangle and offset must be passed again to remove the mark.
  VKN_RECT r{10, 12, 20, 18};
  MAPDrawSelCells(&r, canvas.handle(), 4, 2);
  EXPECT_EQ(canvas.At(6, 10), Inverted(Where(6, 10)));
  EXPECT_EQ(canvas.At(15, 15), Inverted(Where(15, 15)));
  EXPECT_EQ(canvas.At(16, 10), Where(16, 10));
  EXPECT_EQ(canvas.At(6, 16), Where(6, 16));
  MAPDrawSelCells(&r, canvas.handle(), 4, 2);
  EXPECT_EQ(canvas.Pixels(), before);
}

// The frame is two pixels thick. Its strips must not overlap, because a corner inverted twice
// would look untouched.
TEST(Selection, FrameInvertsEachPixelOfItsStripsOnce) {
  Canvas canvas(32, 32);
  canvas.Paint(Where);
  const auto before = canvas.Pixels();
  VKN_RECT r{5, 6, 25, 20};
  MAPDrawSelRect(&r, canvas.handle(), 1, 2);  // screen (4, 4) - (24, 18)
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 4 && x < 24 && y >= 4 && y < 18;
      const bool hole = x >= 6 && x < 22 && y >= 6 && y < 16;
      const gdi::COLORREF want = inside && !hole ? Inverted(Where(x, y)) : Where(x, y);
      ASSERT_EQ(canvas.At(x, y), want) << x << "," << y;
    }
  }
  MAPDrawSelRect(&r, canvas.handle(), 1, 2);
  EXPECT_EQ(canvas.Pixels(), before);
}

// The 3 x 3 frame has no room for two strips of two pixels side by side, the second is one pixel
// wide and the last is empty. Only the return to the original picture is checked, not the look
// after one draw.
TEST(Selection, SmallFramesStillVanishWhenDrawnTwice) {
  for (VKN_RECT r : {VKN_RECT{3, 3, 6, 6}, VKN_RECT{3, 3, 4, 9}, VKN_RECT{5, 5, 5, 5}}) {
    Canvas canvas(16, 16);
    canvas.Paint(Where);
    const auto before = canvas.Pixels();
    MAPDrawSelRect(&r, canvas.handle(), 0, 0);
    MAPDrawSelRect(&r, canvas.handle(), 0, 0);
    EXPECT_EQ(canvas.Pixels(), before)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

// --- Mini-map
// --------------------------------------------------------------------------------------------

TEST(MiniMap, ShowsWallsOccupiedCellsAndTheViewFrame) {
  MapFixture f(4, 3, {});
  TextureSet textures;
  f.map.MiniCellSize = 4;
  f.map.MiniOffsetX = 3;
  f.At(1, 1).Wall = 1;
  f.At(3, 2).Texture = 257;
  int dummy = 0;
  // A layer of this 4 x 3 map has 12 cells, so the index is layer * 12 + y * 4 + x, here 26. The
  // pointer does not lead to a unit, so the mini-map may only test it for null.
  f.occupancy[2 * 12 + 0 * 4 + 2] = &dummy;  // air unit over cell (2, 0)
  f.occupancy[0 * 12 + 2 * 4 + 0] = &dummy;  // sub-surface unit over cell (0, 2)
  f.map.VisLeft = 1;
  f.map.VisTop = 1;
  f.map.VisRight = 3;
  f.map.VisBottom = 3;
  Canvas canvas(24, 16, kBlack);
  MAPDrawMiniMap(&f.map, canvas.handle());

  // Cell (x, y) lies at (3 + 4x, 4y); the view frame covers (7, 4) - (15, 12).
  auto frame = [](int x, int y) {
    const bool inside = x >= 7 && x < 15 && y >= 4 && y < 12;
    const bool hole = x >= 9 && x < 13 && y >= 6 && y < 10;
    return inside && !hole;
  };
  // The view frame is inverted over the finished cells, so a pixel under it shows the opposite of
  // its cell's colour.
  auto seen = [&](int x, int y, gdi::COLORREF c) { return frame(x, y) ? Inverted(c) : c; };
  EXPECT_EQ(canvas.At(2, 0), kBlack) << "left of the offset";
  EXPECT_EQ(canvas.At(19, 0), kBlack) << "right of the map";
  EXPECT_EQ(canvas.At(3, 12), kBlack) << "below the map";
  EXPECT_EQ(canvas.At(16, 10), kMapColour) << "textures are not shown";
  EXPECT_EQ(canvas.At(12, 1), kWhite);
  EXPECT_EQ(canvas.At(14, 3), kWhite);
  EXPECT_EQ(canvas.At(4, 9), kWhite);
  EXPECT_EQ(canvas.At(4, 1), kMapColour);

  // Cell (1, 1) covers (7, 4) - (11, 8), partly under the view frame. The reference has the
  // canvas's own size, so y * 24 + x finds the same pixel in it.
  const auto wall = EdgeReference(24, 16, kMapColour, {7, 4, 11, 8}, gdi::BDR_RAISEDINNER);
  for (int y = 4; y < 8; ++y) {
    for (int x = 7; x < 11; ++x) {
      EXPECT_EQ(canvas.At(x, y), seen(x, y, wall[static_cast<size_t>(y) * 24 + x]))
          << x << "," << y;
    }
  }
  // The loop above would also pass if the edge drew nothing on either canvas; this rules that out.
  EXPECT_NE(wall[4 * 24 + 7], kMapColour);
  EXPECT_EQ(canvas.At(8, 7), Inverted(gdi::GetSysColor(gdi::COLOR_3DSHADOW)));
  EXPECT_EQ(canvas.At(14, 11), Inverted(kMapColour));
  EXPECT_EQ(canvas.At(10, 8), kMapColour) << "inside the frame's hole";
}

// One pointer is cleared at a time while the other is set, so the mini-map has to check both.
TEST(MiniMap, NothingWithoutTilesOrOccupancy) {
  MapFixture f(2, 2);
  Canvas canvas(8, 8, kBlack);
  f.map.Occupancy = nullptr;
  MAPDrawMiniMap(&f.map, canvas.handle());
  f.map.Occupancy = f.occupancy.data();
  f.map.Tiles = nullptr;
  MAPDrawMiniMap(&f.map, canvas.handle());
  EXPECT_EQ(canvas.At(0, 0), kBlack);
}

}  // namespace
