// The map picture's interaction: the mouse and keyboard gestures on the map, in view pixels, and
// what each does for the current toolbox tool and run state. Selecting, painting and creating
// units with the left button, dragging selected units to new cells, Go and Attack orders during a
// run, scrolling with keys, wheel and scroll bars, the tooltip and the "Pos" panel. The Qt widget
// forwards its events here and shows what each call answers (the pixels drawn, the cursor, a
// context menu to open). The controller also owns the toolbox, the texture palette and the map
// editor of its map control.
//
// Wiring of the control's MapViewHost: RefreshToolbox -> Tools().Rebuild(), SelectPointerTool ->
// Tools().SelectPointerTool(), SelectTextureFrames -> Palette().SetSelection(),
// RefreshTexturePalette -> Palette().Paint(). The commands Go, Attack, StopUnits, MoveStep,
// SelectNone, Delete, Copy, Cut, Paste and MakeTemplates on the map reach ArmOrder, StopUnits,
// MoveStep, SelectNone and Editor().
//
// Definitions: map_view_controller.cpp (mouse), map_view_keys.cpp (keys and scrolling),
// map_view_orders.cpp (Go, Attack and the other order commands).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/inverted_feedback.h"
#include "editing/map_cells.h"
#include "editing/map_editor.h"
#include "editing/selection_tracker.h"
#include "editing/texture_palette.h"
#include "editing/toolbox.h"
#include "platform/services.h"
#include "platform/window.h"

namespace vkn {

class MapEditorViews;
class EditingMap;

// The order the next press on the map carries out.
enum class MapOrder { kNone, kGo, kAttack };

// Mouse buttons, one bit each: a press or release names one, a move all those held.
enum MouseButtonBit : int { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };
// Modifier keys as key events carry them (the shift state: 1 Shift, 2 Ctrl, 4 Alt).
enum KeyModifierBit : int { kModShift = 1, kModCtrl = 2, kModAlt = 4 };

// Virtual key codes the map picture acts on.
enum MapKey : int {
  kMapKeyEscape = 27,
  kMapKeyPageUp = 33,
  kMapKeyPageDown = 34,
  kMapKeyLeft = 37,
  kMapKeyUp = 38,
  kMapKeyRight = 39,
  kMapKeyDown = 40,
  kMapKeyDelete = 46,
  kMapKeyC = 67,
  kMapKeyApps = 93
};

// What the widget has to do after a call.
struct ViewResponse {
  // View pixels the gesture's feedback changed in the back buffer (empty: none). Everything else
  // the control draws is announced through its MapViewHost as usual.
  gdi::RECT dirty{0, 0, 0, 0};
  plat::CursorShape cursor = plat::CursorShape::Arrow;  // the map picture's cursor now
  int popup = -1;                                       // a context menu to open, or -1
  gdi::POINT popupAt{0, 0};                             // where, in view pixels
  std::optional<std::string> tooltip;                   // the picture's new tooltip
  bool handled = true;                                  // keys: false when the map ignored it
};

class MapViewController {
 public:
  // The popup menus of the map picture.
  static constexpr int kPopupNoSelection = 0;
  static constexpr int kPopupSelection = 1;

  // views may be 0: nothing is told. Both must outlive the controller.
  explicit MapViewController(EditingMap& map, MapEditorViews* views = nullptr);

  cMapEditor& Editor() { return editor_; }
  Toolbox& Tools() { return tools_; }
  TexturePalette& Palette() { return palette_; }

  // --- Mouse on the map picture (view pixels) ---
  ViewResponse MousePress(int x, int y, int button, int modifiers);
  // buttons: those held (MouseButtonBit).
  ViewResponse MouseMove(int x, int y, int buttons, int modifiers);
  ViewResponse MouseRelease(int x, int y, int button, int modifiers);

  // --- Keys (virtual key codes) and scrolling ---
  ViewResponse KeyPress(int key, int modifiers);
  ViewResponse KeyRelease(int key, int modifiers);
  // lines > 0 scrolls towards the top (with Shift towards the left), lines < 0 the other way.
  ViewResponse Wheel(int lines, int modifiers);
  // One request (plat::SB_*) of a scroll bar of the map picture.
  ViewResponse Scroll(plat::ScrollBar bar, int request);
  // Moves the view (kept within the map); during a gesture the feedback counts as wiped.
  void SetViewPos(int vx, int vy);
  // The picture was painted anew by someone else during a gesture: its feedback is gone.
  void ViewRepainted();

  // --- Order commands ---
  // Go and Attack arm an order for the next press on the map; kNone drops it.
  void ArmOrder(MapOrder order);
  // StopUnits: every selected unit stops after the leg under way; the order is dropped.
  void StopUnits();
  // MoveStep: every selected unit one cell in direction 0 (north) .. 7 (north-west), clockwise.
  void MoveStep(int direction);
  // SelectNone: no unit selected, the Pointer tool, no order.
  void SelectNone();

  // --- Textures ---
  // The texture of cell becomes the palette's selection (Alt+click on the map); false for a cell
  // without texture or one the texture set does not hold.
  bool PickTexture(CellPoint cell);

  // --- State ---
  MapOrder PendingOrder() const { return order_; }
  bool GestureActive() const { return gestureActive_; }
  bool DragMode() const { return dragMode_; }
  bool SkipErase() const { return skipErase_; }
  bool StickyTool() const { return tools_.Sticky(); }
  const SelectionTracker& Tracker() const { return tracker_; }
  // The cells of the last finished gesture.
  VKN_RECT SelRect() const;

 private:
  // Gestures (map_view_controller.cpp).
  bool PointerTool() const;
  ToolKind EffectiveKind() const;
  bool IncludeDisabled() const;
  void DrawFeedback();
  void EraseFeedback();
  std::vector<gdi::RECT> GhostRects();
  void AutoScroll(int x, int y);
  void DropUnits();
  void FinishRectangle(CellPoint releaseCell, int modifiers);
  void UnitCreated(const VKN_RECT& cells, const UnitPtr& unit);
  void FillAt(CellPoint cell);
  void EndGesture();
  ViewResponse Respond(ViewResponse response = {});
  void SetCursor(plat::CursorShape shape);
  // Orders (map_view_orders.cpp).
  void CarryOutGo(CellPoint cell);
  void CarryOutAttack(CellPoint cell);
  void OrderDone();
  std::vector<UnitPtr> Selection();

  EditingMap& map_;
  MapEditorViews* views_;
  cMapEditor editor_;
  Toolbox tools_;
  TexturePalette palette_;
  SelectionTracker tracker_;
  InvertedFeedback feedback_;
  MapOrder order_ = MapOrder::kNone;
  bool gestureActive_ = false;
  bool dragMode_ = false;
  bool skipErase_ = false;
  bool picking_ = false;  // the left button went down to pick a texture
  plat::CursorShape cursor_ = plat::CursorShape::Arrow;
};

}  // namespace vkn
