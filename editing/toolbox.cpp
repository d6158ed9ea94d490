/*
 * Builds the list of tools and unit templates and tracks which entry is current and whether it
 * outlasts the creation of a unit. Both kinds of click check the position, pass through one
 * selection step that sets cursor and status text, settle the stickiness and notify the handler
 * last. The Pointer is the first entry at all times, and the tests of a position against 0 rely on
 * that.
 */
#include "editing/toolbox.h"

#include <array>

#include "base/strings.h"
#include "editing/editing_map.h"
#include "editing/editing_strings.h"
#include "model/templates.h"

namespace vkn {
namespace {

struct ToolRow {
  const char* key;
  // Has to be a key that ToolboxIcon knows; it may differ from the tool's own key, as SubUnit
  // shows Fish.
  const char* icon;
  bool terrain;
  int text;  // string id
};

// In list order.
constexpr std::array<ToolRow, 11> kTools{{{"Pointer", "Pointer", false, 4001},
                                          {"TGround", "TGround", true, 4002},
                                          {"TWall", "TWall", true, 4003},
                                          {"TErase", "TErase", true, 4004},
                                          {"Wall", "Wall", true, 4005},
                                          {"NoWall", "NoWall", true, 4006},
                                          {"Eraser", "Eraser", true, 4007},
                                          {"TFill", "TFill", true, kIdToolFill},
                                          {"SubUnit", "Fish", false, 4008},
                                          {"GroundUnit", "Walker", false, 4009},
                                          {"AirUnit", "Plane", false, 4010}}};

constexpr char kTemplateIcon[] = "Units";

}  // namespace

// The braces fill setWall, wall, setTexture and erase in that order: TGround clears the wall and
// lays the selected texture, while TErase leaves the wall flag alone and lays texture 0. paint may
// be null for a plain yes or no, and stays untouched on false.
bool TerrainPaintOf(std::string_view key, TerrainPaint* paint) {
  TerrainPaint p;
  if (key == "TGround") {
    p = {true, false, true, false};
  } else if (key == "TWall") {
    p = {true, true, true, false};
  } else if (key == "Wall") {
    p = {true, true, false, false};
  } else if (key == "NoWall") {
    p = {true, false, false, false};
  } else if (key == "TErase") {
    p = {false, false, true, true};
  } else if (key == "Eraser") {
    p = {true, false, true, true};
  } else {
    return false;
  }
  if (paint) *paint = p;
  return true;
}

int UnitKindOfTool(std::string_view key) {
  if (key == "SubUnit") return 1;
  if (key == "GroundUnit") return 2;
  if (key == "AirUnit") return 4;
  return 0;
}

Toolbox::Toolbox(EditingMap& map) : map_(map) {
  Fill();
}

void Toolbox::Fill() {
  items_.clear();
  const bool running = map_.Running();
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    // Skipped rows shift those after them: during a run SubUnit sits at position 1 instead of 8,
    // so a position is no index into kTools.
    if (kTools[i].terrain && running) continue;
    items_.push_back({kTools[i].key, LoadString(kTools[i].text), kTools[i].icon, 0});
  }
  if (map_.HasMap()) {
    for (const auto& entry : map_.Templates()) {
      // The empty key is how CurrentKind tells a template from a tool.
      items_.push_back({"", entry.item->Name(), kTemplateIcon, entry.item->Index()});
    }
  }
  current_ = 0;
}

void Toolbox::Rebuild() {
  Fill();
  SelectPointerTool();
}

void Toolbox::SelectPointerTool() {
  Click(0);
}

// Expects a position already checked. On a read-only map the item still becomes current, but
// cursor and status text are those of the Pointer.
void Toolbox::Select(int position) {
  current_ = position;
  const bool tool = position > 0 && !map_.ReadOnly();
  if (plat::CursorService* cursor = map_.Platform().cursor) {
    cursor->SetCursor(tool ? plat::CursorShape::Cross : plat::CursorShape::Arrow);
  }
  map_.ShowStatus(kPanelMain, tool ? LoadString(kIdToolboxTitle) + ": " + CurrentItem().text
                                   : LoadString(kIdEditReady));
}

void Toolbox::Click(int position) {
  if (position < 0 || position >= static_cast<int>(items_.size())) return;
  Select(position);
  sticky_ = false;
  Changed();
}

void Toolbox::DoubleClick(int position) {
  if (position < 0 || position >= static_cast<int>(items_.size())) return;
  Select(position);
  sticky_ = position > 0;
  // Appends to the text Select has just put in the panel, so it has to follow that call.
  if (sticky_) map_.ShowStatus(kPanelMain, map_.MainPanelText() + " " + LoadString(kIdEditSticky));
  Changed();
}

void Toolbox::UnitCreated() {
  if (!sticky_) SelectPointerTool();
}

ToolKind Toolbox::CurrentKind() const {
  const ToolboxItem& item = CurrentItem();
  if (current_ == 0) return ToolKind::Pointer;
  if (item.key.empty()) return ToolKind::Template;
  if (UnitKindOfTool(item.key)) return ToolKind::UnitKind;
  // The fill tool ends up here too, although TerrainPaintOf returns false for it.
  return ToolKind::Terrain;
}

void Toolbox::Changed() const {
  if (changed_) changed_();
}

}  // namespace vkn
