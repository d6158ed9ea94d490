// The map options accepted as a step: the map's settings and its texture set's file and mask
// switch, before and after.
#pragma once

#include <string>

#include "document/map_settings.h"
#include "editing/undo/undo_command.h"

namespace vkn {

class EditingMap;

struct MapOptionsState {
  MapSettings settings;
  std::string textureSource;  // empty: the built-in set
  bool textureMask = true;

  // The options of the map as they stand.
  static MapOptionsState Of(EditingMap& map);
  bool operator==(const MapOptionsState& other) const;
};

class MapOptionsEdit : public UndoCommand {
 public:
  MapOptionsEdit(MapOptionsState before, MapOptionsState after)
      : before_(std::move(before)), after_(std::move(after)) {}

  int NameId() const override;
  void Undo(EditingMap& map) override { Apply(map, before_); }
  void Redo(EditingMap& map) override { Apply(map, after_); }
  std::size_t Bytes() const override;

 private:
  static void Apply(EditingMap& map, const MapOptionsState& state);

  MapOptionsState before_;
  MapOptionsState after_;
};

}  // namespace vkn
