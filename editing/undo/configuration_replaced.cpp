/*
 * Records what a smaller rule set would cut off the map and puts it back when the step is undone.
 * The constructor has to run while the map still holds the old configuration, since it copies that
 * configuration and the values beyond the new counts. Undo first installs the old rules, which
 * makes room for those values, and then writes them back by position and name. Redo installs the
 * new rules again; the record itself never changes, so both can be repeated.
 */
#include "editing/undo/configuration_replaced.h"

#include <algorithm>

#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"
#include "model/gauge.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"

namespace vkn {
namespace {

// The values of list from index first on.
std::vector<std::int32_t> Tail(const std::vector<std::int32_t>& list, int first) {
  // With five values and first 3, the values at 3 and 4 are returned; a first at or past the end
  // means nothing is cut off.
  if (first < 0 || static_cast<std::size_t>(first) >= list.size()) return {};
  return {list.begin() + first, list.end()};
}

// Overwrites in place and never lengthens the list; values that would land past its end are
// dropped.
void PutTail(std::vector<std::int32_t>& list, int first, const std::vector<std::int32_t>& tail) {
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(first) + i;
    if (at < list.size()) list[at] = tail[i];
  }
}

// Gathers per unit the gauge states and attributes from the first dropped index on. A unit with 4
// gauges under rules with 2 yields the states of gauges 2 and 3.
std::vector<DroppedUnitValues> DroppedOf(const UnitList& list, int firstGauge, int firstAttribute) {
  std::vector<DroppedUnitValues> dropped;
  int position = 0;
  for (const auto& entry : list) {
    // Counted before units without losses are skipped, so that the position is the place in the
    // whole list and not among the records.
    ++position;
    const Unit& unit = *entry.item;
    DroppedUnitValues values;
    for (int i = firstGauge; i < unit.GaugeCount(); ++i) {
      values.gauges.push_back(unit.GaugeAddress(i)->GetState());
    }
    for (int i = firstAttribute; i < unit.DataCount(); ++i)
      values.attributes.push_back(unit.Data(i));
    if (values.gauges.empty() && values.attributes.empty()) continue;
    values.position = position;
    values.name = unit.Name();
    dropped.push_back(std::move(values));
  }
  return dropped;
}

// The item a record was taken of: at its place when the name still matches there, else by name.
template <typename List>
auto FindRecorded(const List& list, int position, const std::string& name)
    -> std::remove_cvref_t<decltype(list.Item(1))> {
  // The position goes first because it tells items of equal name apart; the name check guards
  // against another item having moved there. Null is returned when neither way finds a match.
  if (position >= 1 && position <= list.Count()) {
    const auto& item = list.Item(position);
    if (item->Name() == name) return item;
  }
  if (const auto* found = list.Find(name)) return *found;
  return nullptr;
}

// Record index i belongs to index first + i of the unit: with firstGauge 2, gauges[1] goes to
// gauge 3. Units no longer found, and indexes the unit does not have, are passed over.
void RestoreUnitValues(const UnitList& list, const std::vector<DroppedUnitValues>& dropped,
                       int firstGauge, int firstAttribute) {
  for (const DroppedUnitValues& values : dropped) {
    const UnitPtr unit = FindRecorded(list, values.position, values.name);
    if (!unit) continue;
    for (std::size_t i = 0; i < values.gauges.size(); ++i) {
      if (Gauge* gauge = unit->GaugeAddress(firstGauge + static_cast<int>(i))) {
        gauge->SetState(values.gauges[i]);
      }
    }
    for (std::size_t i = 0; i < values.attributes.size(); ++i) {
      const int index = firstAttribute + static_cast<int>(i);
      if (index < unit->DataCount()) unit->SetData(index, values.attributes[i]);
    }
  }
}

std::size_t BytesOf(const Configuration& config) {
  // The text form is a fair measure of the names, tips and scripts a rule set holds.
  return config.ConfigToText().size();
}

}  // namespace

// The first indexes are the counts of the new rule set, as the entries below them survive. A
// negative count is raised to 0, which keeps the indexes usable and records everything.
ConfigurationReplaced::ConfigurationReplaced(EditingMap& map, const Configuration& next)
    : before_(map.Configuration()),
      after_(next),
      runMode_(map.RunMode()),
      firstGauge_(std::max(next.UnitGauges(), 0)),
      firstUnitAttribute_(std::max(next.UnitAttributes(), 0)),
      firstWeaponAttribute_(std::max(next.WeaponAttributes(), 0)),
      firstMapAttribute_(std::max(next.MapAttributes(), 0)) {
  // Without a map there are no values to record; Undo then only exchanges the configuration.
  if (!map.HasMap()) return;
  units_ = DroppedOf(map.Units().List(), firstGauge_, firstUnitAttribute_);
  templates_ = DroppedOf(map.Templates().List(), firstGauge_, firstUnitAttribute_);
  int position = 0;
  for (const auto& entry : map.Weapons().List()) {
    ++position;
    const Weapon& weapon = *entry.item;
    DroppedWeaponValues values;
    for (int i = firstWeaponAttribute_; i < weapon.DataCount(); ++i) {
      values.attributes.push_back(weapon.Data(i));
    }
    if (values.attributes.empty()) continue;
    values.position = position;
    values.name = weapon.Name();
    weapons_.push_back(std::move(values));
  }
  // The current and the saved map values are separate lists, so each needs its own tail.
  mapValues_ = Tail(map.MapData(), firstMapAttribute_);
  savedMapValues_ = Tail(map.SavedMapData(), firstMapAttribute_);
}

int ConfigurationReplaced::NameId() const {
  return kIdUndoConfiguration;
}

// An estimate: the text length of both rule sets plus the storage reserved by the records, hence
// capacity instead of size.
std::size_t ConfigurationReplaced::Bytes() const {
  std::size_t bytes = BytesOf(before_) + BytesOf(after_);
  for (const auto* list : {&units_, &templates_}) {
    for (const DroppedUnitValues& values : *list) {
      bytes += sizeof(values) + values.name.capacity() +
               values.gauges.capacity() * sizeof(GaugeState) +
               values.attributes.capacity() * sizeof(std::int32_t);
    }
  }
  for (const DroppedWeaponValues& values : weapons_) {
    bytes += sizeof(values) + values.name.capacity() +
             values.attributes.capacity() * sizeof(std::int32_t);
  }
  return bytes + (mapValues_.capacity() + savedMapValues_.capacity()) * sizeof(std::int32_t);
}

// The files the configuration was last opened from and whether it was ever accepted changed
// are facts of its editing, not of the rule set: stepping keeps them as they stand.
void ConfigurationReplaced::Apply(EditingMap& map, const Configuration& rules) {
  // Works on a copy, because before_ and after_ must stay as recorded for further steps.
  Configuration config = rules;
  config.SetConfigPath(map.Configuration().ConfigPath());
  // The flag can be turned on here but not off: it is true when either the map's present
  // configuration or the recorded one was modified.
  config.SetConfigModified(map.Configuration().ConfigModified() || rules.ConfigModified());
  map.ReplaceConfiguration(std::move(config));
}

// The old rules must be in place first, as RestoreDropped skips indexes that do not exist. The run
// mode follows for the same reason, since the new rules may have dropped it, and the refresh comes
// after all values are back.
void ConfigurationReplaced::Undo(EditingMap& map) {
  Apply(map, before_);
  if (!map.HasMap()) return;
  RestoreDropped(map);
  map.SetRunMode(runMode_);
  map.Refresh(true, true);
}

void ConfigurationReplaced::Redo(EditingMap& map) {
  Apply(map, after_);
}

// Relies on the first indexes being those used when recording; a different start would write the
// values to the wrong gauges and attributes.
void ConfigurationReplaced::RestoreDropped(EditingMap& map) const {
  RestoreUnitValues(map.Units().List(), units_, firstGauge_, firstUnitAttribute_);
  RestoreUnitValues(map.Templates().List(), templates_, firstGauge_, firstUnitAttribute_);
  for (const DroppedWeaponValues& values : weapons_) {
    const WeaponPtr weapon = FindRecorded(map.Weapons().List(), values.position, values.name);
    if (!weapon) continue;
    for (std::size_t i = 0; i < values.attributes.size(); ++i) {
      const int index = firstWeaponAttribute_ + static_cast<int>(i);
      if (index < weapon->DataCount()) weapon->SetData(index, values.attributes[i]);
    }
  }
  PutTail(map.MapData(), firstMapAttribute_, mapValues_);
  PutTail(map.SavedMapData(), firstMapAttribute_, savedMapValues_);
}

}  // namespace vkn
