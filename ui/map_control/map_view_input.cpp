/*
 * Translates Qt events on the map picture into the controller's buttons, shift state, virtual keys
 * and buffer pixels, and shows what comes back. Mouse positions pass through BufferPoint first,
 * and every answer of the controller ends in Apply. In the other direction the controller calls
 * this object as its MapEditorViews; those calls go on to the window's views and are dropped while
 * there is no window, except that FocusMap then focuses the picture itself.
 */
#include "ui/map_control/map_view_input.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "control/vknmap.h"
#include "ui/commands/editor_map_views.h"
#include "ui/map_control/buffer_image.h"
#include "ui/map_control/map_zoom.h"
#include "ui/menus/editor_window.h"
#include "ui/menus/virtual_keys.h"
#include "ui/platform/order_cursors.h"

namespace vkn {
namespace {

// Any other button gives 0, on which the press and release handlers drop the event.
int ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kButtonLeft;
    case Qt::RightButton:
      return kButtonRight;
    case Qt::MiddleButton:
      return kButtonMiddle;
    default:
      return 0;
  }
}

// A move carries every button held, so left and right together give kButtonLeft | kButtonRight.
int ButtonsOf(Qt::MouseButtons buttons) {
  int held = 0;
  if (buttons & Qt::LeftButton) held |= kButtonLeft;
  if (buttons & Qt::RightButton) held |= kButtonRight;
  if (buttons & Qt::MiddleButton) held |= kButtonMiddle;
  return held;
}

}  // namespace

// Members are built in declaration order, so controller_ receives this while map_ and window_ are
// not yet constructed; a callback from its constructor would read them too early.
MapViewInput::MapViewInput(VKNMap& map, QAbstractScrollArea& view, const MapZoom& zoom)
    : view_(view), zoom_(zoom), controller_(map, this), map_(map) {}

MapViewInput::~MapViewInput() = default;

void MapViewInput::SetWindow(EditorWindow* window, QWidget* control) {
  window_ = window;
  control_ = control;
  windowViews_ = window ? std::make_unique<EditorMapViews>(*window) : nullptr;
}

EditorWindow* MapViewInput::Window() const {
  return window_;
}

MapEditorViews* MapViewInput::WindowViews() const {
  // Tests window_ and not windowViews_: the QPointer turns null when the window is deleted, while
  // the views object stays behind with its reference to it.
  return window_ ? windowViews_.get() : nullptr;
}

void MapViewInput::PopupMenu(int position, const QWidget* from, QPoint at) {
  if (!window_) return;
  if (!from || !control_) return window_->PopupMenu(position);
  // Goes through global coordinates because from and the control are different widgets. A point
  // left of or above the control is moved to its edge, so -5 becomes 0.
  const QPoint client = control_->mapFromGlobal(from->mapToGlobal(at));
  window_->PopupMenu(position, std::max(0, client.x()), std::max(0, client.y()));
}

// The menu comes last: it runs its own loop, and its command may change anything.
bool MapViewInput::Apply(const ViewResponse& response) {
  QWidget* viewport = view_.viewport();
  const gdi::RECT& r = response.dirty;
  // An empty rectangle means nothing to repaint. right and bottom are exclusive: left 10 and right
  // 14 give a width of 4.
  if (r.left < r.right && r.top < r.bottom) {
    viewport->update(zoom_.Actual() ? QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)
                                    : ViewportRect(zoom_, r.left, r.top, r.right, r.bottom));
  }
  viewport->setCursor(plat::MapCursor(response.cursor));
  // An answer without a tooltip leaves the present one standing.
  if (response.tooltip) viewport->setToolTip(QString::fromStdString(*response.tooltip));
  if (response.popup >= 0) {
    // popupAt is in buffer pixels: at scale 2, buffer pixel 50 becomes viewport pixel 100.
    PopupMenu(response.popup, viewport,
              QPoint(zoom_.ToViewport(response.popupAt.x), zoom_.ToViewport(response.popupAt.y)));
  }
  return response.handled;
}

QPoint MapViewInput::BufferPoint(QPoint at) const {
  if (zoom_.Actual()) return at;
  QPoint p(zoom_.ToBuffer(at.x()), zoom_.ToBuffer(at.y()));
  const BackBuffer& buffer = map_.Picture().View();
  // Rounding can leave a point on the edge inside the buffer. At scale 3 a viewport 100 wide needs
  // 34 buffer pixels, yet viewport pixel 100 maps to 33, so it is raised to 34.
  if (at.x() >= view_.viewport()->width()) p.setX(std::max(p.x(), buffer.Width()));
  if (at.y() >= view_.viewport()->height()) p.setY(std::max(p.y(), buffer.Height()));
  return p;
}

// --- Events ----------------------------------------------------------------------------------

void MapViewInput::MousePress(const QMouseEvent& event) {
  const QPoint at = BufferPoint(event.position().toPoint());
  const int button = ButtonOf(event.button());
  if (!button) return;
  Apply(controller_.MousePress(at.x(), at.y(), button, ShiftStateOf(event.modifiers())));
}

void MapViewInput::MouseMove(const QMouseEvent& event) {
  const QPoint at = BufferPoint(event.position().toPoint());
  Apply(controller_.MouseMove(at.x(), at.y(), ButtonsOf(event.buttons()),
                              ShiftStateOf(event.modifiers())));
}

void MapViewInput::MouseRelease(const QMouseEvent& event) {
  const QPoint at = BufferPoint(event.position().toPoint());
  const int button = ButtonOf(event.button());
  if (!button) return;
  Apply(controller_.MouseRelease(at.x(), at.y(), button, ShiftStateOf(event.modifiers())));
}

bool MapViewInput::KeyPress(const QKeyEvent& event) {
  return Apply(controller_.KeyPress(VirtualKeyOf(event), ShiftStateOf(event.modifiers())));
}

bool MapViewInput::KeyRelease(const QKeyEvent& event) {
  return Apply(controller_.KeyRelease(VirtualKeyOf(event), ShiftStateOf(event.modifiers())));
}

void MapViewInput::Wheel(int lines, bool across, Qt::KeyboardModifiers modifiers) {
  // A sideways wheel is passed on as if Shift were held, the controller getting no separate
  // direction.
  const int shift = ShiftStateOf(modifiers) | (across ? kModShift : 0);
  Apply(controller_.Wheel(lines, shift));
}

void MapViewInput::Scroll(plat::ScrollBar bar, int request) {
  Apply(controller_.Scroll(bar, request));
}

// --- MapEditorViews --------------------------------------------------------------------------

void MapViewInput::SelectionChanged(const TeamPtr& selection) {
  if (MapEditorViews* views = WindowViews()) views->SelectionChanged(selection);
}

void MapViewInput::ClearPropertyGrid() {
  if (MapEditorViews* views = WindowViews()) views->ClearPropertyGrid();
}

void MapViewInput::UnitRemoved(const std::string& name) {
  if (MapEditorViews* views = WindowViews()) views->UnitRemoved(name);
}

void MapViewInput::ApplySelectionRule(bool anySelected) {
  if (MapEditorViews* views = WindowViews()) views->ApplySelectionRule(anySelected);
}

void MapViewInput::DisableEditCommands() {
  if (MapEditorViews* views = WindowViews()) views->DisableEditCommands();
}

void MapViewInput::OrderCommandsUnchecked() {
  if (MapEditorViews* views = WindowViews()) views->OrderCommandsUnchecked();
}

// Without a Window the map picture still takes the focus.
void MapViewInput::FocusMap() {
  if (MapEditorViews* views = WindowViews()) return views->FocusMap();
  // A hidden picture makes no request, so the focus stays where it is.
  if (view_.isVisible()) view_.setFocus(Qt::OtherFocusReason);
}

void MapViewInput::ClearTreeSelection() {
  if (MapEditorViews* views = WindowViews()) views->ClearTreeSelection();
}

}  // namespace vkn
