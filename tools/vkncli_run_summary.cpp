/*
 * Builds the JSON by splicing text: JsonObject writes the flat fields, then the closing brace is
 * dropped and the nested array is appended by hand. RunSummaryJson does this for the map and calls
 * UnitJson for each unit, which does the same with the array from GaugeValues.
 */
#include "tools/vkncli_run_summary.h"

#include "control/vknmap.h"
#include "model/gauge.h"
#include "model/unit.h"
#include "model/units.h"
#include "tools/vkncli_json.h"

namespace vkn::cli {
namespace {

std::string GaugeValues(const Unit& unit) {
  std::string values = "[";
  for (int i = 0; i < unit.GaugeCount(); ++i) {
    const GaugePtr gauge = unit.Gauges(i);
    if (i > 0) values += ',';
    // An empty gauge pointer still writes 0, so a value's position in the array stays equal to its
    // gauge index.
    values += std::to_string(gauge ? gauge->Value() : 0);
  }
  return values + "]";
}

std::string UnitJson(const Unit& unit) {
  JsonObject json;
  json.String("name", unit.Name())
      .Bool("enabled", unit.Enabled())
      .Int("quantity", unit.Quantity())
      .Int("x", unit.X())
      .Int("y", unit.Y());
  // The object has no arrays of its own: the gauges go in before its closing brace.
  std::string text = json.Text();
  text.pop_back();
  text += ",\"gauges\":";
  text += GaugeValues(unit);
  text += '}';
  return text;
}

}  // namespace

std::string RunSummaryJson(VKNMap& map) {
  JsonObject head;
  head.Int("mapTime", map.MapTime())
      .Int("turnCount", map.TurnCount())
      .Int("runState", map.RunState());
  std::string text = head.Text();
  text.pop_back();
  text += ",\"units\":[";
  vkn::Units& units = map.Units();
  // Units are counted from 1 here, gauges from 0.
  for (int i = 1; i <= units.Count(); ++i) {
    text += i > 1 ? ",\n  " : "\n  ";
    text += UnitJson(*units.Item(i));
  }
  // With no units the array closes on the same line, as "units":[]}.
  text += units.Count() > 0 ? "\n]}\n" : "]}\n";
  return text;
}

}  // namespace vkn::cli
