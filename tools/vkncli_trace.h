// The trace of vkncli run --trace: one CSV row per gauge value (every gauge of every unit at the
// start, then every change) and per shot, in the order they happen:
//   map_time,event,unit,team,gauge,value,target,weapon
// event is "gauge" (gauge is its name in the configuration, value its new value) or "shot"
// (target and weapon of the unit that fires).
#pragma once

#include <ostream>
#include <string>

namespace vkn {
class Unit;
class VKNMap;
}  // namespace vkn

namespace vkn::cli {

class Trace {
 public:
  // Writes the header and the gauges of every unit as they stand to out, which must outlive the
  // trace; rows follow as they happen (a long run keeps none of them in memory).
  void Start(VKNMap& map, std::ostream& out);
  void GaugeChanged(Unit& unit, int gIndex);
  void Shot(Unit& sender);

 private:
  void Row(const Unit& unit, const std::string& event, const std::string& gauge,
           const std::string& value, const std::string& target, const std::string& weapon);

  VKNMap* map_ = nullptr;
  std::ostream* out_ = nullptr;
};

}  // namespace vkn::cli
