// Painting, erasing and filling cells as a step: each changed cell with its tile before and after,
// and nothing of the cells the edit left as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editing/undo/undo_command.h"
#include "engine/vkneng.h"

namespace vkn {

class UndoStack;

struct TileChange {
  std::int32_t index;  // y * MapWidth + x
  Tile before;
  Tile after;
};

class TileEdit : public UndoCommand {
 public:
  TileEdit(int nameId, std::vector<TileChange> changes)
      : nameId_(nameId), changes_(std::move(changes)) {}

  int NameId() const override { return nameId_; }
  void Undo(EditingMap& map) override;
  void Redo(EditingMap& map) override;
  std::size_t Bytes() const override { return changes_.capacity() * sizeof(TileChange); }
  const std::vector<TileChange>& Changes() const { return changes_; }

 private:
  void Apply(EditingMap& map, bool after) const;

  int nameId_;
  std::vector<TileChange> changes_;
};

// Watches the cells an edit may change: made before the edit with those cells, Commit afterwards
// pushes a TileEdit of the cells that did change (none: no step).
class TileRecorder {
 public:
  // The cells of rect that lie on the map.
  TileRecorder(EditingMap& map, const VKN_RECT& rect);
  // Any cells (indices y * MapWidth + x, each once).
  TileRecorder(EditingMap& map, std::vector<std::int32_t> cells);

  // The changed cells as a step of nameId; false when none changed.
  bool Commit(UndoStack& history, int nameId);
  std::unique_ptr<TileEdit> Take(int nameId);

 private:
  EditingMap& map_;
  std::vector<std::int32_t> cells_;
  std::vector<Tile> before_;
};

}  // namespace vkn
