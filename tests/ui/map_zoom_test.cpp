// The zoom ladder of the map picture and its arithmetic between viewport and buffer pixels.
#include "ui/map_control/map_zoom.h"

#include <gtest/gtest.h>

#include <QRect>

#include "ui/map_control/buffer_image.h"

namespace vkn::test {
namespace {

MapZoom At(int level) {
  MapZoom zoom;
  zoom.SetLevel(level);
  return zoom;
}

TEST(MapZoom, TheLadderRunsFromAnEighthToEightTimesAndStopsAtItsEnds) {
  MapZoom zoom;
  EXPECT_TRUE(zoom.Actual());
  EXPECT_EQ(zoom.PercentText(), "100 %");
  EXPECT_FALSE(zoom.SetLevel(MapZoom::kActualLevel));
  int steps = 0;
  while (zoom.ZoomOut()) ++steps;
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(zoom.PercentText(), "12.5 %");
  EXPECT_EQ(zoom.PercentText(","), "12,5 %");
  EXPECT_FALSE(zoom.ZoomOut());
  EXPECT_TRUE(zoom.SetLevel(1000));
  EXPECT_EQ(zoom.PercentText(), "800 %");
  EXPECT_FALSE(zoom.ZoomIn());
  EXPECT_EQ(At(5).PercentText(), "66.7 %");
  EXPECT_EQ(At(7).PercentText(), "150 %");
}

struct ScaleCase {
  int level;
  int viewport;  // pixels
  int buffer;    // pixels needed to fill them
  int shownAt7;  // the buffer pixel under viewport pixel 7
};

class MapZoomScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(MapZoomScale, MapsViewportPixelsToTheBufferPixelsTheyShow) {
  const ScaleCase c = GetParam();
  const MapZoom zoom = At(c.level);
  EXPECT_EQ(zoom.BufferExtent(c.viewport), c.buffer);
  EXPECT_EQ(zoom.ToBuffer(7), c.shownAt7);
  // ToViewport is the first viewport pixel that shows a buffer pixel of at least b, both ways
  // round from the left of the view (a mouse dragged out of the picture) to far beyond.
  for (int b = -40; b < 200; ++b) {
    const int p = zoom.ToViewport(b);
    EXPECT_GE(zoom.ToBuffer(p), b) << b;
    EXPECT_LT(zoom.ToBuffer(p - 1), b) << b;
  }
  // The buffer pixels shown are increasing without gaps above 100 % and by whole blocks below.
  const MapZoom::Scale s = zoom.Current();
  for (int p = -30; p < 200; ++p) {
    const int step = zoom.ToBuffer(p + 1) - zoom.ToBuffer(p);
    EXPECT_GE(step, s.den / s.num) << p;
    EXPECT_LE(step, (s.den + s.num - 1) / s.num) << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Ladder, MapZoomScale,
                         ::testing::Values(ScaleCase{0, 1920, 15360, 60},  // 1/8
                                           ScaleCase{2, 1000, 4000, 30},   // 1/4
                                           ScaleCase{5, 100, 150, 11},     // 2/3
                                           ScaleCase{6, 1920, 1920, 7},    // 1
                                           ScaleCase{7, 100, 67, 5},       // 3/2
                                           ScaleCase{10, 1001, 251, 1},    // 4
                                           ScaleCase{12, 1920, 240, 0}));  // 8

// Every viewport pixel that shows a pixel of a changed buffer rectangle lies in the rectangle
// repainted for it, so units moving and missiles flying are shown at every zoom.
TEST(MapZoom, TheRepaintedRectangleCoversEveryPixelShowingTheChangedOnes) {
  const gdi::RECT changes[] = {{0, 0, 1, 1}, {5, 7, 6, 9}, {31, 2, 65, 40}, {-3, -3, 2, 2}};
  for (int level = 0; level < MapZoom::kLevels; ++level) {
    const MapZoom zoom = At(level);
    for (const gdi::RECT& r : changes) {
      const QRect repaint = ViewportRect(zoom, r.left, r.top, r.right, r.bottom);
      for (int y = zoom.ToViewport(r.top) - 2; y < zoom.ToViewport(r.bottom) + 2; ++y) {
        for (int x = zoom.ToViewport(r.left) - 2; x < zoom.ToViewport(r.right) + 2; ++x) {
          const int bx = zoom.ToBuffer(x);
          const int by = zoom.ToBuffer(y);
          const bool shows = bx >= r.left && bx < r.right && by >= r.top && by < r.bottom;
          if (shows) {
            EXPECT_TRUE(repaint.contains(x, y)) << level << ": " << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vkn::test
