// Units, gauges, teams, weapons and sprites with the collections that hold them. Positions are
// counted from 1 as the control counts them; an item is found by position or by name.
#include <pybind11/stl.h>

#include <optional>
#include <vector>

#include "model/gauge.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/team.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "python/bindings.h"

namespace vkn::py {
namespace {

using Key = std::variant<int, std::string>;

// The type of the key picks the overload of Item: 2 asks for the second item, "2" for the item of
// that name. A position is passed on unchanged, so what happens outside 1..Count is decided by
// Item. The deduced return type drops a reference, so the result is returned by value.
template <typename Collection>
auto ItemOf(const Collection& collection, const Key& key) {
  return std::holds_alternative<int>(key) ? collection.Item(std::get<int>(key))
                                          : collection.Item(std::get<std::string>(key));
}

template <typename Collection>
void RemoveOf(Collection& collection, const Key& key) {
  if (std::holds_alternative<int>(key)) {
    collection.Remove(std::get<int>(key));
  } else {
    // The string_view names the overload meant. It points into key, which outlives the call.
    collection.Remove(std::string_view(std::get<std::string>(key)));
  }
}

// A snapshot of the items in order: the collection may change while Python walks it.
template <typename Collection>
pyb::list ItemsOf(const Collection& collection) {
  pyb::list items;
  // Positions run from 1 to Count inclusive: with three items the list holds Item(1), Item(2) and
  // Item(3). An item removed during a Python loop is therefore still visited, and one added during
  // it is not.
  for (int i = 1; i <= collection.Count(); ++i) items.append(collection.Item(i));
  return items;
}

// Count, Item, len(), iteration and [key] of a collection class.
template <typename Class>
void AddCollectionMembers(Class& cls, const char* what) {
  using Collection = typename Class::type;
  // Python would otherwise iterate through __getitem__ starting at 0, which is no position here,
  // so __iter__ is needed and hands out the iterator of an ItemsOf list. Indexing differs from a
  // Python list as well: units[1] is the first item and units[len(units)] the last. The temporary
  // doc string lives until the end of this whole statement, and pybind11 copies it.
  cls.def_property_readonly("Count", &Collection::Count,
                            (std::string("The number of ") + what + ".").c_str())
      .def(
          "Item", [](const Collection& c, const Key& key) { return ItemOf(c, key); },
          pyb::arg("index_or_name"),
          "The item at a position (from 1) or with a name; error 9 or 5 when there is none.")
      .def("__getitem__", [](const Collection& c, const Key& key) { return ItemOf(c, key); })
      .def("__len__", &Collection::Count)
      .def("__iter__", [](const Collection& c) { return ItemsOf(c).attr("__iter__")(); });
}

template <typename Class>
void AddRemove(Class& cls) {
  using Collection = typename Class::type;
  // There is no __delitem__, so Python removes an item with Remove(key) and not with del.
  cls.def(
      "Remove", [](Collection& c, const Key& key) { RemoveOf(c, key); }, pyb::arg("index_or_name"),
      "Removes the item at a position (from 1) or with a name.");
}

// A unit's gauges live inside it and share its ownership: Python holds them through this handle
// (the binding's own ownership rules for such objects would free them on their own).
struct GaugeRef {
  // Must not be null, since operator* does not check it: GaugeOf turns a null pointer into None,
  // and the gauges property asks for indices below GaugeCount.
  GaugePtr gauge;
  // Constness covers the handle, not the gauge, which lets Set write through a const GaugeRef&.
  Gauge& operator*() const { return *gauge; }
};

// Bound as the method Unit.Gauges, with the unit as self. An index for which the unit returns no
// gauge gives None, where Data raises error 9. Each call makes a new handle, so two handles to one
// gauge share its values but do not compare equal in Python.
std::optional<GaugeRef> GaugeOf(const Unit& unit, int index) {
  GaugePtr gauge = unit.Gauges(index);
  if (!gauge) return std::nullopt;
  return GaugeRef{std::move(gauge)};
}

// Python knows GaugeRef and not Gauge, so a member function of Gauge cannot be bound directly; Get
// wraps a const getter in a lambda that goes through the handle first.
template <typename T>
auto Get(T (Gauge::*getter)() const) {
  return [getter](const GaugeRef& g) { return ((*g).*getter)(); };
}
// Accepts a non-const member that takes one argument and returns nothing. Increase and Decrease
// have that shape too, so they are bound with it as methods.
template <typename T>
auto Set(void (Gauge::*setter)(T)) {
  return [setter](const GaugeRef& g, T value) { ((*g).*setter)(value); };
}

void BindGauge(pyb::module_& m) {
  pyb::class_<GaugeRef>(m, "Gauge", "A gauge of a unit (hit points, ammunition...).")
      .def_property("Value", Get(&Gauge::Value), Set(&Gauge::SetValue))
      .def_property("Max", Get(&Gauge::Max), Set(&Gauge::SetMax))
      .def_property("Vital", Get(&Gauge::Vital), Set(&Gauge::SetVital),
                    "An empty vital gauge costs its unit an individual.")
      .def_property("Interval", Get(&Gauge::Interval), Set(&Gauge::SetInterval))
      .def_property("Increment", Get(&Gauge::Increment), Set(&Gauge::SetIncrement))
      .def_property("IncrLowerLimit", Get(&Gauge::IncrLowerLimit), Set(&Gauge::SetIncrLowerLimit))
      .def_property("IncrUpperLimit", Get(&Gauge::IncrUpperLimit), Set(&Gauge::SetIncrUpperLimit))
      .def_property_readonly("LastTimer", Get(&Gauge::LastTimer))
      .def_property("Rate", Get(&Gauge::Rate), Set(&Gauge::SetRate), "Value / Max.")
      .def_property_readonly("Index", Get(&Gauge::GaugeIndex),
                             "The gauge's index in its unit (from 0).")
      .def("GetString", Get(&Gauge::GetString), "The gauge as text, \"75/100\".")
      .def("Increase", Set(&Gauge::Increase), pyb::arg("amount"))
      .def("Decrease", Set(&Gauge::Decrease), pyb::arg("amount"))
      .def("__repr__", [](const GaugeRef& g) { return "<Gauge " + (*g).GetString() + ">"; });
}

// The shared_ptr holder has to stay: PyHost hands events a shared_ptr where the control has one,
// and the collections work with UnitPtr. A unit held by Python thus remains a valid object after
// it has been removed from the map. There is no constructor; Python gets new units from Units.Add,
// CopyUnit and AddFromTemplate, or a template from Templates.Add.
void BindUnit(pyb::module_& m) {
  pyb::class_<Unit, std::shared_ptr<Unit>>(m, "Unit", "A unit of the map, or a template.")
      .def_property("Name", &Unit::Name, &Unit::SetName)
      .def_property_readonly("Index", &Unit::Index)
      .def_property("X", &Unit::X, &Unit::SetX)
      .def_property("Y", &Unit::Y, &Unit::SetY)
      .def_property_readonly("Z", &Unit::Z)
      .def_property("Width", &Unit::Width, &Unit::SetWidth)
      .def_property("Height", &Unit::Height, &Unit::SetHeight)
      .def_property("UnitType", &Unit::UnitType, &Unit::SetUnitType)
      .def_property("Orientation", &Unit::Orientation, &Unit::SetOrientation)
      .def_property("Speed", &Unit::Speed, &Unit::SetSpeed)
      .def_property("Quantity", &Unit::Quantity, &Unit::SetQuantity, "The individuals of the unit.")
      .def_property("Enabled", &Unit::Enabled, &Unit::SetEnabled,
                    "The unit is on the map (False once eliminated).")
      .def_property_readonly("ReadyToFire", &Unit::ReadyToFire)
      .def_property_readonly("LastShoot", &Unit::LastShoot)
      .def_property_readonly("Selected", &Unit::Selected)
      .def_property_readonly("IsMoving", &Unit::IsMoving)
      .def_property_readonly("RunTimeOnly", &Unit::RunTimeOnly)
      .def_property_readonly("IsTemplate", &Unit::IsTemplate)
      .def_property("StaticImage", &Unit::StaticImage, &Unit::SetStaticImage)
      .def("Data", &Unit::Data, pyb::arg("index"), "Attribute index (from 0); error 9 outside.")
      .def("SetData", &Unit::SetData, pyb::arg("index"), pyb::arg("value"))
      .def_property_readonly("DataCount", &Unit::DataCount)
      .def("Gauges", &GaugeOf, pyb::arg("index"), "Gauge index (from 0), or None.")
      .def_property_readonly("GaugeCount", &Unit::GaugeCount)
      .def_property_readonly(
          "gauges",
          [](const Unit& u) {
            std::vector<GaugeRef> gauges;
            // Gauges count from 0, unlike the collections: three gauges are 0, 1 and 2. The result
            // becomes a new Python list, so changing the list leaves the unit alone, while
            // changing a gauge in it changes the unit's gauge.
            for (int i = 0; i < u.GaugeCount(); ++i) gauges.push_back(GaugeRef{u.Gauges(i)});
            return gauges;
          },
          "Every gauge of the unit in order.")
      .def_property("Team", &Unit::GetTeam, &Unit::SetTeam)
      .def_property("Weapon", &Unit::GetWeapon, &Unit::SetWeapon)
      .def_property("Sprite", &Unit::GetSprite, &Unit::SetSprite)
      .def_property("Target", &Unit::Target, &Unit::SetTarget)
      .def_property("Tag", &Unit::Tag, &Unit::SetTag)
      .def_property("Template", &Unit::Template, &Unit::SetTemplate)
      .def("SetPos", &Unit::SetPos, pyb::arg("x") = pyb::none(), pyb::arg("y") = pyb::none())
      .def("MoveTo", &Unit::MoveTo, pyb::arg("x"), pyb::arg("y"))
      .def("MoveBy", &Unit::MoveBy, pyb::arg("dx"), pyb::arg("dy"))
      .def("StopMoving", &Unit::StopMoving)
      .def("__repr__", [](const Unit& u) { return "<Unit " + u.Name() + ">"; });
}

// Items are found by position, not by name, and iteration takes a snapshot as in the collections.
// A team passed to on_select_target or on_select_attacker may exist for that event alone and is
// then merely lent, so a handler must not keep it after returning. Attacker is bound as a plain
// field: on_select_attacker answers by assigning it on the team it was given, and its return value
// is ignored.
void BindTeam(pyb::module_& m) {
  pyb::class_<Team, std::shared_ptr<Team>> team(m, "Team", "A team: a list of units.");
  team.def_property("Name", &Team::Name, &Team::SetName)
      .def_property_readonly("Index", &Team::Index)
      .def_property("Color", &Team::Color, &Team::SetColor)
      .def_readwrite("Attacker", &Team::Attacker,
                     "The unit to attack, set by the host in on_select_attacker.")
      .def_property_readonly("Count", &Team::Count)
      .def("Item", &Team::Item, pyb::arg("position"), "The unit at a position (from 1).")
      .def("__getitem__", &Team::Item)
      .def("__len__", &Team::Count)
      .def("__iter__", [](const Team& t) { return ItemsOf(t).attr("__iter__")(); })
      .def("ItemName", &Team::ItemName, pyb::arg("position"))
      .def("ItemWithAttribute", &Team::ItemWithAttribute, pyb::arg("attribute_index"),
           pyb::arg("compare_options"), pyb::arg("vref"))
      .def("ItemWithRelAttribute", &Team::ItemWithRelAttribute, pyb::arg("attribute_index"),
           pyb::arg("order"))
      .def("Sort", &Team::Sort, pyb::arg("attribute_index"), pyb::arg("sort_order"))
      .def("__repr__", [](const Team& t) { return "<Team " + t.Name() + ">"; });
}

// Attributes count from 0. Data(0) has a use of its own: without an on_impact handler it is the
// amount an impact takes from gauge 0.
void BindWeapon(pyb::module_& m) {
  pyb::class_<Weapon, std::shared_ptr<Weapon>>(m, "Weapon", "A weapon units carry.")
      .def_property("Name", &Weapon::Name, &Weapon::SetName)
      .def_property_readonly("Index", &Weapon::Index)
      .def_property("Targets", &Weapon::Targets, &Weapon::SetTargets)
      .def_property("MinRange", &Weapon::MinRange, &Weapon::SetMinRange)
      .def_property("MaxRange", &Weapon::MaxRange, &Weapon::SetMaxRange)
      .def_property("SplashRange", &Weapon::SplashRange, &Weapon::SetSplashRange)
      .def_property("CanMissTarget", &Weapon::CanMissTarget, &Weapon::SetCanMissTarget)
      .def_property("Interval", &Weapon::Interval, &Weapon::SetInterval)
      .def_property("Duration", &Weapon::Duration, &Weapon::SetDuration)
      .def_property("MissileSpeed", &Weapon::MissileSpeed, &Weapon::SetMissileSpeed)
      .def_property("Sprite", &Weapon::GetSprite, &Weapon::SetSprite)
      .def_property("StaticImage", &Weapon::StaticImage, &Weapon::SetStaticImage)
      .def("Data", &Weapon::Data, pyb::arg("index"), "Attribute index (from 0); error 9 outside.")
      .def("SetData", &Weapon::SetData, pyb::arg("index"), pyb::arg("value"))
      .def_property_readonly("DataCount", &Weapon::DataCount)
      .def_property("Tag", &Weapon::Tag, &Weapon::SetTag)
      .def("__repr__", [](const Weapon& w) { return "<Weapon " + w.Name() + ">"; });
}

void BindSprite(pyb::module_& m) {
  pyb::class_<Sprite, std::shared_ptr<Sprite>>(m, "Sprite", "A strip of images.")
      .def_property("Name", &Sprite::Name, &Sprite::SetName)
      .def_property_readonly("Index", &Sprite::Index)
      .def_property("Source", &Sprite::Source, &Sprite::SetSource)
      .def_property_readonly("UseMask", &Sprite::UseMask)
      .def_property_readonly("ImageWidth", &Sprite::ImageWidth)
      .def_property_readonly("ImageHeight", &Sprite::ImageHeight)
      .def_property_readonly("ImageCols", &Sprite::ImageCols)
      .def_property_readonly("ImageRows", &Sprite::ImageRows)
      .def_property("Tag", &Sprite::Tag, &Sprite::SetTag)
      .def("__repr__", [](const Sprite& s) { return "<Sprite " + s.Name() + ">"; });
}

// The collections have neither a constructor nor a shared holder, because the control owns them.
// Python reaches them through the properties of Map, which return references tied to the Map
// object, so the wrappers never delete a collection.
void BindCollections(pyb::module_& m) {
  pyb::class_<Units> units(m, "Units", "The units of the map.");
  AddCollectionMembers(units, "units");
  AddRemove(units);
  units
      .def("Add", &Units::Add, pyb::arg("x"), pyb::arg("y"), pyb::arg("width") = 1,
           pyb::arg("height") = 1, pyb::arg("unit_type") = 1, pyb::arg("name") = "",
           "A new neutral unit placed at (x, y).")
      .def(
          "CopyUnit",
          [](Units& u, const UnitPtr& source, std::int32_t x, std::int32_t y,
             const std::string& name) { return u.CopyUnit(source, x, y, name); },
          pyb::arg("source"), pyb::arg("x"), pyb::arg("y"), pyb::arg("name") = "")
      .def(
          "AddFromTemplate",
          [](Units& u, const Key& key, std::int32_t x, std::int32_t y, const std::string& name) {
            // The key finds the template, while name is for the new unit: AddFromTemplate(2, 5, 7,
            // "Alpha") uses the second template and places Alpha at (5, 7).
            return std::holds_alternative<int>(key)
                       ? u.AddFromTemplate(std::get<int>(key), x, y, name)
                       : u.AddFromTemplate(std::string_view(std::get<std::string>(key)), x, y,
                                           name);
          },
          pyb::arg("template"), pyb::arg("x"), pyb::arg("y"), pyb::arg("name") = "");

  pyb::class_<Teams> teams(m, "Teams", "The teams of the map.");
  AddCollectionMembers(teams, "teams");
  AddRemove(teams);
  // A colour left out reaches Add as None. Team colours are among the things Map.seed makes
  // repeatable.
  teams.def("Add", &Teams::Add, pyb::arg("name") = "", pyb::arg("color") = pyb::none())
      .def_property_readonly("Neutrals", &Teams::Neutrals, "The team of the units of no team.");

  pyb::class_<Weapons> weapons(m, "Weapons", "The weapons of the map.");
  AddCollectionMembers(weapons, "weapons");
  AddRemove(weapons);
  weapons.def("Add", &Weapons::Add, pyb::arg("name") = "", pyb::arg("max_range") = 1);

  pyb::class_<Sprites> sprites(m, "Sprites", "The sprites of the map.");
  AddCollectionMembers(sprites, "sprites");
  AddRemove(sprites);
  sprites.def(
      "Add", [](Sprites& s, const std::string& name) { return s.Add(name); }, pyb::arg("name") = "",
      "A new sprite with the built-in images.");

  pyb::class_<Templates> templates(m, "Templates", "The unit templates of the map.");
  AddCollectionMembers(templates, "templates");
  AddRemove(templates);
  // A template has no place on the map, so there is no x or y; unlike in Units.Add, the size and
  // type must be given.
  templates.def("Add", &Templates::Add, pyb::arg("width"), pyb::arg("height"),
                pyb::arg("unit_type"), pyb::arg("name") = "");
}

}  // namespace

// Unit refers to Team, Weapon and Sprite before they are registered. That works because pybind11
// looks a class up when a value is converted, which happens after the module has loaded. Default
// arguments are the exception, being converted while the member is defined: those used here are
// numbers, strings and None, but a default of a bound class would need that class registered
// first.
void BindObjects(pyb::module_& m) {
  BindGauge(m);
  BindUnit(m);
  BindTeam(m);
  BindWeapon(m);
  BindSprite(m);
  BindCollections(m);
}

}  // namespace vkn::py
