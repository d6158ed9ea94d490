// The mini-map: whole pixels per cell, the map centred across, and a press that centres the view.
#include <QMouseEvent>
#include <ostream>
#include <string>

#include "tests/ui/map_control_fixture.h"
#include "ui/map_control/mini_map_view.h"

namespace vkn::test {
namespace {

// Checks how the mini-map picks its scale and how a press or drag on it moves the main view. The
// scale tests give the MiniMap() widget a fixed size and read cell size and offset back from
// map().State(). The press test goes the other way: it sends mouse events to the widget and
// compares the view origin with arithmetic done from the visible cells and the view's size. Each
// test calls Settle() after resizing, because the engine's picture must have taken the new size
// first.
struct MiniScaleCase {
  int mapWidth, mapHeight, miniWidth, miniHeight;
  int cellSize, offsetX;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
// MiniScaleCase; without it a failure prints raw bytes.
void PrintTo(const MiniScaleCase& c, std::ostream* os) {
  *os << c.mapWidth << "x" << c.mapHeight << " cells in " << c.miniWidth << "x" << c.miniHeight;
}

// The widget fixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MiniMapScaleTest : public MapControlWidgetTest,
                         public ::testing::WithParamInterface<MiniScaleCase> {};

TEST_P(MiniMapScaleTest, TakesTheSmallerWholeScaleAndCentresAcross) {
  const MiniScaleCase c = GetParam();
  MapControlWidget& widget = Open();
  ASSERT_TRUE(map().SetupMap(c.mapWidth, c.mapHeight, 16, 16, 0));
  widget.MiniMap()->setFixedSize(c.miniWidth, c.miniHeight);
  Settle();
  ASSERT_EQ(map().Picture().Mini().Width(), c.miniWidth);
  ASSERT_EQ(map().Picture().Mini().Height(), c.miniHeight);
  EXPECT_EQ(map().State().MiniCellSize, c.cellSize);
  EXPECT_EQ(map().State().MiniOffsetX, c.offsetX);
}

// Second case: 230 / 40 and 100 / 20 both give 5, and (230 - 40 * 5) / 2 = 15. Third: 100 / 40 = 2
// is the smaller scale, leaving (100 - 80) / 2 = 10. A map wider than the mini-map gets a negative
// offset: (50 - 200) / 2 = -75.
INSTANTIATE_TEST_SUITE_P(Sizes, MiniMapScaleTest,
                         ::testing::Values(MiniScaleCase{40, 20, 200, 100, 5, 0},
                                           MiniScaleCase{40, 20, 230, 100, 5, 15},
                                           MiniScaleCase{40, 20, 100, 100, 2, 10},
                                           // Smaller than one pixel per cell: still 1.
                                           MiniScaleCase{200, 200, 50, 50, 1, -75}),
                         [](const auto& info) {
                           const MiniScaleCase& c = info.param;
                           // Test names must be unique and made of letters, digits and
                           // underscores; the first case becomes Map40x20In200x100.
                           return "Map" + std::to_string(c.mapWidth) + "x" +
                                  std::to_string(c.mapHeight) + "In" + std::to_string(c.miniWidth) +
                                  "x" + std::to_string(c.miniHeight);
                         });

TEST_F(MapControlWidgetTest, PressOnTheMiniMapCentresTheViewOnThatCell) {
  MapControlWidget& widget = Open(900, 640);
  ASSERT_TRUE(map().SetupMap(40, 20, 32, 32, 0));
  widget.MiniMap()->setFixedSize(230, 100);  // 5 pixels per cell, 15 to the right
  Settle();
  // Held by reference, so the same name reads the new origin after each event below.
  const MapState& state = map().State();
  const int columns = state.VisRight - state.VisLeft;
  const int rows = state.VisBottom - state.VisTop;
  ASSERT_GT(columns, 2);

  // The middle of cell (30, 15) on the mini-map.
  const QPoint at(15 + 30 * 5 + 2, 15 * 5 + 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.MiniMap()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget.MiniMap(), &press);

  const int width = map().Picture().View().Width();
  const int height = map().Picture().View().Height();
  // Half the visible columns go left of cell 30, but the origin may not pass the map's right end.
  // With 20 columns and a width of 650 that is min(640, 1280 - 650) = 630.
  EXPECT_EQ(state.ViewX, std::min((30 - columns / 2) * 32, 40 * 32 - width));
  EXPECT_EQ(state.ViewY, std::min((15 - rows / 2) * 32, 20 * 32 - height));

  // Left of the drawn map counts as its first column.
  QMouseEvent drag(QEvent::MouseMove, QPoint(2, 2), widget.MiniMap()->mapToGlobal(QPoint(2, 2)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  // A drag reports no causing button but the left one as held. x = 2 lies 13 pixels before the
  // offset of 15, so it has to be clamped to column 0.
  QCoreApplication::sendEvent(widget.MiniMap(), &drag);
  EXPECT_EQ(state.ViewX, 0);
  EXPECT_EQ(state.ViewY, 0);
}

}  // namespace
}  // namespace vkn::test
