// The map picture on screen: the back buffer shown as it is, the view origin kept within the map
// on resize and scrolling, the scroll bars and keys going through the engine's window utilities,
// and what the mouse reports.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "document/configuration.h"
#include "model/units.h"
#include "tests/ui/map_control_fixture.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/pane_frame.h"
#include "ui/views/status_bar.h"

namespace vkn::test {
namespace {

// Drives an open map control with Qt key, mouse, wheel and scroll bar input and checks the engine
// state behind it. Input enters at MapView(), its viewport or its scroll bars, and results are
// read from map(): the view origin in State(), the pixels in the back buffer. The default map is a
// square of this many pixels, so the furthest origin is this value less the viewport's size, and
// many expectations are built on that. Events are delivered synchronously and can be checked at
// once, while resizing and recolouring need a Settle() first.
constexpr int kMapPixels = kDefaultMapCells * kDefaultCellPixels;  // 1024

// The buffer holds rows of exactly width pixels, so with a width of 600 the pixel (80, 112) is at
// 112 * 600 + 80 = 67280. There must be a bitmap and the point must lie inside it, since nothing
// is checked here.
std::uint32_t BufferPixel(const VKNMap& map, int x, int y) {
  const gdi::Bitmap* bitmap = map.ViewBitmap();
  return bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + x];
}

// The viewport leaves out the frame and scroll bars, so this is the size the engine's view has to
// match.
QSize ViewportSize(MapControlWidget& widget) {
  return widget.MapView()->viewport()->size();
}

// sendEvent returns after the key is handled, and it reaches the target whether or not that has
// the focus. No release follows.
void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &press);
}

void MoveMouse(QWidget* target, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
}

TEST_F(MapControlWidgetTest, ShowsTheDefaultMapInTheMapColour) {
  MapControlWidget& widget = Open();
  ASSERT_TRUE(map().HasMap());
  EXPECT_EQ(map().MapWidth(), kDefaultMapCells);
  const QSize view = ViewportSize(widget);
  // Equal sizes let the same x and y be used for the back buffer and for the grabbed viewport
  // further down.
  ASSERT_EQ(map().Picture().View().Width(), view.width());
  ASSERT_EQ(map().Picture().View().Height(), view.height());

  // The middle of cell (2, 3): no texture, no unit, the map's colour.
  const int x = 2 * kDefaultCellPixels + 16;
  const int y = 3 * kDefaultCellPixels + 16;
  EXPECT_EQ(BufferPixel(map(), x, y), gdi::ColorToPixel(kDefaultMapColor));

  // A new colour reaches the screen, opaque.
  map().SetMapColor(gdi::RGB(10, 20, 200));
  Settle();
  EXPECT_EQ(BufferPixel(map(), x, y), gdi::ColorToPixel(gdi::RGB(10, 20, 200)));
  const QImage shown = widget.MapView()->viewport()->grab().toImage();
  // QColor compares alpha too, so a pixel with the right colour that came out transparent would
  // fail here.
  EXPECT_EQ(shown.pixelColor(x, y), QColor(10, 20, 200));
}

TEST_F(MapControlWidgetTest, ResizeKeepsTheViewOriginInsideTheMap) {
  MapControlWidget& widget = Open(700, 500);
  // Far beyond the map on purpose: the origin must be cut to the last one that still fills the
  // view, for example 1024 - 500 = 524 for a view 500 wide.
  map().SetViewPos(100000, 100000);
  QSize view = ViewportSize(widget);
  EXPECT_EQ(map().State().ViewX, kMapPixels - view.width());
  EXPECT_EQ(map().State().ViewY, kMapPixels - view.height());

  // The view grows while it stands at the map's end. An origin of 524 kept for a view now 800 wide
  // would reach to 1324, so it has to move back to 224.
  widget.resize(1000, 800);
  Settle();
  view = ViewportSize(widget);
  ASSERT_LT(view.width(), kMapPixels);
  EXPECT_EQ(map().State().ViewX, kMapPixels - view.width());
  EXPECT_EQ(map().State().ViewY, kMapPixels - view.height());
  EXPECT_EQ(map().State().ViewRight, kMapPixels);

  // Larger than the map: back at the corner, nothing left to scroll.
  widget.resize(1700, 1400);
  Settle();
  EXPECT_EQ(map().State().ViewX, 0);
  EXPECT_EQ(map().State().ViewY, 0);
  EXPECT_FALSE(widget.MapView()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(widget.MapView()->verticalScrollBar()->isVisible());
}

TEST_F(MapControlWidgetTest, PageDownScrollsByTheViewHeightAndStopsAtTheMapEnd) {
  MapControlWidget& widget = Open(700, 400);
  const int height = ViewportSize(widget).height();
  const int width = ViewportSize(widget).width();
  // These bounds keep the steps below exact. A height over 100 makes eleven pages pass the 1024
  // pixels, and a view under half the map lets the first page down or right move in full.
  ASSERT_GT(height, 100);
  ASSERT_LT(2 * height, kMapPixels);
  ASSERT_LT(width, kMapPixels / 2);
  QWidget* view = widget.MapView();

  PressKey(view, Qt::Key_PageDown);
  EXPECT_EQ(map().State().ViewY, height);
  for (int i = 0; i < 10; ++i) PressKey(view, Qt::Key_PageDown);
  EXPECT_EQ(map().State().ViewY, kMapPixels - height);
  // The Qt scroll bar has to follow a move that came from the keyboard.
  EXPECT_EQ(widget.MapView()->verticalScrollBar()->value(), kMapPixels - height);

  PressKey(view, Qt::Key_Up);
  EXPECT_EQ(map().State().ViewY, kMapPixels - height - kDefaultCellPixels);
  // Shift turns the arrow key from a step of one cell into a step of a whole view: with a width of
  // 400 the origin goes to 400, and Key_Left then brings it to 368.
  PressKey(view, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(map().State().ViewX, width);
  PressKey(view, Qt::Key_Left);
  EXPECT_EQ(map().State().ViewX, width - kDefaultCellPixels);
  for (int i = 0; i < 10; ++i) PressKey(view, Qt::Key_PageUp);
  EXPECT_EQ(map().State().ViewY, 0);
}

// The scroll bar's gestures go through UIScrollProc with the cell size as line and the view as
// page.
TEST_F(MapControlWidgetTest, ScrollBarStepsGoThroughTheWindowUtilities) {
  MapControlWidget& widget = Open(800, 400);
  QScrollBar* bar = widget.MapView()->verticalScrollBar();
  const int height = ViewportSize(widget).height();
  ASSERT_LT(2 * height, kMapPixels);
  EXPECT_EQ(bar->pageStep(), height);

  // triggerAction raises the same action as a click in the bar, so the handler is exercised
  // without computing mouse positions on the thumb or arrows.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(map().State().ViewY, height);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(map().State().ViewY, height + kDefaultCellPixels);
  // The engine keeps its own scroll position beside the bar's value, and the two must agree.
  EXPECT_EQ(map().Picture().GetScrollInfo(plat::ScrollBar::Vertical).pos,
            height + kDefaultCellPixels);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(map().State().ViewY, kMapPixels - height);
  EXPECT_EQ(bar->value(), kMapPixels - height);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(map().State().ViewY, kMapPixels - height - kDefaultCellPixels);
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(map().State().ViewY, 0);

  // Dragging the thumb past the map's end leaves the view at the end.
  bar->setSliderPosition(bar->maximum());
  EXPECT_EQ(map().State().ViewY, kMapPixels - height);
  EXPECT_EQ(bar->value(), kMapPixels - height);
}

TEST_F(MapControlWidgetTest, AWheelNotchScrollsTheSystemsLinesOfCells) {
  MapControlWidget& widget = Open(700, 400);
  QWidget* viewport = widget.MapView()->viewport();
  // Taken from the system, so the expectations hold for other settings than the usual 3 lines,
  // which give 3 * 32 = 96 pixels a notch.
  const int lines = QApplication::wheelScrollLines();
  auto turn = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
    // Qt counts 120 units to a notch, and negative means towards the user, that is down. The pixel
    // delta is left empty, so only the angle can drive the scrolling.
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), delta,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
  };
  turn(QPoint(0, -120), Qt::NoModifier);
  EXPECT_EQ(map().State().ViewY, lines * kDefaultCellPixels);
  turn(QPoint(0, -60), Qt::NoModifier);  // half a notch waits for the other half
  EXPECT_EQ(map().State().ViewY, lines * kDefaultCellPixels);
  turn(QPoint(0, -60), Qt::NoModifier);
  EXPECT_EQ(map().State().ViewY, 2 * lines * kDefaultCellPixels);
  // With Shift the same vertical turn moves the view sideways.
  turn(QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_EQ(map().State().ViewX, lines * kDefaultCellPixels);
  // Ten notches back are more than was scrolled, so the origin has to stop at 0 and not go
  // negative.
  turn(QPoint(0, 1200), Qt::NoModifier);
  EXPECT_EQ(map().State().ViewY, 0);
}

TEST_F(MapControlWidgetTest, MouseMoveShowsTheCellAndItsUnits) {
  MapControlWidget& widget = Open();
  // The tank starts at cell (3, 2) and is two cells wide, so it also covers (4, 2). The tool tip
  // lists units by the fifth argument (1, 2, 4), not in the order they were added.
  map().Units().Add(4, 2, 1, 1, 4, "Jet");
  map().Units().Add(4, 2, 1, 1, 1, "Sub");
  map().Units().Add(3, 2, 2, 1, 2, "Tank");
  map().SetViewPos(64, 32);
  QWidget* viewport = widget.MapView()->viewport();

  // The view origin is added to the mouse position before dividing by the cell size: (70 + 64) /
  // 32 = 4 and (40 + 32) / 32 = 2.
  MoveMouse(viewport, QPoint(70, 40));  // map pixel (134, 72)
  EXPECT_EQ(widget.StatusBar()->PanelText(kPanelPos), "4, 2");
  EXPECT_EQ(viewport->toolTip(), "Sub, Tank, Jet");

  MoveMouse(viewport, QPoint(40, 40));  // cell (3, 2): the ground unit only
  EXPECT_EQ(widget.StatusBar()->PanelText(kPanelPos), "3, 2");
  EXPECT_EQ(viewport->toolTip(), "Tank");

  // (69, 37) is cell (2, 1), where no unit stands, so the tool tip of the previous cell must be
  // cleared.
  MoveMouse(viewport, QPoint(5, 5));
  EXPECT_EQ(widget.StatusBar()->PanelText(kPanelPos), "2, 1");
  EXPECT_TRUE(viewport->toolTip().isEmpty());
}

// A new map is built behind a frozen picture; the keys stay with the map and the output list,
// without the focus, selects each new line.
TEST_F(MapControlWidgetTest, TheMapKeepsTheFocusWhileANewMapIsBuilt) {
  MapControlWidget& widget = Open(900, 640, StandardConfigurationText(), kFlagChangeableConfig);
  ASSERT_TRUE(widget.OutputPane()->isVisible());
  widget.activateWindow();
  Settle();
  // The map must have the focus beforehand, or finding it there after SetupMap would prove
  // nothing.
  ASSERT_EQ(QApplication::focusWidget(), widget.MapView());
  ASSERT_TRUE(map().SetupMap(20, 20, 32, 32, 0));
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), widget.MapView());
  // Updates left off after the build would keep the viewport from painting again.
  EXPECT_TRUE(widget.MapView()->viewport()->updatesEnabled());
  map().WriteLn("first");
  map().WriteLn("second");
  // Only the newest line stays selected: selecting "second" takes the selection away from "first".
  EXPECT_EQ(map().Log().SelectedIndexes(), std::vector<int>{1});
}

TEST_F(MapControlWidgetTest, InADesignerOnlyThePlainBackgroundAndTheNameShow) {
  // Has to be set before Open(), since the control decides on opening whether to create a map.
  container_.userMode = false;
  MapControlWidget& widget = Open();
  EXPECT_FALSE(map().HasMap());
  EXPECT_FALSE(widget.MiniMapPane()->isVisible());
  EXPECT_FALSE(widget.OutputPane()->isVisible());
  EXPECT_EQ(widget.StatusBar()->PanelText(kPanelMain), "VKNMap1 - VKNMap");
  // Even without a map there is a back buffer, filled with the system's shadow colour. BufferPixel
  // needs it to exist.
  ASSERT_NE(map().ViewBitmap(), nullptr);
  EXPECT_EQ(BufferPixel(map(), 10, 10), gdi::ColorToPixel(gdi::GetSysColor(gdi::COLOR_3DSHADOW)));
  PressKey(widget.MapView(), Qt::Key_PageDown);  // nothing to scroll, nothing breaks
  EXPECT_EQ(map().State().ViewY, 0);
}

TEST_F(MapControlWidgetTest, HidingTheControlClosesItsMapForGood) {
  MapControlWidget& widget = Open();
  widget.hide();
  EXPECT_TRUE(map().IsClosing());
  EXPECT_FALSE(map().HasMap());
  // Showing the widget again must not revive the map: closing is final for this control.
  widget.show();
  Settle();
  EXPECT_FALSE(map().HasMap());
}

}  // namespace
}  // namespace vkn::test
