// Zooming the map picture through the real widgets: Ctrl+wheel and the zoom keys with their
// status text, the gestures on the map hitting the cells they show at every zoom, and the picture
// on screen following the map's pixels, at 100 % exactly as before.
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "base/strings.h"
#include "tests/ui/editor_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/views/status_bar.h"

namespace vkn::test {
namespace {

// The viewport's paint events, gathered.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

class EditorZoomTest : public EditorTest {
 protected:
  MapViewArea& view() { return *widget_->MapView(); }
  const MapZoom& zoom() { return view().Zoom(); }
  std::string ZoomText() { return widget_->StatusBar()->PanelText(kPanelZoom); }
  std::string Expected(const char* percent) { return LoadString(kIdZoomPanel) + " " + percent; }

  // The zoom keys, pressed on the map picture as a user does; they reach the accelerators.
  void ZoomKey(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(viewport(), key, Qt::ControlModifier);
    Settle();
  }
  void CtrlWheel(QPoint at, int delta) {
    QWheelEvent wheel(QPointF(at), viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &wheel);
    Settle();
  }
  void ZoomToLevel(int level) {
    while (zoom().Level() < level) ZoomKey(Qt::Key_Plus);
    while (zoom().Level() > level) ZoomKey(Qt::Key_Minus);
  }

  // The middle of a cell as the zoomed view shows it now.
  QPoint ZoomedAt(CellPoint cell) {
    const MapState& s = map().State();
    const MapZoom::Scale scale = zoom().Current();
    const int half = scale.num / scale.den / 2;
    return {zoom().ToViewport(cell.x * s.CellWidth + s.CellWidth / 2 - s.ViewX) + half,
            zoom().ToViewport(cell.y * s.CellHeight + s.CellHeight / 2 - s.ViewY) + half};
  }
  void ZoomedDrag(CellPoint from, CellPoint to, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(viewport(), Qt::LeftButton, modifiers, ZoomedAt(from));
    QTest::mouseMove(viewport(), (ZoomedAt(from) + ZoomedAt(to)) / 2);
    QTest::mouseMove(viewport(), ZoomedAt(to));
    QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, ZoomedAt(to));
  }
  void ZoomedHover(CellPoint cell) {
    const QPoint at = ZoomedAt(cell);
    QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &move);
  }

  std::uint32_t BufferPixel(int x, int y) {
    const gdi::Bitmap* bitmap = map().ViewBitmap();
    return bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + x] & 0xFFFFFF;
  }
  // Viewport pixels whose colour is not the buffer pixel they show (above 100 %, exactly).
  int PixelsUnlikeTheBuffer(const QImage& shown) {
    const gdi::Bitmap* bitmap = map().ViewBitmap();
    int unlike = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const int bx = zoom().ToBuffer(x);
        const int by = zoom().ToBuffer(y);
        if (bx >= bitmap->width || by >= bitmap->height) continue;
        unlike += (shown.pixel(x, y) & 0xFFFFFF) != BufferPixel(bx, by);
      }
    }
    return unlike;
  }
};

TEST_F(EditorZoomTest, KeysAndTheCtrlWheelStepTheZoomAndTheStatusBarShowsIt) {
  OpenEditor();
  EXPECT_EQ(ZoomText(), Expected("100 %"));
  ZoomKey(Qt::Key_Plus);
  EXPECT_EQ(ZoomText(), Expected("150 %"));
  ZoomKey(Qt::Key_Equal);  // the same key without Shift
  EXPECT_EQ(ZoomText(), Expected("200 %"));
  ZoomKey(Qt::Key_Minus);
  EXPECT_EQ(ZoomText(), Expected("150 %"));
  ZoomKey(Qt::Key_0);
  EXPECT_EQ(ZoomText(), Expected("100 %"));
  EXPECT_TRUE(zoom().Actual());
  ZoomKey(Qt::Key_Minus, 20);
  EXPECT_EQ(ZoomText(), Expected("12.5 %"));

  // The wheel zooms one step a notch; past the ladder's end nothing changes.
  const QPoint middle = viewport()->rect().center();
  CtrlWheel(middle, 120);
  EXPECT_EQ(ZoomText(), Expected("16.7 %"));
  ZoomKey(Qt::Key_0);
  CtrlWheel(middle, -120);
  EXPECT_EQ(ZoomText(), Expected("66.7 %"));
  for (int i = 0; i < 20; ++i) CtrlWheel(middle, 120);
  EXPECT_EQ(ZoomText(), Expected("800 %"));
  // Without Ctrl the wheel still scrolls.
  const int viewY = map().State().ViewY;
  QWheelEvent plain(QPointF(middle), viewport()->mapToGlobal(QPointF(middle)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport(), &plain);
  EXPECT_GT(map().State().ViewY, viewY);
  EXPECT_EQ(ZoomText(), Expected("800 %"));
}

TEST_F(EditorZoomTest, TheMenuCommandsZoomAndStandInTheViewMenu) {
  OpenEditor();
  for (int id : {cmd::kZoomIn, cmd::kZoomOut, cmd::kZoomActual}) {
    EXPECT_TRUE(window().CommandEnabled(id)) << id;
  }
  window().DoCommand(cmd::kZoomIn);
  window().DoCommand(cmd::kZoomIn);
  EXPECT_EQ(ZoomText(), Expected("200 %"));
  window().DoCommand(cmd::kZoomOut);
  EXPECT_EQ(ZoomText(), Expected("150 %"));
  window().DoCommand(cmd::kZoomActual);
  EXPECT_EQ(ZoomText(), Expected("100 %"));
}

// The map pixel under the mouse stays under it, as far as the map's edges allow.
TEST_F(EditorZoomTest, TheWheelZoomsAboutTheMouse) {
  OpenEditor();
  map().SetViewPos(300, 200);
  const QPoint mouse(120, 90);
  const MapState& s = map().State();
  const int mapX = s.ViewX + mouse.x();
  const int mapY = s.ViewY + mouse.y();
  CtrlWheel(mouse, 120);
  CtrlWheel(mouse, 120);  // 200 %
  EXPECT_EQ(s.ViewX + zoom().ToBuffer(mouse.x()), mapX);
  EXPECT_EQ(s.ViewY + zoom().ToBuffer(mouse.y()), mapY);
  EXPECT_EQ(map().Picture().View().Width(), zoom().BufferExtent(viewport()->width()));
  // Out to a quarter: the whole 1024-pixel map fits, the view goes back to the corner.
  for (int i = 0; i < 6; ++i) CtrlWheel(mouse, -120);
  EXPECT_EQ(ZoomText(), Expected("25 %"));
  EXPECT_EQ(s.ViewX, 0);
  EXPECT_EQ(s.ViewY, 0);
  EXPECT_FALSE(view().horizontalScrollBar()->isVisible());
  // The buffer holds no more than the map (and the pixel past it, rounded to whole blocks).
  EXPECT_GT(zoom().BufferExtent(viewport()->width()), 1028);
  EXPECT_EQ(map().Picture().View().Width(), 1028);
  EXPECT_EQ(map().Picture().View().Height(), 1028);
}

// Zoomed out, the buffer is no larger than the map; a larger map opened then gets a larger one.
TEST_F(EditorZoomTest, ZoomedOutTheBufferFollowsTheMapsSize) {
  OpenEditor();
  ZoomToLevel(2);
  ASSERT_EQ(map().Picture().View().Width(), 1028);
  map().SetupMap(100, 80, 32, 32, 1);
  Settle();
  const int wanted = zoom().BufferExtent(viewport()->width());
  ASSERT_LT(wanted, 3201);
  EXPECT_EQ(map().Picture().View().Width(), (wanted + 3) / 4 * 4);
  // 80 rows of 32 pixels and the pixel past them, in whole blocks of 4.
  EXPECT_EQ(map().Picture().View().Height(),
            std::min((zoom().BufferExtent(viewport()->height()) + 3) / 4 * 4, 2564));
}

// A zoom in the middle of a rubber band would leave its inverted frame on the old scale: the
// gesture keeps the zoom it began with.
TEST_F(EditorZoomTest, NoZoomWhileAGestureIsUnderWay) {
  OpenEditor();
  ZoomToLevel(8);
  QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, ZoomedAt({1, 1}));
  QTest::mouseMove(viewport(), ZoomedAt({3, 2}));
  ASSERT_TRUE(ctl().GestureActive());
  CtrlWheel(ZoomedAt({3, 2}), 120);
  ZoomKey(Qt::Key_Minus);
  EXPECT_EQ(zoom().Level(), 8);
  QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, ZoomedAt({3, 2}));
  const std::vector<std::uint32_t> shown = map().ViewBitmap()->pixels;
  map().PaintView();
  EXPECT_EQ(shown, map().ViewBitmap()->pixels);
  ZoomKey(Qt::Key_Minus);
  EXPECT_EQ(zoom().Level(), 7);
}

// Pointing, rubber bands, painting, drags and orders at a quarter, at 100 % and at 4 times, with
// the view scrolled where it can be.
class EditorZoomGestures : public EditorZoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditorZoomGestures, HitTheCellsTheViewShows) {
  OpenEditor(kEditorRunConfig, 1500, 1000);
  map().SetRunMode(1);
  ZoomToLevel(GetParam());
  map().SetViewPos(3 * 32 + 5, 2 * 32 + 7);
  const MapState& s = map().State();
  const CellPoint origin{s.ViewX / s.CellWidth, s.ViewY / s.CellHeight};
  auto cell = [&](int dx, int dy) { return CellPoint{origin.x + dx, origin.y + dy}; };
  // Every cell used lies in the view.
  ASSERT_GE(map().Picture().View().Width(), (cell(5, 0).x + 1) * s.CellWidth - s.ViewX);
  ASSERT_GE(map().Picture().View().Height(), (cell(0, 4).y + 1) * s.CellHeight - s.ViewY);

  ZoomedHover(cell(3, 2));
  EXPECT_EQ(widget_->StatusBar()->PanelText(kPanelPos),
            std::to_string(cell(3, 2).x) + ", " + std::to_string(cell(3, 2).y));

  // Painting a rectangle of ground lays exactly its cells, and the feedback is gone after.
  ClickTool("TGround");
  ZoomedDrag(cell(1, 1), cell(3, 2));
  int painted = 0;
  for (int y = 0; y < map().MapHeight(); ++y) {
    for (int x = 0; x < map().MapWidth(); ++x) {
      const bool inside =
          x >= cell(1, 1).x && x <= cell(3, 2).x && y >= cell(1, 1).y && y <= cell(3, 2).y;
      painted += map().TileAt(x, y).Texture != 0;
      EXPECT_EQ(map().TileAt(x, y).Texture != 0, inside) << x << "," << y;
    }
  }
  EXPECT_EQ(painted, 6);
  const std::vector<std::uint32_t> shown = map().ViewBitmap()->pixels;
  map().PaintView();
  EXPECT_EQ(shown, map().ViewBitmap()->pixels);

  // A rubber band with the pointer selects the units of its cells only.
  ClickTool("Pointer");
  const UnitPtr inside = AddUnit("Inside", cell(2, 3).x, cell(2, 3).y);
  const UnitPtr outside = AddUnit("Outside", cell(4, 3).x, cell(4, 3).y);
  map().Refresh(false, false);
  ZoomedDrag(cell(1, 3), cell(3, 4));
  EXPECT_EQ(Selected(), std::vector<std::string>{"Inside"});

  // Dragging the selected unit moves it by the cells the mouse went.
  ZoomedDrag(cell(2, 3), cell(3, 4));
  EXPECT_EQ(inside->X(), cell(3, 4).x);
  EXPECT_EQ(inside->Y(), cell(3, 4).y);
  EXPECT_EQ(outside->X(), cell(4, 3).x);

  // During a run a Ctrl right click sends the selection to the cell clicked.
  map().Run(false);
  ASSERT_TRUE(map().Running());
  QTest::mouseClick(viewport(), Qt::RightButton, Qt::ControlModifier, ZoomedAt(cell(5, 1)));
  EXPECT_EQ(inside->GetState().XDest, cell(5, 1).x);
  EXPECT_EQ(inside->GetState().YDest, cell(5, 1).y);
}

INSTANTIATE_TEST_SUITE_P(QuarterActualFourTimes, EditorZoomGestures, ::testing::Values(2, 6, 10));

TEST_F(EditorZoomTest, AtActualSizeTheScreenShowsTheBufferAsItIs) {
  OpenEditor();
  AddUnit("Walker", 3, 3);
  map().SetTileTexture(2, 2, 257);
  map().SetViewPos(40, 24);
  map().Refresh(false, false);
  Settle();
  const std::vector<std::uint32_t> before = map().ViewBitmap()->pixels;
  ASSERT_EQ(map().Picture().View().Width(), viewport()->width());
  ASSERT_EQ(map().Picture().View().Height(), viewport()->height());
  EXPECT_EQ(PixelsUnlikeTheBuffer(viewport()->grab().toImage()), 0);

  ZoomKey(Qt::Key_Plus, 4);
  ZoomKey(Qt::Key_0);
  map().SetViewPos(40, 24);
  Settle();
  ASSERT_EQ(map().Picture().View().Width(), viewport()->width());
  EXPECT_EQ(map().ViewBitmap()->pixels, before);
  EXPECT_EQ(PixelsUnlikeTheBuffer(viewport()->grab().toImage()), 0);
}

// A unit walking during a run at 4 times: every pixel of the buffer that changes is repainted on
// screen, and the screen shows each buffer pixel as a block of 4 x 4.
TEST_F(EditorZoomTest, ARunAtFourTimesRepaintsWhatTheUnitsChange) {
  OpenEditor();
  map().SetRunMode(1);
  const UnitPtr walker = AddUnit("Walker", 1, 1);
  map().Refresh(false, false);
  ZoomToLevel(10);
  map().SetViewPos(0, 0);
  Settle();
  ZoomedDrag({1, 1}, {1, 1});
  ASSERT_EQ(Selected(), std::vector<std::string>{"Walker"});
  map().Run(false);
  QTest::mouseClick(viewport(), Qt::RightButton, Qt::ControlModifier, ZoomedAt({4, 2}));
  Settle();

  PaintRecorder recorder(viewport());
  int changedPixels = 0;
  for (int step = 0; step < 6; ++step) {
    const std::vector<std::uint32_t> before = map().ViewBitmap()->pixels;
    recorder.painted = QRegion();
    services_.timers.AdvanceBy(150);
    Settle();
    const gdi::Bitmap* bitmap = map().ViewBitmap();
    for (int y = 0; y < bitmap->height; ++y) {
      for (int x = 0; x < bitmap->width; ++x) {
        if (bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + x] ==
            before[static_cast<std::size_t>(y) * bitmap->width + x]) {
          continue;
        }
        ++changedPixels;
        const QPoint at(zoom().ToViewport(x), zoom().ToViewport(y));
        EXPECT_TRUE(recorder.painted.contains(QRect(at, QSize(4, 4))))
            << "step " << step << ": " << x << "," << y;
      }
    }
  }
  EXPECT_GT(changedPixels, 0);
  EXPECT_NE(walker->X(), 1);
  EXPECT_EQ(PixelsUnlikeTheBuffer(viewport()->grab().toImage()), 0);
}

// Below 100 % each screen pixel is the mean of the block of buffer pixels it stands for.
TEST_F(EditorZoomTest, AtAQuarterEachScreenPixelAveragesItsBlock) {
  OpenEditor();
  map().SetTileTexture(1, 1, 257);
  map().SetTileTexture(2, 1, 258);
  map().Refresh(false, false);
  ZoomToLevel(2);
  const QImage shown = viewport()->grab().toImage();
  int checked = 0;
  for (int y = 0; y < 24; y += 3) {
    for (int x = 0; x < 24; x += 3) {
      int sum[3] = {0, 0, 0};
      for (int by = 4 * y; by < 4 * y + 4; ++by) {
        for (int bx = 4 * x; bx < 4 * x + 4; ++bx) {
          const std::uint32_t p = BufferPixel(bx, by);
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      }
      const QColor c = shown.pixelColor(x, y);
      EXPECT_LE(std::abs(c.red() - sum[0] / 16), 2) << x << "," << y;
      EXPECT_LE(std::abs(c.green() - sum[1] / 16), 2) << x << "," << y;
      EXPECT_LE(std::abs(c.blue() - sum[2] / 16), 2) << x << "," << y;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 64);
}

}  // namespace
}  // namespace vkn::test
