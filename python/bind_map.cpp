// vornak.Map: the map control's public properties, methods and collections, its events as
// attributes on_<event>, and the session's steps (open, configure, run).
#include <pybind11/stl.h>

#include "control/vknmap.h"
#include "model/random.h"
#include "model/team.h"
#include "model/unit.h"
#include "python/bindings.h"
#include "python/py_map.h"

namespace vkn::py {
namespace {

using Key = std::variant<int, std::string>;

// An absent key becomes a default-constructed Variant, a position a 32-bit integer and a name a
// string. The Python type has already decided which: 3 is position 3, while "3" is the item named
// 3. A plain Key converts to the optional implicitly, so required arguments can use this function
// too.
Variant KeyVariant(const std::optional<Key>& key) {
  if (!key) return {};
  if (std::holds_alternative<int>(*key))
    return Variant(static_cast<std::int32_t>(std::get<int>(*key)));
  return Variant(std::get<std::string>(*key));
}

// A member that may raise events: what a handler raised meanwhile is raised after it.
template <typename F, typename R, typename... Args>
auto GuardedCall(F f, R (F::*)(VKNMap&, Args...) const) {
  // The unnamed second parameter is never called; the compiler deduces Args from it, as pybind11
  // needs concrete argument types. A lambda taking (VKNMap&, std::int32_t) gives a wrapper taking
  // (PyMap&, std::int32_t), and a Unit& stays a reference to the same unit. The wrapper returns
  // nothing, so a member with a result has to be written out, as SetupMap is.
  return [f](PyMap& self, Args... args) {
    f(self.Map(), std::forward<Args>(args)...);
    // PyHost catches a handler's exception so that it does not unwind through the control's code;
    // it is raised here, once the control has returned. Calls can nest: if an on_impact handler
    // calls DamageUnit and the gauge handler fails, the exception appears inside the on_impact
    // handler first.
    self.Check();
  };
}
// Reads the parameter types from the lambda's call operator, which must be single and const: a
// generic or mutable lambda does not compile here.
template <typename F>
auto Guarded(F f) {
  return GuardedCall(f, &F::operator());
}

// Three lists are joined by position alone: kEventNames, kDocs and the Event enum in py_host.cpp.
// PyHost looks a handler up by its enum value, so a new event must take the same place in each
// list, or handlers would answer the wrong event.
void BindEvents(pyb::class_<PyMap>& cls) {
  // The length comes from the entries, and nothing compares it with kEventNames; with an entry too
  // few the loop below would read past the end. Some entries span several literals, so a missing
  // comma merges two and shifts the rest.
  static const char* const kDocs[] = {
      "on_unit_gauge_change(unit, gauge_index): a gauge of unit changed.",
      "on_unit_eliminated(unit): unit left the map.",
      "on_new_turn(turn_count): a new turn begins (turn modes).",
      "on_sequence(turn_count): a scripted turn (run mode 4): issue the turn's attacks. Without a "
      "handler every active unit attacks in list order.",
      "on_select_target(unit, targets): unit has no target; set unit.Target from the team "
      "targets. Cancellable. Without a handler the first candidate is taken.",
      "on_select_attacker(team_units, action_count): set team_units.Attacker. Cancellable.",
      "on_fire(sender): sender is about to fire. Cancellable.",
      "on_impact(range, attacker, target, weapon): a shot reaches target, range cells from the "
      "point of impact; the host decides the damage (DamageUnit). Without a handler an impact "
      "costs gauge 0 the weapon's attribute 0.",
      "on_run(): a run starts. Cancellable.",
      "on_pause(): a run pauses.",
      "on_continue(): a paused run continues.",
      "on_abort(): a run has ended.",
      "on_new_map(): a new map was set up for the host to fill. Without a handler it is filled "
      "at random.",
      "on_config_changed(): a configuration was applied to the map.",
      "on_config_edit(): the configuration editor is about to open."};
  for (size_t i = 0; i < kEventNames.size(); ++i) {
    const std::string name = "on_" + std::string(kEventNames[i]);
    // Both lambdas capture i by value, because they run after the loop has ended and each property
    // keeps its own index. A value that is neither callable nor None raises TypeError in
    // SetHandler and leaves the earlier handler in place.
    cls.def_property(
        name.c_str(), [i](PyMap& self) { return self.Host().Handler(i); },
        [i](PyMap& self, pyb::object handler) { self.Host().SetHandler(i, std::move(handler)); },
        kDocs[i]);
  }
}

// These bind PyMap's own methods, so Guarded plays no part and raising a handler's exception is
// left to them. The limits of run are keyword-only, as run(5) would not tell ticks from turns. The
// seed is shared by the process: to repeat a result, seed first, then make the same calls in the
// same order.
void BindSessionSteps(pyb::class_<PyMap>& cls) {
  // The argument order is not the order of work: map stands first, but the configuration is
  // applied before the map is opened.
  cls.def(pyb::init<const std::optional<std::string>&, const std::optional<std::string>&, bool>(),
          pyb::arg("map") = pyb::none(), pyb::arg("config") = pyb::none(),
          pyb::arg("accept_import") = false,
          "A map control without a window. config: a configuration file (.vkf) to apply first; "
          "map: a map file (.vkm) to open; accept_import: accept a map made under other numbers "
          "of attributes or gauges.")
      .def("open", &PyMap::Open, pyb::arg("path"), "Reads a map file into the control.")
      .def("set_configuration", &PyMap::SetConfiguration, pyb::arg("path"),
           "Reads a configuration file and applies it to the map.")
      .def("run", &PyMap::Run, pyb::kw_only(), pyb::arg("ticks") = pyb::none(),
           pyb::arg("turns") = pyb::none(),
           "Plays the map in its run mode on a virtual clock: ticks of the map-time timer in real "
           "time (run mode 1, default 1000), else until turn number turns has been played "
           "(default 10). Starts the run when none is going on and leaves it going on afterwards "
           "(stop_run ends it and resets the map). Returns how it ended. An exception raised by "
           "an event handler ends the run and is raised here.")
      .def("stop_run", &PyMap::StopRun, "Ends the run; nothing when none is going on.")
      .def_static(
          "seed", [](std::uint32_t seed) { Session::Seed(seed); }, pyb::arg("seed"),
          "Seeds the process-wide random generator (team colours, random maps, hits).");
}

// Of the setters here, RunMode alone goes through Guarded; another that comes to raise events
// needs it too, or the assignment would not raise a handler's exception. Values with an index are
// methods, since a Python property takes no argument. pybind11 checks integer ranges: ViewX =
// 40000 does not fit 16 bits and raises TypeError before the control is called.
void BindProperties(pyb::class_<PyMap>& cls) {
  // With this policy a wrapper points at the control's own collection without owning it and keeps
  // the Map object alive while the wrapper lives. The explicit reference return types of the
  // lambdas belong to this: without them the lambdas would return by value.
  auto ref = pyb::return_value_policy::reference_internal;
  cls.def_property_readonly("MapWidth", [](PyMap& s) { return s.Map().MapWidth(); })
      .def_property_readonly("MapHeight", [](PyMap& s) { return s.Map().MapHeight(); })
      .def_property_readonly("CellWidth", [](PyMap& s) { return s.Map().CellWidth(); })
      .def_property_readonly("CellHeight", [](PyMap& s) { return s.Map().CellHeight(); })
      .def_property(
          "MapColor", [](PyMap& s) { return s.Map().MapColor(); },
          [](PyMap& s, gdi::COLORREF c) { s.Map().SetMapColor(c); })
      .def_property_readonly("IsDirty", [](PyMap& s) { return s.Map().IsDirty(); })
      .def_property_readonly("ReadOnly", [](PyMap& s) { return s.Map().ReadOnly(); })
      .def_property(
          "Title", [](PyMap& s) { return s.Map().Title(); },
          [](PyMap& s, std::string t) { s.Map().SetTitle(std::move(t)); })
      .def_property(
          "Description", [](PyMap& s) { return s.Map().Description(); },
          [](PyMap& s, std::string t) { s.Map().SetDescription(std::move(t)); })
      .def_property(
          "TimeStep", [](PyMap& s) { return s.Map().TimeStep(); },
          [](PyMap& s, std::int32_t ms) { s.Map().SetTimeStep(ms); })
      .def_property_readonly("MapFileName", [](PyMap& s) { return s.Map().MapFileName(); })
      .def_property(
          "RunMode", [](PyMap& s) { return s.Map().RunMode(); },
          Guarded([](VKNMap& m, std::int32_t mode) { m.SetRunMode(mode); }))
      .def_property_readonly("TurnCount", [](PyMap& s) { return s.Map().TurnCount(); })
      .def_property_readonly("MapTime", [](PyMap& s) { return s.Map().MapTime(); })
      .def_property_readonly(
          "RunState", [](PyMap& s) { return s.Map().RunState(); },
          "0 stopped, 1 running, 2 paused.")
      .def_property_readonly("Running", [](PyMap& s) { return s.Map().Running(); })
      .def_property_readonly("Paused", [](PyMap& s) { return s.Map().Paused(); })
      .def_property(
          "ViewX", [](PyMap& s) { return s.Map().ViewX(); },
          [](PyMap& s, std::int16_t x) { s.Map().SetViewX(x); })
      .def_property(
          "ViewY", [](PyMap& s) { return s.Map().ViewY(); },
          [](PyMap& s, std::int16_t y) { s.Map().SetViewY(y); })
      .def_property(
          "TimerInterval", [](PyMap& s) { return s.Map().TimerInterval(); },
          [](PyMap& s, std::int32_t ms) { s.Map().SetTimerInterval(ms); })
      .def_property(
          "UnitTimerInterval", [](PyMap& s) { return s.Map().UnitTimerInterval(); },
          [](PyMap& s, std::int32_t ms) { s.Map().SetUnitTimerInterval(ms); })
      .def(
          "GaugeTimerInterval",
          [](PyMap& s, std::int32_t i) { return s.Map().GaugeTimerInterval(i); }, pyb::arg("index"))
      .def(
          "SetGaugeTimerInterval",
          [](PyMap& s, std::int32_t i, std::int32_t ms) { s.Map().SetGaugeTimerInterval(i, ms); },
          pyb::arg("index"), pyb::arg("ms"))
      .def(
          "Data", [](PyMap& s, int i) { return s.Map().Data(i); }, pyb::arg("index"),
          "Map attribute index (from 0); error 9 outside.")
      .def(
          "SetData", [](PyMap& s, int i, std::int32_t v) { s.Map().SetData(i, v); },
          pyb::arg("index"), pyb::arg("value"))
      .def_property_readonly("UnitGaugeCount", [](PyMap& s) { return s.Map().UnitGaugeCount(); })
      .def_property_readonly("UnitAttributeCount",
                             [](PyMap& s) { return s.Map().UnitAttributeCount(); })
      .def_property_readonly("WeaponAttributeCount",
                             [](PyMap& s) { return s.Map().WeaponAttributeCount(); })
      .def_property_readonly(
          "Units", [](PyMap& s) -> Units& { return s.Map().Units(); }, ref)
      .def_property_readonly(
          "Teams", [](PyMap& s) -> Teams& { return s.Map().Teams(); }, ref)
      .def_property_readonly(
          "Weapons", [](PyMap& s) -> Weapons& { return s.Map().Weapons(); }, ref)
      .def_property_readonly(
          "Sprites", [](PyMap& s) -> Sprites& { return s.Map().Sprites(); }, ref)
      .def_property_readonly(
          "Templates", [](PyMap& s) -> Templates& { return s.Map().Templates(); }, ref)
      .def_property_readonly(
          "ActiveUnits", [](PyMap& s) { return s.Map().ActiveUnitsTeam(); },
          "The units on the map, as a team.")
      .def_property_readonly("SelectedUnits", [](PyMap& s) { return s.Map().SelectedUnits(); })
      .def_property_readonly(
          "log", [](PyMap& s) { return s.Map().Log().Lines(); },
          "The lines of the battle log that are kept.");
}

// Members that may lead to an event are guarded; SetupMap makes the same check by hand. Run merely
// starts the run, while the lower-case run also moves the virtual clock. The SetTile members name
// no arguments, so Python must pass them by position.
void BindMethods(pyb::class_<PyMap>& cls) {
  // The unit arrives as a reference, so the damage lands on the map's own object, and None raises
  // TypeError before the control is called.
  cls.def("DamageUnit", Guarded([](VKNMap& m, Unit& u, std::int32_t g, std::int32_t amount) {
            m.DamageUnit(u, g, amount);
          }),
          pyb::arg("unit"), pyb::arg("gauge_index"), pyb::arg("amount"),
          "Lowers gauge gauge_index of unit by amount; error 9 for a gauge it does not have.")
      .def("UnitAttack", Guarded([](VKNMap& m, const Key& unit, const std::optional<Key>& target) {
             // Only the target can be an empty Variant: UnitAttack(2) passes 2 and an empty value,
             // UnitAttack(2, 5) passes 2 and 5.
             m.UnitAttack(KeyVariant(unit), KeyVariant(target));
           }),
           pyb::arg("unit"), pyb::arg("target") = pyb::none(),
           "Run mode 4: the unit (name or position) attacks, optionally the unit target.")
      .def("TeamAttack", Guarded([](VKNMap& m, const Key& team, const std::optional<Key>& target) {
             // The two keys count in different collections: TeamAttack(1, 3) means team 1 and unit
             // 3.
             m.TeamAttack(KeyVariant(team), KeyVariant(target));
           }),
           pyb::arg("team"), pyb::arg("target") = pyb::none(),
           "Run mode 4: the team (name or position) attacks, optionally the unit target.")
      .def(
          "IsUnitInRange",
          [](PyMap& s, const Unit& src, const Unit& target) {
            return s.Map().IsUnitInRange(src, target);
          },
          pyb::arg("source"), pyb::arg("target"))
      .def("Run", Guarded([](VKNMap& m, bool step) { m.Run(step); }),
           pyb::arg("step_by_step") = false,
           "Starts the run (the virtual clock only moves in run()).")
      .def("Pause", Guarded([](VKNMap& m, const std::string& reason) { m.Pause(reason); }),
           pyb::arg("reason") = "")
      .def("Abort", Guarded([](VKNMap& m) { m.Abort(); }), "Ends the run; the map is reset.")
      .def("ResetAll", Guarded([](VKNMap& m) { m.ResetAll(); }))
      .def(
          "CancelEvent", [](PyMap& s) { s.Map().CancelEvent(); },
          "Cancels what the event being handled announces.")
      .def("CreateRandomMap", Guarded([](VKNMap& m) { m.CreateRandomMap(); }))
      .def(
          "SetupMap",
          [](PyMap& s, std::int32_t w, std::int32_t h, std::int32_t cw, std::int32_t ch,
             std::int32_t mode) {
            // The result waits until Check has run: if a handler raised meanwhile, Python gets
            // that exception in place of True or False.
            const bool done = s.Map().SetupMap(w, h, cw, ch, mode);
            s.Check();
            return done;
          },
          pyb::arg("width"), pyb::arg("height"), pyb::arg("cell_width") = 32,
          pyb::arg("cell_height") = 32, pyb::arg("run_mode") = 1,
          "Closes the map and builds an empty one; False when the close was cancelled.")
      .def(
          "Refresh", [](PyMap& s, bool u, bool t) { s.Map().Refresh(u, t); },
          pyb::arg("unit_ed") = false, pyb::arg("toolbox") = false)
      .def(
          "SetViewPos", [](PyMap& s, std::int32_t x, std::int32_t y) { s.Map().SetViewPos(x, y); },
          pyb::arg("x"), pyb::arg("y"))
      .def(
          "TileAt",
          [](PyMap& s, std::int32_t x, std::int32_t y) {
            const Tile& t = s.Map().TileAt(x, y);
            // The tuple is a snapshot: a later SetTileZ does not show in it, and changing a cell
            // takes the SetTile members.
            return pyb::make_tuple(t.Texture, t.Wall, t.Z);
          },
          pyb::arg("x"), pyb::arg("y"), "(texture, wall, z) of a cell; error 9 outside.")
      .def("SetTileTexture", [](PyMap& s, std::int32_t x, std::int32_t y,
                                std::int32_t v) { s.Map().SetTileTexture(x, y, v); })
      .def("SetTileWall", [](PyMap& s, std::int32_t x, std::int32_t y,
                             std::int32_t v) { s.Map().SetTileWall(x, y, v); })
      .def("SetTileZ", [](PyMap& s, std::int32_t x, std::int32_t y,
                          std::int32_t v) { s.Map().SetTileZ(x, y, v); })
      .def(
          "WriteLn", [](PyMap& s, const std::string& text) { s.Map().WriteLn(text); },
          pyb::arg("text"), "Appends a line to the battle log.")
      .def("Alert", Guarded([](VKNMap& m, const std::string& text) { m.Alert(text); }),
           pyb::arg("message"), "Shows a message and pauses a run in progress.");
}

}  // namespace

// Members of Map return Units, Teams and other classes that BindObjects registers. pybind11 needs
// a class registered by the time a value is converted, and registering it earlier also puts its
// Python name into the generated signatures.
void BindMap(pyb::module_& m) {
  pyb::enum_<RunEnd>(m, "RunEnd", "How run() ended.")
      .value("LIMIT", RunEnd::kLimit, "the ticks or turns asked for have been played")
      .value("PAUSED", RunEnd::kPaused, "a pause or an alert stopped it")
      .value("STOPPED", RunEnd::kStopped, "the run ended by itself (a host aborted it)")
      .value("STALLED", RunEnd::kStalled, "no timer is left to drive it");
  // No holder is named, so pybind11 uses std::unique_ptr and the Python object owns its PyMap.
  pyb::class_<PyMap> cls(m, "Map", "A map control without a window, answered by Python.");
  BindSessionSteps(cls);
  BindProperties(cls);
  BindMethods(cls);
  BindEvents(cls);
  pyb::tuple events(kEventNames.size());
  // A tuple can be filled only while nothing else refers to it, so this comes before it is made a
  // module attribute. The order is that of the handlers: EVENTS[1] is unit_eliminated, set through
  // on_unit_eliminated.
  for (size_t i = 0; i < kEventNames.size(); ++i) events[i] = pyb::str(std::string(kEventNames[i]));
  m.attr("EVENTS") = events;
}

}  // namespace vkn::py
