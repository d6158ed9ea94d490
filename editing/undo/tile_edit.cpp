/*
 * Records which tiles an edit changed and writes either side of that record back into the map. A
 * TileRecorder copies the tiles of the candidate cells before the edit; afterwards Take compares
 * those copies with the map and hands only the differences to a TileEdit, which Commit pushes on
 * the history. Undo and Redo then share Apply, which picks the before or after tile of each
 * change.
 */
#include "editing/undo/tile_edit.h"

#include <algorithm>
#include <climits>

#include "editing/editing_map.h"
#include "editing/undo/undo_stack.h"

namespace vkn {
namespace {

bool Same(const Tile& a, const Tile& b) {
  return a.Texture == b.Texture && a.Wall == b.Wall && a.Z == b.Z;
}

// Negative sizes count as 0, so a cast can never turn them into a huge bound.
std::size_t CellCount(const MapState& s) {
  return static_cast<std::size_t>(std::max(0, s.MapWidth)) *
         static_cast<std::size_t>(std::max(0, s.MapHeight));
}

}  // namespace

void TileEdit::Apply(EditingMap& map, bool after) const {
  Tile* tiles = map.Tiles();
  const MapState& s = map.State();
  const std::size_t count = CellCount(s);
  if (!tiles || changes_.empty() || s.MapWidth <= 0) return;
  // Starts inside out, so the first written cell sets all four sides; if each index was skipped,
  // left stays above right and no refresh follows.
  VKN_RECT bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const TileChange& change : changes_) {
    if (change.index < 0 || static_cast<std::size_t>(change.index) >= count) continue;
    tiles[change.index] = after ? change.after : change.before;
    // With MapWidth 10, index 23 gives x = 3 and y = 2; right and bottom are exclusive, hence 4
    // and 3.
    const std::int32_t x = change.index % s.MapWidth;
    const std::int32_t y = change.index / s.MapWidth;
    bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
              std::max(bounds.bottom, y + 1)};
  }
  // The refresh painting itself does.
  if (bounds.left < bounds.right) map.Refresh(false, false);
}

void TileEdit::Undo(EditingMap& map) {
  Apply(map, false);
}

void TileEdit::Redo(EditingMap& map) {
  Apply(map, true);
}

// Clips rect to the map, right and bottom exclusive. If nothing remains, both vectors stay empty
// and Take yields null.
TileRecorder::TileRecorder(EditingMap& map, const VKN_RECT& rect) : map_(map) {
  const MapState& s = map.State();
  const std::int32_t left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const std::int32_t right = std::min(rect.right, s.MapWidth);
  const std::int32_t bottom = std::min(rect.bottom, s.MapHeight);
  if (!map.Tiles() || left >= right || top >= bottom) return;
  cells_.reserve(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top));
  for (std::int32_t y = top; y < bottom; ++y) {
    for (std::int32_t x = left; x < right; ++x) cells_.push_back(y * s.MapWidth + x);
  }
  before_.reserve(cells_.size());
  const Tile* tiles = map.Tiles();
  for (std::int32_t i : cells_) before_.push_back(tiles[i]);
}

TileRecorder::TileRecorder(EditingMap& map, std::vector<std::int32_t> cells)
    : map_(map), cells_(std::move(cells)) {
  const Tile* tiles = map.Tiles();
  const std::size_t count = CellCount(map.State());
  // Without tiles the list must be empty, or the copy loop below would read through a null
  // pointer.
  if (!tiles) cells_.clear();
  // Filtering comes before the copying, so that before_[k] stays the tile of cells_[k].
  std::erase_if(cells_,
                [count](std::int32_t i) { return i < 0 || static_cast<std::size_t>(i) >= count; });
  before_.reserve(cells_.size());
  for (std::int32_t i : cells_) before_.push_back(tiles[i]);
}

// A successful call empties the recorder, so a second one gives null; when nothing differs the
// recording is kept. Indices are not checked again here, so the map must keep its size from
// recording until now.
std::unique_ptr<TileEdit> TileRecorder::Take(int nameId) {
  const Tile* tiles = map_.Tiles();
  if (!tiles) return nullptr;
  // Counting first lets the vector reserve what it needs, which matters because Bytes reports
  // capacity.
  std::size_t changed = 0;
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    changed += Same(before_[k], tiles[cells_[k]]) ? 0 : 1;
  }
  if (changed == 0) return nullptr;
  std::vector<TileChange> changes;
  changes.reserve(changed);
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    const Tile& now = tiles[cells_[k]];
    if (!Same(before_[k], now)) changes.push_back({cells_[k], before_[k], now});
  }
  cells_.clear();
  before_.clear();
  return std::make_unique<TileEdit>(nameId, std::move(changes));
}

bool TileRecorder::Commit(UndoStack& history, int nameId) {
  std::unique_ptr<TileEdit> step = Take(nameId);
  if (!step) return false;
  history.Push(std::move(step));
  return true;
}

}  // namespace vkn
