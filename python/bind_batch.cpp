// vornak._vornak.play_batch and team_outcomes: the batch of vkncli batch, its rows as Python
// tuples; vornak.batch makes a DataFrame of them.
#include <pybind11/stl.h>

#include <filesystem>

#include "control/batch.h"
#include "python/bindings.h"
#include "python/py_map.h"

namespace vkn::py {
namespace {

// Builds the header in the order Row appends its values, so the two must change together. Teams
// "A" and "B" give 5 + 2 * 2 + 1 = 10 columns; with no outcomes just the six fixed ones remain.
std::vector<std::string> Columns(const std::vector<RunOutcome>& outcomes) {
  std::vector<std::string> columns{"seed", "map_time", "turns", "shots", "hits"};
  if (!outcomes.empty()) {
    // Team names come from the first outcome alone, so the header fits the rows only while each
    // run lists the same teams in the same order.
    for (const TeamOutcome& team : outcomes.front().teams) {
      columns.push_back(team.name + "_units");
      columns.push_back(team.name + "_vital");
    }
  }
  columns.push_back("winner");
  return columns;
}

pyb::tuple Row(const RunOutcome& o) {
  pyb::list row;
  row.append(o.seed);
  row.append(o.mapTime);
  row.append(o.turns);
  row.append(o.shots);
  row.append(o.hits);
  for (const TeamOutcome& team : o.teams) {
    row.append(team.units);
    row.append(team.vital);
  }
  // An empty winner becomes None, which keeps the row as long as the header.
  row.append(o.winner.empty() ? pyb::none() : pyb::cast(o.winner));
  return pyb::tuple(row);
}

// The kind starts as kMap, so "map" passes through the chain unchanged and an unknown word raises
// ValueError. The object and field names are passed on unchecked.
MapSetting SettingOf(const std::string& kind, const std::string& object, const std::string& field,
                     std::int32_t value) {
  MapSetting setting{MapSetting::Kind::kMap, object, field, value};
  if (kind == "weapon") {
    setting.kind = MapSetting::Kind::kWeapon;
  } else if (kind == "unit") {
    setting.kind = MapSetting::Kind::kUnit;
  } else if (kind != "map") {
    throw pyb::value_error("a setting is of a weapon, a unit or the map, not \"" + kind + "\"");
  }
  return setting;
}

// A relative path is resolved against the working directory at the time of the call.
std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

// Checks the arguments, plays the batch without the GIL, then turns the outcomes into Python rows.
// The result is all or nothing: one failed run raises and the rows built so far are dropped.
pyb::tuple PlayBatchRows(
    const std::string& map, int runs, std::uint32_t seed, int jobs,
    const std::optional<std::string>& config, std::optional<std::int64_t> ticks,
    std::optional<std::int64_t> turns, const std::string& hitChance, const std::string& damage,
    bool acceptImport,
    const std::vector<std::tuple<std::string, std::string, std::string, std::int32_t>>&
        mapSettings) {
  if (runs < 1) throw pyb::value_error("runs counts from 1");
  if (jobs < 1) throw pyb::value_error("jobs counts from 1");
  // Tests presence, not value: ticks=0 with turns=5 is refused here, while leaving out both
  // passes.
  if (ticks && turns) throw pyb::value_error("give ticks or turns, not both");
  if ((ticks && *ticks < 1) || (turns && *turns < 1)) {
    throw pyb::value_error("ticks and turns count from 1");
  }
  // Both empty or both filled passes; one without the other is refused.
  if (hitChance.empty() != damage.empty()) {
    throw pyb::value_error("hit_chance_attr and damage_attr go together");
  }
  BatchSettings settings;
  settings.mapPath = Absolute(map);
  settings.configPath = config ? Absolute(*config) : std::string();
  settings.acceptImport = acceptImport;
  settings.ticks = ticks;
  settings.turns = turns;
  settings.hitChanceAttribute = hitChance;
  settings.damageAttribute = damage;
  settings.libraries = &ModuleLibraries();
  for (const auto& [kind, object, field, value] : mapSettings) {
    settings.mapSettings.push_back(SettingOf(kind, object, field, value));
  }
  // Declared outside the block below so that the results outlive it and are read with the GIL held
  // again.
  std::optional<std::string> refused;
  std::vector<RunOutcome> outcomes;
  {
    // Lets other Python threads run during the batch. No Python object may be touched until the
    // block ends, which takes the GIL back, also when an exception leaves it.
    pyb::gil_scoped_release released;
    refused = CheckBatch(settings);
    if (!refused) outcomes = PlayBatch(settings, seed, runs, jobs);
  }
  if (refused) RaiseControlError(0, *refused);
  pyb::list rows;
  for (const RunOutcome& o : outcomes) {
    if (!o.error.empty()) {
      RaiseControlError(0, "The run with seed " + std::to_string(o.seed) + " failed: " + o.error);
    }
    rows.append(Row(o));
  }
  return pyb::make_tuple(Columns(outcomes), rows);
}

}  // namespace

void BindBatch(pyb::module_& m) {
  // The pyb::arg entries match the C++ parameters by position, so both lists must keep the same
  // order.
  m.def("play_batch", &PlayBatchRows, pyb::arg("map"), pyb::arg("runs"), pyb::arg("seed") = 1,
        pyb::arg("jobs") = 1, pyb::arg("config") = pyb::none(), pyb::arg("ticks") = pyb::none(),
        pyb::arg("turns") = pyb::none(), pyb::arg("hit_chance_attr") = "",
        pyb::arg("damage_attr") = "", pyb::arg("accept_import") = false,
        pyb::arg("settings") =
            std::vector<std::tuple<std::string, std::string, std::string, std::int32_t>>{},
        "(columns, rows) of a batch played by the built-in rules. settings: (kind, name, field, "
        "value) set on the map before every run, kind \"weapon\", \"unit\" or \"map\".");
  m.def(
      "team_outcomes",
      [](PyMap& map) {
        std::vector<std::tuple<std::string, int, std::int64_t>> teams;
        for (const TeamOutcome& t : TeamOutcomes(map.Map())) {
          teams.emplace_back(t.name, t.units, t.vital);
        }
        return teams;
      },
      pyb::arg("map"),
      "(name, units left, summed vital gauges) of every team of the map, in collection order.");
  m.def(
      "apply_setting",
      [](PyMap& map, const std::string& kind, const std::string& object, const std::string& field,
         std::int32_t value) {
        // SettingOf runs first, so an unknown kind raises before the map is touched.
        if (auto refused = ApplyMapSetting(map.Map(), SettingOf(kind, object, field, value))) {
          RaiseControlError(0, *refused);
        }
      },
      pyb::arg("map"), pyb::arg("kind"), pyb::arg("name"), pyb::arg("field"), pyb::arg("value"),
      "Sets a value on the map as play_batch's settings do.");
}

}  // namespace vkn::py
