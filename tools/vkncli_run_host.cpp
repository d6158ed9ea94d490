#include "tools/vkncli_run_host.h"

#include "control/vknmap.h"
#include "model/unit.h"

namespace vkn::cli {

void RunHost::Attach(VKNMap& map) {
  StandardHost::Attach(map);
  map_ = &map;
  map.Log().SetListener(this);
  // Every line is printed as it is written: however long the run, the log keeps none of them.
  map.Log().SetKeptLines(0);
}

// A script would stop issuing attacks once the run no longer goes on: an attack made while the
// run is paused would wait for its shot with the map-time timer standing still.
void RunHost::Sequence(int /*turnCount*/) {
  if (!map_) return;
  for (const UnitPtr& unit : map_->ActiveUnits().Items()) {
    if (!map_->Running() || map_->Paused()) return;
    if (!unit->Enabled()) continue;  // eliminated earlier in this turn
    map_->UnitAttack(Variant(unit->Name()));
  }
}

// The run writes its pause line just before it raises the event.
void RunHost::Pause() {
  pauseSeen_ = true;
  const std::string prefix = log_line::Paused("");
  pauseReason_ = lastLine_.compare(0, prefix.size(), prefix) == 0 ? lastLine_.substr(prefix.size())
                                                                  : std::string();
}

void RunHost::UnitGaugeChange(Unit& unit, int gIndex) {
  if (trace_) trace_->GaugeChanged(unit, gIndex);
}

void RunHost::Fire(Unit& sender) {
  if (trace_) trace_->Shot(sender);
}

void RunHost::LineAppended(int index) {
  if (!map_) return;
  lastLine_ = map_->Log().Line(index);
  out_ << lastLine_ << '\n';
}

}  // namespace vkn::cli
