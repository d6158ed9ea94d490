/*
 * Captures the map's options as a comparable value and puts a recorded one back, so that undo and
 * redo are the same operation with different states. Without a map, both do nothing.
 */
#include "editing/undo/map_options_edit.h"

#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"
#include "model/sprite.h"

namespace vkn {

MapOptionsState MapOptionsState::Of(EditingMap& map) {
  MapOptionsState state;
  state.settings = map.CurrentMapSettings();
  // Without a texture set the source stays empty and the mask switch keeps its default, true.
  if (const SpritePtr& textures = map.Textures()) {
    state.textureSource = textures->Source();
    state.textureMask = textures->UseMask();
  }
  return state;
}

// Compares field by field; an option added to the state needs a term here, or states differing
// only in it count as equal.
bool MapOptionsState::operator==(const MapOptionsState& other) const {
  const MapSettings& a = settings;
  const MapSettings& b = other.settings;
  return a.title == b.title && a.description == b.description && a.runMode == b.runMode &&
         a.timeStep == b.timeStep && a.backColor == b.backColor &&
         textureSource == other.textureSource && textureMask == other.textureMask;
}

int MapOptionsEdit::NameId() const {
  return kIdUndoMapOptions;
}

// Counts only the storage of the strings, not the objects themselves.
std::size_t MapOptionsEdit::Bytes() const {
  std::size_t bytes = 0;
  for (const MapOptionsState* s : {&before_, &after_}) {
    bytes += s->settings.title.capacity() + s->settings.description.capacity() +
             s->textureSource.capacity();
  }
  return bytes;
}

void MapOptionsEdit::Apply(EditingMap& map, const MapOptionsState& state) {
  if (!map.HasMap()) return;
  // The texture set first: applying the settings loads it again from its source.
  map.LoadTextureSet(state.textureSource, state.textureMask);
  map.ApplyMapSettings(state.settings);
}

}  // namespace vkn
