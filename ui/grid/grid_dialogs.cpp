/*
 * Sends each dialog request to its hook if one is set, else to the built-in dialog.
 */
#include "ui/grid/grid_dialogs.h"

#include "model/unit.h"
#include "model/weapon.h"
#include "ui/dialogs/frame_picker.h"
#include "ui/dialogs/sprite_edit_dialog.h"

namespace vkn {

GridDialogs& GridDialogHooks() {
  // Made on the first call and shared from then on; callers assign through the reference.
  static GridDialogs hooks;
  return hooks;
}

bool EditImageStrip(QWidget* parent, plat::Services& services, const SpritePtr& sprite) {
  // A null sprite is turned away before even the hook sees it.
  if (!sprite) return false;
  if (const auto& hook = GridDialogHooks().editImageStrip) return hook(parent, sprite);
  return EditSprite(parent, services, sprite);
}

std::optional<std::int32_t> PickFrame(QWidget* parent, const GridObject& object) {
  if (const auto& hook = GridDialogHooks().pickFrame) return hook(parent, object);
  FrameTargets targets;
  switch (object.kind) {
    case GridKind::kUnit:
      targets.units = {object.unit};
      break;
    case GridKind::kUnits:
      targets.units = object.units.List().Items();
      break;
    case GridKind::kWeapon:
      targets.weapon = object.weapon;
      break;
    // Guards only the built-in dialog; a hook is given every kind of object.
    default:
      return std::nullopt;
  }
  std::int32_t chosen = 0;
  if (!EditSpriteImage(parent, targets, &chosen)) return std::nullopt;
  return chosen;
}

}  // namespace vkn
