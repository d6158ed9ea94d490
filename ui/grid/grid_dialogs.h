// The two sprite dialogs the property grid opens: the image strip editor (a sprite's "Images"
// row) and the frame picker (the "StaticImage" row of a unit, a collection of units or a
// weapon).
//
// Hook: the grid reaches them through these two functions, so that another editor (or a test)
// can put its own in place without touching the grid:
//
//   GridDialogHooks().editImageStrip = [](QWidget* parent, const SpritePtr& sprite) {...};
//   GridDialogHooks().pickFrame = [](QWidget* parent, const GridObject& object) {...};
//
// editImageStrip returns true when the user may have changed the sprite (the grid then shows it
// anew). pickFrame is given a unit, a collection of units or a weapon; on OK it writes the chosen
// frame (column + 65536 x row) to the object's StaticImage, or to every unit of the collection,
// and returns it; nothing when cancelled or when the object has no sprite. While a hook is empty
// the grid opens the editor's own dialogs (ui/dialogs/sprite_edit_dialog.h, frame_picker.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/sprite.h"
#include "ui/grid/grid_object.h"

class QWidget;

namespace plat {
struct Services;
}

namespace vkn {

struct GridDialogs {
  std::function<bool(QWidget* parent, const SpritePtr& sprite)> editImageStrip;
  std::function<std::optional<std::int32_t>(QWidget* parent, const GridObject& object)> pickFrame;
};

// The process-wide hooks, empty unless something replaced the editor's own dialogs.
GridDialogs& GridDialogHooks();

// What the grid calls: the hook when there is one, else the editor's own dialog.
bool EditImageStrip(QWidget* parent, plat::Services& services, const SpritePtr& sprite);
std::optional<std::int32_t> PickFrame(QWidget* parent, const GridObject& object);

}  // namespace vkn
