/*
 * Takes snapshots of an object's values and puts a snapshot back into the map. ApplyValues gets
 * two snapshots of the same kind: the first tells under which name the object is found now, the
 * second what it shall become. It picks the Apply overload for the kind and then refreshes the
 * views. Weapons, teams, sprites and the map's data are changed in place, while a template is
 * removed and read again from its text. The Of functions make the snapshots, and ValuesBytes tells
 * how much memory one takes.
 */
#include "editing/undo/object_values.h"

#include <algorithm>
#include <pugixml.hpp>
#include <type_traits>

#include "base/xml_text.h"
#include "document/unit_xml.h"
#include "editing/editing_map.h"
#include "editing/undo/object_refresh.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn {
namespace {

// Only a tag that holds a string counts; any other content adds 0.
std::size_t TagBytes(const Variant& tag) {
  const std::string* text = std::get_if<std::string>(&tag);
  return text ? text->capacity() : 0;
}

// A sprite that left its collection and came back as another object (made again by a redo) is
// the one of that name now; one that left for good is still the one its users refer to.
SpritePtr CurrentSprite(EditingMap& map, const SpritePtr& sprite) {
  // A sprite that still has an owner is used as it is. Only one without an owner is looked up by
  // name, and if none has that name the old object is kept.
  if (!sprite || sprite->Header().owner) return sprite;
  if (const SpritePtr* same = map.Sprites().List().Find(sprite->Name())) return *same;
  return sprite;
}

std::string_view NameOf(const ObjectValues& values) {
  return std::visit(
      [](const auto& v) -> std::string_view {
        // Map data has no name and gives an empty view, so two such snapshots never look like a
        // rename. Otherwise the view points into values, which must outlive it.
        if constexpr (requires { v.name; }) {
          return v.name;
        } else {
          return {};
        }
      },
      values);
}

void Rename(auto& object, const std::string& name) {
  if (object.Name() != name) object.SetName(name);
}

void Apply(EditingMap& map, const WeaponValues& now, const WeaponValues& wanted) {
  // The lookup uses the current name, not the wanted one. If Gun was renamed to Laser, Undo gets
  // now as Laser and wanted as Gun: it finds Laser and renames it back.
  const WeaponPtr* found = map.Weapons().List().Find(now.name);
  if (!found) return;
  Weapon& weapon = **found;
  Rename(weapon, wanted.name);
  // The state is written field by field through its address rather than assigned whole, since its
  // sprite fields belong to the sprite set by SetSprite below.
  WeaponState& state = *weapon.StateAddress();
  const WeaponState& w = wanted.state;
  state.Targets = w.Targets;
  state.MaxRange = w.MaxRange;
  state.MinRange = w.MinRange;
  state.SplashRange = w.SplashRange;
  state.CanMissTarget = w.CanMissTarget;
  state.Interval = w.Interval;
  state.Duration = w.Duration;
  state.MissileSpeed = w.MissileSpeed;
  state.StaticImage = w.StaticImage;
  weapon.SetSprite(CurrentSprite(map, wanted.sprite));
  // The smaller size is the limit: with 4 entries in the weapon and 6 in the snapshot, entries 0
  // to 3 are written and the last two are ignored.
  const int count = std::min(weapon.DataCount(), static_cast<int>(wanted.data.size()));
  for (int i = 0; i < count; ++i) weapon.SetData(i, wanted.data[static_cast<std::size_t>(i)]);
  weapon.SetTag(wanted.tag);
}

void Apply(EditingMap& map, const TeamValues& now, const TeamValues& wanted) {
  const TeamPtr* found = map.Teams().List().Find(now.name);
  if (!found) return;
  Rename(**found, wanted.name);
  if ((*found)->Color() != wanted.color) (*found)->SetColor(wanted.color);
}

void Apply(EditingMap& map, const SpriteValues& now, const SpriteValues& wanted) {
  const SpritePtr* found = map.Sprites().List().Find(now.name);
  if (!found) return;
  Sprite& sprite = **found;
  Rename(sprite, wanted.name);
  // The cache is built again only when what it holds changes.
  if (sprite.Images() != wanted.picture || sprite.Source() != wanted.source ||
      sprite.UseMask() != wanted.useMask || sprite.MaskColor() != wanted.maskColor) {
    sprite.AssignPicture(wanted.picture, wanted.source, wanted.useMask, wanted.maskColor);
  }
  // The sizes and the tag are not part of the comparison above, so they are set whether or not the
  // picture was assigned.
  sprite.SetImageWidth(wanted.imageWidth);
  sprite.SetImageHeight(wanted.imageHeight);
  sprite.SetTag(wanted.tag);
}

void Apply(EditingMap& map, const TemplateValues& now, const TemplateValues& wanted) {
  Templates& templates = map.Templates();
  if (!templates.List().KeyExists(now.name)) return;
  pugi::xml_document doc;
  // The text is parsed before anything is removed, so a text that cannot be read leaves the
  // present template untouched. The Units element around it is the parent that ReadUnits is given.
  if (!LoadXmlText(doc, "<Units>" + wanted.text + "</Units>")) return;
  // The old template goes first, so its name is free when the new one is read and the count below
  // starts without it.
  templates.Remove(now.name);
  const int before = templates.Count();
  ReadUnits(map, doc.child("Units"), ReadUnitsMode::Template);
  map.ViewHost().SetProgress(0);
  // Exactly one template must have come in, or the last item could not be taken for the new one.
  // With 5 templates, the removal leaves 4 and the read makes 5, so item 5 is the new one; for a
  // wanted position of 2 it is taken out and inserted there.
  if (templates.Count() != before + 1) return;
  const UnitPtr unit = templates.Item(templates.Count());
  if (wanted.position != templates.Count()) {
    templates.Remove(templates.Count());
    templates.Insert(unit, wanted.position);
  }
  if (!wanted.target.empty()) {
    // The target is found by name among the units on the map; if none has that name, the template
    // is left without one.
    if (const UnitPtr* target = map.Units().List().Find(wanted.target)) unit->SetTarget(*target);
  }
}

void Apply(EditingMap& map, const MapDataValues&, const MapDataValues& wanted) {
  std::vector<std::int32_t>& data = map.MapData();
  // Values are overwritten in place and the map's list keeps its size; entries beyond the shorter
  // list are left alone.
  const std::size_t count = std::min(data.size(), wanted.data.size());
  for (std::size_t i = 0; i < count; ++i) data[i] = wanted.data[i];
}

}  // namespace

WeaponValues WeaponValues::Of(const Weapon& weapon) {
  WeaponValues values{weapon.Name(), weapon.GetState(), weapon.GetSprite(), {}, weapon.Tag()};
  values.data.reserve(static_cast<std::size_t>(weapon.DataCount()));
  for (int i = 0; i < weapon.DataCount(); ++i) values.data.push_back(weapon.Data(i));
  return values;
}

// Compares the same state fields that Apply writes. The state's sprite fields are left out, as the
// sprite itself is compared. A field added to one place must be added to the other, or a change to
// it would go unnoticed or not be put back.
bool WeaponValues::operator==(const WeaponValues& other) const {
  const WeaponState& a = state;
  const WeaponState& b = other.state;
  return name == other.name && a.Targets == b.Targets && a.MaxRange == b.MaxRange &&
         a.MinRange == b.MinRange && a.SplashRange == b.SplashRange &&
         a.CanMissTarget == b.CanMissTarget && a.Interval == b.Interval &&
         a.Duration == b.Duration && a.MissileSpeed == b.MissileSpeed &&
         a.StaticImage == b.StaticImage && sprite == other.sprite && data == other.data &&
         tag == other.tag;
}

TeamValues TeamValues::Of(const Team& team) {
  return {team.Name(), team.Color()};
}

SpriteValues SpriteValues::Of(const Sprite& sprite) {
  return {sprite.Name(),      sprite.Images(),     sprite.Source(),      sprite.UseMask(),
          sprite.MaskColor(), sprite.ImageWidth(), sprite.ImageHeight(), sprite.Tag()};
}

TemplateValues TemplateValues::Of(EditingMap& map, const Unit& unit) {
  TemplateValues values;
  values.position = map.Templates().List().PositionOf(&unit);
  values.name = unit.Name();
  AppendUnitElement(values.text, unit);
  values.text.shrink_to_fit();  // the element writer grows its text in long steps
  if (unit.Target()) values.target = unit.Target()->Name();
  return values;
}

MapDataValues MapDataValues::Of(EditingMap& map) {
  return {map.MapData()};
}

void ApplyValues(EditingMap& map, const ObjectValues& now, const ObjectValues& wanted) {
  // Both snapshots must be of the same kind; the std::get below would throw otherwise.
  if (!map.HasMap() || now.index() != wanted.index()) return;
  std::visit(
      [&](const auto& to) {
        using Values = std::decay_t<decltype(to)>;
        // The type held by wanted selects the overload, and the same type is taken out of now.
        Apply(map, std::get<Values>(now), to);
      },
      wanted);
  // A template comes back as another object, which the tree's nodes must refer to.
  RefreshAfterObjectStep(
      map, NameOf(now) != NameOf(wanted) || std::holds_alternative<TemplateValues>(wanted), true);
}

// Adds up the text and number storage a snapshot reserves. A sprite's picture is held by pointer
// and is not counted.
std::size_t ValuesBytes(const ObjectValues& values) {
  return std::visit(
      [](const auto& v) -> std::size_t {
        using Values = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<Values, WeaponValues>) {
          return v.name.capacity() + v.data.capacity() * sizeof(std::int32_t) + TagBytes(v.tag);
        } else if constexpr (std::is_same_v<Values, TeamValues>) {
          return v.name.capacity();
        } else if constexpr (std::is_same_v<Values, SpriteValues>) {
          return v.name.capacity() + v.source.capacity() + TagBytes(v.tag);
        } else if constexpr (std::is_same_v<Values, TemplateValues>) {
          return v.name.capacity() + v.text.capacity() + v.target.capacity();
        } else {
          return v.data.capacity() * sizeof(std::int32_t);
        }
      },
      values);
}

}  // namespace vkn
