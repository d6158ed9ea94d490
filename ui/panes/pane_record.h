// The seven docking panes of the editor: what each one holds by default, and the record the
// layout keeps per pane.
#pragma once

#include <cstdint>

namespace vkn {

inline constexpr int kPaneCount = 7;

// Pane numbers, as the show commands and the stored layout values ("Pane0" ...) name them.
inline constexpr int kPaneProperties = 0;
inline constexpr int kPaneSequence = 1;
inline constexpr int kPaneToolbox = 2;
inline constexpr int kPaneMiniMap = 3;
inline constexpr int kPaneOutput = 4;
inline constexpr int kPaneTextures = 5;
inline constexpr int kPaneObjects = 6;

// Dock sides (the record's Align), also the index of the dock sites and their splitters.
inline constexpr std::int32_t kSideTop = 1;
inline constexpr std::int32_t kSideBottom = 2;
inline constexpr std::int32_t kSideLeft = 3;
inline constexpr std::int32_t kSideRight = 4;

inline bool IsDockSide(std::int32_t side) {
  return side >= kSideTop && side <= kSideRight;
}
inline bool IsVerticalSide(std::int32_t side) {
  return side == kSideLeft || side == kSideRight;
}
inline bool IsPane(int pane) {
  return pane >= 0 && pane < kPaneCount;
}

// Which editor state a pane needs before it may be shown.
enum class PaneNeed { kNothing, kSimulationTools, kEditableMap };

// A pane's fixed facts and its defaults.
struct PaneFacts {
  std::int32_t title;    // string id of the title
  std::int32_t side;     // default dock side
  float percent;         // default start along the site
  bool visible;          // visible by default (as far as its need allows)
  bool bordered;         // content inset by 1 pixel inside a drawn border
  std::int32_t command;  // the command that shows it
  PaneNeed need;
};

const PaneFacts& PaneFactsOf(int pane);

// Whether the editor's state lets the pane be shown.
bool PaneAllowed(int pane, bool simulationTools, bool readOnly);

struct PaneRecord {
  // The floating rectangle, in the control's client pixels.
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t W = 200;
  std::int32_t H = 200;
  bool Docked = true;
  std::int32_t title = 0;
  std::int32_t Align = kSideRight;
  // Where the pane starts along its site, as a fraction of the site's length.
  float Percent = 0;
  bool Visible = false;
  bool Bordered = false;
};

PaneRecord DefaultPaneRecord(int pane);

}  // namespace vkn
