// The map's own data: collections, map attributes, tiles, the dirty flag, the file name and the
// title panel.
#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/paths.h"
#include "base/strings.h"
#include "control/vknmap.h"
#include "model/occupancy.h"

namespace vkn {
namespace {

// Guards access to the map's data and keeps the title panel in step with it. Collection accessors
// throw when there is no map, and attribute and tile access throws on a bad index; the setters
// reuse the reading checks before they write. Tile changes are then silently dropped unless the
// run is stopped. Changes to the dirty flag, file name or run state word rebuild the panel text
// from the current fields.
constexpr int kGroundLayer = 1;

[[noreturn]] void ThrowOutOfRange() {
  throw VknError(kErrOutOfRange, "Subscript out of range");
}

}  // namespace

void VKNMap::RequireMap() const {
  if (!objects_) throw VknError(kErrOutOfRange, "The control has no map");
}

// --- Collections -------------------------------------------------------------------------------

vkn::Units& VKNMap::Units() {
  RequireMap();
  return objects_->GetUnits();
}

vkn::Templates& VKNMap::Templates() {
  RequireMap();
  return objects_->GetTemplates();
}

vkn::Weapons& VKNMap::Weapons() {
  RequireMap();
  return objects_->GetWeapons();
}

vkn::Teams& VKNMap::Teams() {
  RequireMap();
  return objects_->GetTeams();
}

vkn::Sprites& VKNMap::Sprites() {
  RequireMap();
  return objects_->GetSprites();
}

const TeamPtr& VKNMap::ActiveUnitsTeam() {
  RequireMap();
  return objects_->ActiveUnits();
}

const TeamPtr& VKNMap::SelectedUnits() {
  RequireMap();
  return objects_->SelectedUnits();
}

UnitList& VKNMap::SelectionList() {
  RequireMap();
  return objects_->SelectionList();
}

UnitList& VKNMap::ActiveUnits() {
  RequireMap();
  return objects_->ActiveList();
}

// --- Map attributes ----------------------------------------------------------------------------

std::int32_t VKNMap::Data(int index) const {
  // The index must lie below both the configured count and the stored size, which can differ: with
  // 5 configured and 3 stored, index 3 throws.
  if (index < 0 || index >= config_.MapAttributes() ||
      static_cast<std::size_t>(index) >= mapData_.size()) {
    ThrowOutOfRange();
  }
  return mapData_[static_cast<std::size_t>(index)];
}

void VKNMap::SetData(int index, std::int32_t value) {
  // Called for its range check alone; it throws before anything is written.
  Data(index);
  mapData_[static_cast<std::size_t>(index)] = value;
}

// --- Tiles -------------------------------------------------------------------------------------

const Tile& VKNMap::TileAt(std::int32_t x, std::int32_t y) const {
  if (tiles_.empty() || x < 0 || y < 0 || x >= state_.MapWidth || y >= state_.MapHeight) {
    ThrowOutOfRange();
  }
  // Tiles are stored row by row: on a map 20 wide, (3, 2) is element 2 * 20 + 3 = 43.
  return tiles_[static_cast<std::size_t>(y) * static_cast<std::size_t>(state_.MapWidth) +
                static_cast<std::size_t>(x)];
}

Tile& VKNMap::TileRef(std::int32_t x, std::int32_t y) {
  // Casting const away is valid here because this object is not const; the range check stays in
  // one place.
  return const_cast<Tile&>(static_cast<const VKNMap*>(this)->TileAt(x, y));
}

void VKNMap::SetTileTexture(std::int32_t x, std::int32_t y, std::int32_t texture) {
  Tile& tile = TileRef(x, y);
  // Comes after the lookup, so bad coordinates throw even during a run. A paused run also counts
  // as not stopped.
  if (RunState() != kRunStopped) return;
  tile.Texture = texture;
}

void VKNMap::SetTileWall(std::int32_t x, std::int32_t y, std::int32_t wall) {
  Tile& tile = TileRef(x, y);
  if (RunState() != kRunStopped) return;
  // On an occupied ground tile the wall stays as it is, whether the call would add or remove one.
  if (OccupantAt(state_, kGroundLayer, x, y)) return;
  tile.Wall = wall;
}

void VKNMap::SetTileZ(std::int32_t x, std::int32_t y, std::int32_t z) {
  Tile& tile = TileRef(x, y);
  if (RunState() != kRunStopped) return;
  tile.Z = z;
}

// --- Dirty flag, file name, title panel --------------------------------------------------------

void VKNMap::SetDirty(bool dirty) {
  // On a read-only map the flag can be neither set nor cleared here, and the history isn't told.
  if (readOnly_) return;
  isDirty_ = dirty;
  if (!dirty) {
    history_.MarkClean();
  } else if (!Running()) {
    // Changes made by a run set the flag but are not noted in the history.
    history_.NoteChange();
  }
  RefreshTitlePanel();
}

void VKNMap::SetMapFile(const std::string& path) {
  std::string normal = NormalizeSeparators(path);
  const bool exists = FileExists(normal);
  // Only the bare name is shown, so "maps/a.vkm" gives "a.vkm"; a path with no file behind it
  // clears the name, and the view is not told.
  mapFileName_ = exists ? std::filesystem::path(normal).filename().string() : "";
  RefreshTitlePanel();
  if (exists) view_->MapFileNamed(MakeAbsolute(normal));
}

bool VKNMap::SimulationToolsOn() const {
  return config_.AllowedModes() != 0 || (flags_ & kFlagChangeableConfig) != 0;
}

void VKNMap::SetRunStateWord(int stringId) {
  // The id is kept, not the text, so each rebuild of the panel can load the word again.
  runStateWordId_ = stringId;
  RefreshTitlePanel();
}

std::string VKNMap::TitlePanelText() const {
  std::string text = mapFileName_;
  // The star takes precedence over the read-only word; the two never appear together.
  if (isDirty_) {
    text += "*";
  } else if (readOnly_) {
    text += ' ';
    text += LoadString(kIdReadOnlyWord);
  }
  if (SimulationToolsOn()) {
    text += ' ';
    text += LoadString(runStateWordId_);
  }
  return text;
}

void VKNMap::RefreshTitlePanel() {
  ShowStatus(kPanelTitle, TitlePanelText());
}

}  // namespace vkn
