// Units kept by the steps that take them off the map or put them on it: each unit's element text
// (as the clipboard and the map file write it, so with its gauges, team, weapon and target) and
// its place in the map's units, so that a unit comes back where it was, as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/unit_list.h"

namespace vkn {

class EditingMap;

struct UnitRecord {
  int position = 0;  // 1-based place among the map's units
  std::string name;
  std::string text;  // the Unit element
  // The other units aiming at it: a unit that comes back is their target again.
  std::vector<std::string> targetedBy;
};

// Records of units of the map, in ascending place order.
std::vector<UnitRecord> RecordUnits(EditingMap& map, const std::vector<UnitPtr>& units);

// Puts the recorded units back on the map at their places; with select they become the
// selection. Then the map, tree and grid are refreshed.
void RestoreUnits(EditingMap& map, const std::vector<UnitRecord>& records, bool select);

// Takes the recorded units (by name) off the map; the selection loses them. Then the refresh.
void RemoveRecordedUnits(EditingMap& map, const std::vector<UnitRecord>& records);

std::size_t RecordBytes(const std::vector<UnitRecord>& records);

}  // namespace vkn
