/*
 * Writes run events as CSV rows straight to a stream. Start stores the map and stream and writes
 * the header and first gauge rows; GaugeChanged and Shot then add rows through Row, which stamps
 * the current map time. Until Start has run, both do nothing.
 */
#include "tools/vkncli_trace.h"

#include "control/vknmap.h"
#include "model/gauge.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "tools/vkncli_csv.h"

namespace vkn::cli {

void Trace::Start(VKNMap& map, std::ostream& out) {
  // Both pointers must be set before the loop below, because GaugeChanged returns early while map_
  // is null.
  map_ = &map;
  out_ = &out;
  out << "map_time,event,unit,team,gauge,value,target,weapon\n";
  for (const UnitPtr& unit : map.ActiveUnits().Items()) {
    for (int g = 0; g < unit->GaugeCount(); ++g) GaugeChanged(*unit, g);
  }
}

void Trace::GaugeChanged(Unit& unit, int gIndex) {
  if (!map_) return;
  const Gauge* gauge = unit.GaugeAddress(gIndex);
  if (!gauge) return;
  const Configuration& config = map_->Configuration();
  // A gauge beyond the configured ones is named by its index: with two configured gauges, index 2
  // gives "2".
  const std::string name =
      gIndex < config.UnitGauges() ? config.UnitGaugeName(gIndex) : std::to_string(gIndex);
  Row(unit, "gauge", name, std::to_string(gauge->Value()), {}, {});
}

void Trace::Shot(Unit& sender) {
  if (!map_) return;
  const std::string target = sender.Target() ? sender.Target()->Name() : std::string();
  const std::string weapon = sender.GetWeapon() ? sender.GetWeapon()->Name() : std::string();
  Row(sender, "shot", {}, {}, target, weapon);
}

// Event and value go out unquoted because the callers pass only fixed words and integers; the
// names go through CsvField.
void Trace::Row(const Unit& unit, const std::string& event, const std::string& gauge,
                const std::string& value, const std::string& target, const std::string& weapon) {
  const std::string team = unit.GetTeam() ? unit.GetTeam()->Name() : std::string();
  *out_ << map_->MapTime() << ',' << event << ',' << CsvField(unit.Name()) << ',' << CsvField(team)
        << ',' << CsvField(gauge) << ',' << value << ',' << CsvField(target) << ','
        << CsvField(weapon) << '\n';
}

}  // namespace vkn::cli
