// The map's own settings, as the map options dialog takes them and gives them back.
#include "control/vknmap.h"

namespace vkn {

MapSettings VKNMap::CurrentMapSettings() const {
  MapSettings settings;
  settings.title = title_;
  settings.description = description_;
  settings.runMode = state_.RunMode;
  settings.timeStep = timeStep_;
  settings.backColor = state_.MapColor;
  return settings;
}

void VKNMap::ApplyMapSettings(const MapSettings& settings) {
  if (!HasMap()) return;
  title_ = settings.title;
  view_->RefreshTree();  // its root shows the title
  description_ = settings.description;
  timeStep_ = settings.timeStep;
  ApplyRunMode(settings.runMode);
  SetMapColor(settings.backColor);
  SetDirty(true);
  // The set's picture may have been edited in place: a new file or mask, at the cell size.
  if (textures_) LoadTextureSet(textures_->Source(), textures_->UseMask());
  Refresh(false, false);
}

}  // namespace vkn
