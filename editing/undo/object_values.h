// What the steps on weapons, teams, sprites, templates and the map's own attributes keep of one
// object: its values at one moment, and the way back to them. Weapons, teams and sprites get their
// values back in place, since units and weapons hold them; a template, which nothing holds, is
// read back from its element text at its place among the templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/vkneng.h"
#include "model/picture.h"
#include "model/sprite.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/variant.h"
#include "model/weapon.h"

namespace vkn {

class EditingMap;

struct WeaponValues {
  std::string name;
  WeaponState state{};  // its sprite fields follow sprite
  SpritePtr sprite;
  std::vector<std::int32_t> data;
  Variant tag;

  static WeaponValues Of(const Weapon& weapon);
  bool operator==(const WeaponValues& other) const;
};

struct TeamValues {
  std::string name;
  std::uint32_t color = 0;

  static TeamValues Of(const Team& team);
  bool operator==(const TeamValues& other) const = default;
};

struct SpriteValues {
  std::string name;
  PicturePtr picture;
  std::string source;
  bool useMask = false;
  std::uint32_t maskColor = 0;
  std::int32_t imageWidth = 0;
  std::int32_t imageHeight = 0;
  Variant tag;

  static SpriteValues Of(const Sprite& sprite);
  bool operator==(const SpriteValues& other) const = default;
};

struct TemplateValues {
  int position = 0;  // 1-based place among the templates
  std::string name;
  std::string text;    // the Unit element
  std::string target;  // reading templates leaves targets out

  static TemplateValues Of(EditingMap& map, const Unit& unit);
  bool operator==(const TemplateValues& other) const = default;
};

// The map's own attributes.
struct MapDataValues {
  std::vector<std::int32_t> data;

  static MapDataValues Of(EditingMap& map);
  bool operator==(const MapDataValues& other) const = default;
};

using ObjectValues =
    std::variant<WeaponValues, TeamValues, SpriteValues, TemplateValues, MapDataValues>;

// The object that has the values now (found by name) takes the values wanted; then the views
// are refreshed. An object that cannot be found is left alone.
void ApplyValues(EditingMap& map, const ObjectValues& now, const ObjectValues& wanted);

std::size_t ValuesBytes(const ObjectValues& values);

}  // namespace vkn
