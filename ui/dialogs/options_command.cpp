// Command Options: the options dialog over the map control's current values.
#include "base/strings.h"
#include "control/vknmap.h"
#include "simulation/run_control.h"
#include "ui/dialogs/options_dialog.h"

namespace vkn {
namespace {

// Gathers the values from the map state, the run control and the configuration. The gauge count
// and names come from the configuration, each interval from the run control under the same index.
OptionsValues CurrentOptions(VKNMap& map) {
  const MapState& state = map.State();
  RunControl& runner = map.Runner();
  const Configuration& config = map.Configuration();
  OptionsValues values;
  values.ShowWalls = state.ShowWalls != 0;
  values.ShowDisabledUnits = state.ShowDisabledUnits != 0;
  values.GaugeTimerEvents = runner.GaugeTimerEvents();
  values.SleepLimit = runner.SleepLimit();
  values.GaugeHeight = state.GaugeHeight;
  values.GaugeTopSpacing = state.GaugeTopSpacing;
  values.GaugeBackColor = config.GaugeBackColor();
  values.KeepUnits = runner.KeepUnits();
  values.TimerIntv = runner.TimerInterval();
  values.UnitTimerIntv = runner.UnitTimerInterval();
  const int gauges = config.UnitGauges();
  for (int i = 0; i < gauges; ++i) {
    values.gauges.push_back({config.UnitGaugeName(i), runner.GaugeTimerIntervalAt(i)});
  }
  return values;
}

// Writes the values back to the state and the run control. GaugeBackColor is left out because it
// only colours the preview.
void TakeOptions(VKNMap& map, const OptionsValues& values) {
  MapState& state = map.State();
  RunControl& runner = map.Runner();
  state.ShowDisabledUnits = values.ShowDisabledUnits ? -1 : 0;
  state.ShowWalls = values.ShowWalls ? -1 : 0;
  runner.SetGaugeTimerEvents(values.GaugeTimerEvents);
  runner.SetSleepLimit(values.SleepLimit);
  runner.SetKeepUnits(values.KeepUnits);
  state.GaugeHeight = values.GaugeHeight;
  state.GaugeTopSpacing = values.GaugeTopSpacing;
  runner.SetTimerInterval(values.TimerIntv);
  runner.SetUnitTimerInterval(values.UnitTimerIntv);
  const int timers = runner.GaugeTimerCount();
  // Stops at the shorter of the two lists: with three gauges in the dialog and two timers, only
  // indexes 0 and 1 are set.
  for (std::size_t i = 0; i < values.gauges.size() && static_cast<int>(i) < timers; ++i) {
    runner.SetGaugeTimerIntervalAt(static_cast<int>(i), values.gauges[i].interval);
  }
  map.Refresh(false, false);
}

}  // namespace

bool OptionsDialog(QWidget* owner, VKNMap& map) {
  const plat::Services& services = map.Platform();
  std::vector<std::string> folders;
  if (services.libraries) folders = services.libraries->SearchFolders();
  frmOptions dialog(CurrentOptions(map), services.settings, services.prompts, std::move(folders),
                    owner);
  dialog.exec();
  // The dialog changes its values while it is open, for instance when the gauge slider moves, so
  // they may be taken only after Result() is true.
  if (!dialog.Result()) return false;
  TakeOptions(map, dialog.Values());
  return true;
}

}  // namespace vkn
