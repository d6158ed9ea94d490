/*
 * Turns units into text records and back, so that steps can take units off the map and return
 * them. RecordUnits writes each unit's element, place and the names of the units aiming at it;
 * RestoreUnits parses the joined elements, merges the new units into their old places and
 * reconnects the targets. RemoveRecordedUnits works by name alone.
 */
#include "editing/undo/unit_records.h"

#include <algorithm>
#include <pugixml.hpp>
#include <unordered_map>

#include "base/xml_text.h"
#include "document/unit_xml.h"
#include "editing/editing_map.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn {

std::vector<UnitRecord> RecordUnits(EditingMap& map, const std::vector<UnitPtr>& units) {
  std::vector<UnitRecord> records;
  records.reserve(units.size());
  UnitList& list = map.Units().List();
  // The element writer grows its text in long steps: each record keeps a copy of its own size.
  std::string text;
  for (const UnitPtr& unit : units) {
    UnitRecord record;
    record.position = list.PositionOf(unit.get());
    // Position 0 means the unit is not in the map's list, so it gets no record.
    if (record.position == 0) continue;
    record.name = unit->Name();
    text.clear();
    AppendUnitElement(text, *unit);
    record.text = text;
    records.push_back(std::move(record));
  }
  // RestoreUnits merges in one forward pass and needs the records in ascending place order. The
  // sort also comes before the index map below, which stores positions in this vector.
  std::sort(records.begin(), records.end(),
            [](const UnitRecord& a, const UnitRecord& b) { return a.position < b.position; });
  std::unordered_map<const Unit*, std::size_t> recorded;
  for (std::size_t i = 0; i < records.size(); ++i) {
    recorded.emplace(list.Item(records[i].position).get(), i);
  }
  for (const auto& entry : list) {
    const UnitPtr& target = entry.item->Target();
    // A unit aiming at itself is not listed among those that target it.
    if (!target || target == entry.item) continue;
    if (auto it = recorded.find(target.get()); it != recorded.end()) {
      records[it->second].targetedBy.push_back(entry.item->Name());
    }
  }
  return records;
}

void RestoreUnits(EditingMap& map, const std::vector<UnitRecord>& records, bool select) {
  if (records.empty() || !map.HasMap()) return;
  std::string text = "<Units>";
  std::size_t size = text.size();
  for (const UnitRecord& record : records) size += record.text.size();
  // The 8 extra bytes are the length of the closing tag.
  text.reserve(size + 8);
  for (const UnitRecord& record : records) text += record.text;
  text += "</Units>";
  pugi::xml_document doc;
  if (!LoadXmlText(doc, text)) return;

  Units& units = map.Units();
  // The count before reading separates the old units from the appended ones in the split below.
  const int before = units.Count();
  ReadUnits(map, doc.child("Units"), ReadUnitsMode::Map);
  map.ViewHost().SetProgress(0);

  // The units read were appended in record order; they go back to their places in one pass
  // over the list rather than one insertion each.
  UnitList& list = units.List();
  std::vector<UnitPtr> others, restored;
  others.reserve(static_cast<std::size_t>(before));
  int position = 0;
  for (const auto& entry : list) {
    (++position <= before ? others : restored).push_back(entry.item);
  }
  std::vector<UnitPtr> order;
  order.reserve(others.size() + restored.size());
  std::size_t o = 0, r = 0;
  while (o < others.size() || r < restored.size()) {
    // Takes a restored unit once its recorded place is the next one to fill, or when no others
    // remain. With others A, B, C and records at 2 and 4, the order becomes A, first, B, second,
    // C.
    const bool next =
        r < restored.size() &&
        (r >= records.size() || records[r].position <= static_cast<int>(order.size()) + 1 ||
         o >= others.size());
    order.push_back(next ? restored[r++] : others[o++]);
  }
  list.Clear();
  for (const UnitPtr& unit : order) list.AddKnownUnique(unit, unit->Name());
  units.Reindex();
  // Pairs records and units by index, which relies on each record having produced one unit, in
  // order. Aiming units no longer in the list are skipped.
  for (std::size_t i = 0; i < records.size() && i < restored.size(); ++i) {
    for (const std::string& name : records[i].targetedBy) {
      if (const UnitPtr* aiming = list.Find(name)) (*aiming)->SetTarget(restored[i]);
    }
  }

  if (select) {
    UnitList& selection = map.SelectionList();
    for (const auto& entry : selection) entry.item->SetSelected(false);
    selection.Clear();
    for (const UnitPtr& unit : restored) {
      unit->SetSelected(true);
      selection.Add(unit, unit->Name());
    }
  }
  map.Refresh(true, false);
}

void RemoveRecordedUnits(EditingMap& map, const std::vector<UnitRecord>& records) {
  if (records.empty() || !map.HasMap()) return;
  Units& units = map.Units();
  UnitList& selection = map.SelectionList();
  for (const UnitRecord& record : records) {
    const UnitPtr* unit = units.List().Find(record.name);
    if (!unit) continue;
    // A copy of the pointer, because the one found points into the list that Remove changes.
    const UnitPtr keep = *unit;
    keep->SetSelected(false);
    selection.RemoveItem(keep.get());
    units.Remove(record.name);
  }
  map.Refresh(true, false);
}

// An estimate from capacities, so spare room in the strings counts too.
std::size_t RecordBytes(const std::vector<UnitRecord>& records) {
  std::size_t bytes = records.capacity() * sizeof(UnitRecord);
  for (const UnitRecord& record : records) {
    bytes += record.text.capacity() + record.name.capacity();
    for (const std::string& name : record.targetedBy) bytes += sizeof(name) + name.capacity();
  }
  return bytes;
}

}  // namespace vkn
