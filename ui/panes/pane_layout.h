// The geometry of the docking panes, without widgets: the seven pane records, the four dock
// sites with their splitters, the separators between neighbouring panes, the map area in the
// middle, floating panes and the action palette kept inside the control. The widgets only apply
// what this computes.
//
// Percents are singles and their products with a site's length are taken in single precision,
// so that stored layouts place the panes on the same pixels wherever they are restored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ui/panes/pane_record.h"
#include "ui/panes/pane_rect.h"

namespace vkn {

inline constexpr int kSplitterSize = 4;
// Panes of one side start at least this far apart (the constant is a single on purpose).
inline constexpr float kMinPaneShare = 0.02f;
// The rebar never takes more than this from the top of the control.
inline constexpr int kMaxClientTop = 64;

inline constexpr int kStartLeftWidth = 120;
inline constexpr int kStartRightWidth = 200;
inline constexpr int kStartTopHeight = 70;
inline constexpr int kStartBottomHeight = 100;

// The map keeps at least this much room: in a small control the sites give way first.
inline constexpr int kMinMapWidth = 160;
inline constexpr int kMinMapHeight = 120;

// What the control tells the layout on every resize.
struct ControlMetrics {
  int width = 0;
  int height = 0;
  int rebarHeight = 0;
  int statusBarHeight = 0;
  bool statusBarShown = false;
};

// A splitter's or separator's hit area; a disabled one takes no room and shows nothing.
struct SplitBar {
  PaneRect rect;
  bool enabled = false;
};

// Where a dragged splitter or separator may go (its left or top).
struct DragBounds {
  int lower = 0;
  int upper = 0;
  int Clamp(int value) const;
};

class PaneLayout {
 public:
  PaneLayout();

  // Records to their defaults (visible as far as the editor's state allows), every pane's
  // window hidden, sites to their start sizes.
  void Reset();

  // --- State ---------------------------------------------------------------------------------
  const PaneRecord& Record(int pane) const { return records_[pane]; }
  // For readers of stored layouts; lay the sides out after changing a record.
  PaneRecord& MutableRecord(int pane) { return records_[pane]; }
  // The pane's window: its rectangle and whether it is shown (after ShowPane, as its record).
  const PaneRect& PaneRectOf(int pane) const { return rects_[pane]; }
  bool Shown(int pane) const { return shown_[pane]; }
  const SplitBar& Separator(int pane) const { return separators_[pane]; }
  const SplitBar& Splitter(int side) const { return splitters_[side]; }
  const PaneRect& Site(int side) const { return sites_[side]; }
  PaneRect& MutableSite(int side) { return sites_[side]; }
  // The size the user gave a site (width of left and right, height of top and bottom); the site
  // has it whenever the control leaves the map its minimum beside it. Setting it lays nothing out.
  int WantedSize(std::int32_t side) const;
  void SetWantedSize(std::int32_t side, int size);
  const PaneRect& MapArea() const { return map_; }
  int ClientTop() const { return clientTop_; }
  int AvailableHeight() const { return availableHeight_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  bool SimulationTools() const { return simulationTools_; }
  bool ReadOnly() const { return readOnly_; }
  void SetEditorState(bool simulationTools, bool readOnly);
  bool Allowed(int pane) const { return PaneAllowed(pane, simulationTools_, readOnly_); }

  // The height of a pane's caption and the width of a floating pane's sizing frame set the
  // smallest floating pane.
  void SetPaneMetrics(int captionHeight, int floatingFrame);
  int CaptionHeight() const { return captionHeight_; }

  // The action palette, kept inside the control like the floating panes; none until set.
  const std::optional<PaneRect>& ActionPalette() const { return palette_; }
  void SetActionPalette(std::optional<PaneRect> rect) { palette_ = rect; }

  // --- Layout --------------------------------------------------------------------------------
  void LayoutPanes(std::int32_t side);
  void LayoutMap();
  void LayoutSite(std::int32_t side);
  // With new metrics, or again with the last ones.
  void LayoutControl(const ControlMetrics& metrics);
  void LayoutControl();
  // A window of rect cut to the control's size and moved to end inside it (unchanged while the
  // control has no area).
  PaneRect KeepInside(PaneRect rect) const;

  // --- Panes ---------------------------------------------------------------------------------
  void SetDocked(int pane, bool docked);
  // A pane the editor's state does not allow is hidden instead; returns whether it is shown.
  bool ShowPane(int pane, bool visible);
  // The pane's window got a new rectangle (its own resize or the user's drag). A floating pane
  // below the smallest size is enlarged; returns the rectangle the window must take.
  PaneRect PaneResized(int pane, PaneRect rect);
  // A floating pane moved by its title bar; it stays inside the control.
  PaneRect MoveFloating(int pane, int x, int y);
  // Pane s dropped on pane t's title.
  void DropPane(int s, int t);
  // The pane menu's side entries: dock the pane on side.
  void DockPaneAt(int pane, std::int32_t side);
  void ToggleDocked(int pane) { SetDocked(pane, !records_[pane].Docked); }

  // --- Splitters and separators ---------------------------------------------------------------
  DragBounds SplitterBounds(std::int32_t side) const;
  // The dragged bar was released at position (left or top).
  void ReleaseSplitter(std::int32_t side, int position);
  DragBounds SeparatorBounds(int pane) const;
  void ReleaseSeparator(int pane, int position);

 private:
  bool OnSite(int pane, std::int32_t side) const;
  // Nearest Percent of the other docked shown panes on side below and above percent.
  float PercentBelow(int pane, std::int32_t side, float percent) const;
  float PercentAbove(int pane, std::int32_t side, float percent) const;
  PaneRect SmallestFloating(PaneRect rect) const;
  void MakeRoomFor(int pane);
  void PlacePane(int pane, std::int32_t side, float start, float end, bool follower);
  bool SideHolds(std::int32_t side) const;
  // The sites' sizes from the wanted ones, cut in proportion where the map would get less than
  // its minimum; true when a site changed.
  bool FitSites();
  // A site's size from a splitter the user dragged.
  void ChooseSiteSize(std::int32_t side, int size);

  std::array<PaneRecord, kPaneCount> records_;
  std::array<PaneRect, kPaneCount> rects_;
  std::array<bool, kPaneCount> shown_{};
  std::array<SplitBar, kPaneCount> separators_;
  // Indexed by side 1 to 4; element 0 is unused.
  std::array<PaneRect, 5> sites_;
  std::array<SplitBar, 5> splitters_;
  std::array<int, 5> wanted_{};
  int minMapWidth_ = kMinMapWidth;
  int minMapHeight_ = kMinMapHeight;
  PaneRect map_;
  std::optional<PaneRect> palette_;
  ControlMetrics metrics_;
  int width_ = 0;
  int height_ = 0;
  int clientTop_ = 0;
  int availableHeight_ = 0;
  int captionHeight_ = 18;
  int floatingFrame_ = 0;
  bool simulationTools_ = true;
  bool readOnly_ = false;
  int mapDepth_ = 0;
};

}  // namespace vkn
