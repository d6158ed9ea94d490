// vkncli run: the three kinds of run played on the virtual clock with the standalone host's
// answers, their limits, pauses, refusals and the summary file.
#include <algorithm>
#include <sstream>

#include "tools/cli_fixture.h"
#include "tools/json_reader.h"

namespace vkn::testing {
namespace {

// Message numbers handed to Text(), so the expectations below are built from looked-up texts
// instead of wording spelled out in each test.
constexpr int kIdEliminated = 161;
// The idle alarm's reason is put together from three parts: this prefix, the limit in seconds and
// one of the two suffixes. Turn runs and real-time runs differ only in the suffix, so a test must
// pick the one for its map.
constexpr int kIdIdlePrefix = 154;
constexpr int kIdIdleTurnSuffix = 155;
constexpr int kIdIdleRealTimeSuffix = 156;
constexpr int kIdRunStarted = 3204;
constexpr int kIdRunEnded = 3205;
constexpr int kIdRunModeRefused = 177;

// std::getline drops the newline and gives no extra empty line after a final one. Empty text gives
// an empty list, so a caller that takes front() needs output to be there.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Shared ground for the run tests. RunMap builds the command line, RunWithSummary adds the summary
// file and parses it, and the static helpers check the log line by line and the summary unit by
// unit. Keeping both views matters: the log shows the order of events, the summary the state they
// led to.
class CliRunTest : public CliTest {
 protected:
  // Runs a fixture map under the run rules (one gauge, one weapon attribute, every run mode).
  CliResult RunMap(const std::string& map, std::vector<std::string> options = {}) {
    // The options land after the map operand, so nearly every test here also relies on the program
    // taking options in that place.
    std::vector<std::string> args{"run", "--config", Data("run_rules.vkf"), Data(map)};
    args.insert(args.end(), options.begin(), options.end());
    return Run(args);
  }

  // The run with its summary read back; fails the test when the summary is not JSON.
  JsonValue RunWithSummary(const std::string& map, std::vector<std::string> options,
                           CliResult* result = nullptr) {
    // The name is the same on each call, so a second call within one test overwrites the first
    // summary. A test that compares two files has to name them itself, as SeededRunsAreIdentical
    // does.
    const std::string summary = Scratch("summary.json");
    options.insert(options.end(), {"--summary", summary});
    const CliResult run = RunMap(map, options);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. A failed run therefore carries on to the parse below, which reports the
    // missing or broken summary as well.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Handed over before the parse, so the caller has the output and exit code even when the
    // summary cannot be read.
    if (result) *result = run;
    JsonValue json;
    std::string error;
    // When parsing fails, json keeps its default value, and later lookups in it add failures of
    // their own instead of crashing the test program.
    EXPECT_TRUE(ParseJson(ReadFileBytes(summary), &json, &error)) << error;
    return json;
  }

  // Builds the log line for a fallen unit, the name first and then the message text, as in "Bravo:
  // " followed by the text.
  static std::string Eliminated(const std::string& unit) {
    return unit + ": " + Text(kIdEliminated);
  }
  static std::string RunStarted() { return "[*] " + Text(kIdRunStarted); }
  static std::string RunEnded() { return "[*] " + Text(kIdRunEnded); }

  // Each of expected appears as a whole line of out, in this order (other lines between them).
  static void ExpectLinesInOrder(const std::string& out, const std::vector<std::string>& expected) {
    // One forward scan is enough: taking the earliest match for each expected line leaves the most
    // lines for the rest. Comparison is by whole line, so "Turn 1 (t=1000)--------" cannot be
    // satisfied by a line that merely contains it.
    const std::vector<std::string> lines = SplitLines(out);
    std::size_t at = 0;
    for (const std::string& line : expected) {
      while (at < lines.size() && lines[at] != line) ++at;
      // The fatal assertion leaves only this helper. The calling test goes on with its other
      // checks.
      ASSERT_LT(at, lines.size()) << "line \"" << line << "\" missing or out of order in\n" << out;
      // Steps past the matched line, so an entry listed twice needs two lines in the output.
      // Without this, one "[%] Alpha" could satisfy several shots in a row.
      ++at;
    }
  }

  // Complements ExpectLinesInOrder, which lets extra lines pass: an exact count shows that an
  // event was not logged again.
  static int CountLines(const std::string& out, const std::string& line) {
    const std::vector<std::string> lines = SplitLines(out);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // Returns a reference into summary, which must outlive it. The first unit with the name wins.
  static const JsonValue& UnitNamed(const JsonValue& summary, const std::string& name) {
    for (const JsonValue& unit : summary["units"].items) {
      if (unit["name"].text == name) return unit;
    }
    ADD_FAILURE() << "no unit " << name << " in the summary";
    // A static empty value gives the reference something lasting to point to when the unit is
    // missing. Field lookups on it then record further failures.
    static const JsonValue kNone;
    return kNone;
  }

  // Meant for maps whose units have exactly one gauge, as under the run rules; a unit with another
  // number of gauges fails here.
  static void ExpectUnit(const JsonValue& summary, const std::string& name, bool enabled,
                         int quantity, int hp) {
    const JsonValue& unit = UnitNamed(summary, name);
    EXPECT_EQ(unit["enabled"].boolean, enabled) << name;
    EXPECT_EQ(unit["quantity"].number, quantity) << name;
    // Fatal, so that the index below is not tried on an empty list.
    ASSERT_EQ(unit["gauges"].items.size(), 1u) << name;
    EXPECT_EQ(unit["gauges"][0].number, hp) << name;
  }
};

// --- Real time ---------------------------------------------------------------------------------

// Alpha's rifle hits at once every second (30); Bravo's cannon shoots every 1.5 s (20) and its
// shells fly. Bravo falls at 3.1 s, after which nobody shoots: 20 s later the idle alarm pauses.
TEST_F(CliRunTest, RealTimeDuelPlaysToTheIdlePause) {
  CliResult result;
  const JsonValue summary = RunWithSummary("run_duel.vkm", {}, &result);
  // Bravo goes 100, 70, 40, 10 and is then out: the fourth hit of 30 would leave -20, but the log
  // shows 0. Alpha takes two shells of 20 and ends at 60. The elimination line comes before the
  // line with the final HP.
  ExpectLinesInOrder(
      result.out,
      {RunStarted(), "[%] Alpha", "Bravo: HP = 70/100", "[%] Bravo", "Alpha: HP = 80/100",
       "[%] Alpha", "Bravo: HP = 40/100", "[%] Alpha", "Bravo: HP = 10/100", "[%] Bravo",
       "Alpha: HP = 60/100", "[%] Alpha", Eliminated("Bravo"), "Bravo: HP = 0/100"});
  // The real-time suffix is used because this map runs on the clock. The same text is expected
  // once in the log and again in the error output.
  const std::string reason = Text(kIdIdlePrefix) + " 20 " + Text(kIdIdleRealTimeSuffix);
  EXPECT_EQ(CountLines(result.out, "[\"] " + reason), 1) << result.out;
  EXPECT_EQ(CountLines(result.out, Eliminated("Bravo")), 1);
  EXPECT_EQ(CountLines(result.out, RunEnded()), 1);
  // The pause is reported with its reason and where the run stood.
  EXPECT_NE(result.err.find("paused at map time 23200"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;

  // The fourth rifle hit falls at 3100 and the pause at 23200, an idle time of 20100. At 23100 it
  // is exactly 20000, which does not yet trip the alarm; the 231-tick case below shows the run
  // still going there.
  EXPECT_EQ(summary["mapTime"].number, 23200);
  // Turns are not counted in real time, so the count stays 0 however long the run lasts.
  EXPECT_EQ(summary["turnCount"].number, 0);
  // State 2 goes with a paused run. Runs that stop at their limit give 1 in the tests below.
  EXPECT_EQ(summary["runState"].number, 2);
  ExpectUnit(summary, "Alpha", true, 1, 60);
  // A fallen unit stays in the summary, disabled and with 0 HP, but its quantity is still 1. Check
  // enabled, not quantity, to see whether a unit is out.
  ExpectUnit(summary, "Bravo", false, 1, 0);
  EXPECT_EQ(UnitNamed(summary, "Bravo")["x"].number, 4);
  EXPECT_EQ(UnitNamed(summary, "Bravo")["y"].number, 1);
}

// One stopping point of the duel. ticks is text because it goes straight onto the command line;
// mapTime is 100 times that number.
struct TickCase {
  const char* name;
  std::string ticks;
  int mapTime;
  int alphaHp, bravoHp;
  bool bravoEnabled;
};

class CliRunTickTest : public CliRunTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(CliRunTickTest, StopsAfterTheTicksAskedFor) {
  const TickCase& c = GetParam();
  CliResult result;
  const JsonValue summary = RunWithSummary("run_duel.vkm", {"--ticks", c.ticks}, &result);
  // Reaching the limit is the normal end and is not reported, unlike a pause, so the error output
  // must be empty.
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(summary["mapTime"].number, c.mapTime);
  // Still 1, although the log below ends the run: the summary shows the state at the limit, not
  // the state after the end.
  EXPECT_EQ(summary["runState"].number, 1);
  ExpectUnit(summary, "Alpha", true, 1, c.alphaHp);
  ExpectUnit(summary, "Bravo", c.bravoEnabled, 1, c.bravoHp);
  // The run is ended and the map reset once the summary has been taken.
  EXPECT_EQ(SplitLines(result.out).front(), RunStarted());
  EXPECT_EQ(CountLines(result.out, RunEnded()), 1);
}

// The cases sit on either side of events. At 1000 the first shell has landed (100 to 80) and at
// 1100 the second rifle hit follows (70 to 40). 3100 is the tick in which Bravo falls, and 23100
// is the last tick before the idle pause.
INSTANTIATE_TEST_SUITE_P(
    Duel, CliRunTickTest,
    ::testing::Values(TickCase{"OneTick", "1", 100, 100, 70, true},  // the shell is under way
                      TickCase{"Ten", "10", 1000, 80, 70, true},
                      TickCase{"Eleven", "11", 1100, 80, 40, true},
                      TickCase{"ThirtyOne", "31", 3100, 60, 0, false},
                      TickCase{"TwoHundredThirtyOne", "231", 23100, 60, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The idle alarm at 23.2 s comes before the limit: the run stops there, reported, exit 0.
TEST_F(CliRunTest, PauseBeforeTheLimitIsReported) {
  // 500 ticks would reach map time 50000, well past the pause at 23200, so the limit can't be what
  // stops the run.
  const CliResult result = RunMap("run_duel.vkm", {"--ticks", "500"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.err.find("paused"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(Text(kIdIdleRealTimeSuffix)), std::string::npos) << result.err;
}

// With AutoChooseTarget off the host picks the first candidate, which is the only enemy here.
TEST_F(CliRunTest, HostChoosesTheTargetWhenTheRulesDoNot) {
  std::string rules = ReadFileBytes(Data("run_rules.vkf"));
  const std::string automatic = "AutoChooseTarget=\"True\"";
  // Guards the replace below: if the setting were not in the rules, find would return npos and
  // replace would throw.
  ASSERT_NE(rules.find(automatic), std::string::npos);
  rules.replace(rules.find(automatic), automatic.size(), "AutoChooseTarget=\"False\"");
  WriteFileBytes(Scratch("select.vkf"), rules);
  // Calls Run directly because RunMap always passes the unchanged rules. 40 ticks reach 4000,
  // which takes in the fall of Bravo at 3100.
  const CliResult chosen =
      Run({"run", "--config", Scratch("select.vkf"), Data("run_duel.vkm"), "--ticks", "40"});
  const CliResult automaticRun = RunMap("run_duel.vkm", {"--ticks", "40"});
  EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
  // The logs must match line for line: with a single enemy, the host's choice and the automatic
  // one have to lead to the same duel.
  EXPECT_EQ(chosen.out, automaticRun.out);
  EXPECT_EQ(CountLines(chosen.out, Eliminated("Bravo")), 1);
}

// --- Turns driven by the unit sequence (mode 2) ------------------------------------------------

// Archer's arrows fly (20), the Ogre's club (15) and the Knight's sword (30) hit at once; only
// the Knight stands next to the Ogre. The Ogre has two pieces of 50 HP.
TEST_F(CliRunTest, SequenceTurnsPlayTheDefaultSequence) {
  CliResult result;
  const JsonValue summary = RunWithSummary("run_sequence.vkm", {}, &result);
  // In turn 1 the arrow takes the Ogre from 50 to 30 and the sword uses up the rest, so the next
  // piece shows 50. Turn 2 repeats this with no piece left, hence the elimination. The Knight
  // takes the club twice: 100, 85, 70.
  ExpectLinesInOrder(
      result.out,
      {RunStarted(), "Turn 1 (t=1000)--------", "[%] Archer", "Ogre: HP = 30/50", "[%] Ogre",
       "Knight: HP = 85/100", "[%] Knight", "Ogre: HP = 50/50", "Turn 2 (t=2000)--------",
       "[%] Archer", "Ogre: HP = 30/50", "[%] Ogre", "Knight: HP = 70/100", "[%] Knight",
       Eliminated("Ogre"), "Turn 3 (t=3000)--------", "Turn 10 (t=10000)--------", RunEnded()});
  // The first piece fell without leaving the map: the second stands with the saved gauges.
  EXPECT_EQ(CountLines(result.out, Eliminated("Ogre")), 1);
  // Two shots only, because no enemy is left after turn 2. The remaining turns pass without a
  // shot.
  EXPECT_EQ(CountLines(result.out, "[%] Archer"), 2);
  EXPECT_EQ(result.out.find("Turn 11"), std::string::npos);
  EXPECT_EQ(result.err, "");
  // Ten turns is the default limit. The last shots fall in turn 2 at 2000, so only 8000 of idle
  // time builds up and the alarm stays quiet.
  EXPECT_EQ(summary["turnCount"].number, 10);
  EXPECT_EQ(summary["mapTime"].number, 10000);
  EXPECT_EQ(summary["runState"].number, 1);
  ExpectUnit(summary, "Archer", true, 1, 100);
  ExpectUnit(summary, "Knight", true, 1, 70);
  // Quantity reads 1 here and also after turn 1, when the second piece is still standing. Only
  // enabled and the gauge tell the two states apart.
  ExpectUnit(summary, "Ogre", false, 1, 0);
}

TEST_F(CliRunTest, SequenceTurnLimitEndsAfterTheWholeTurn) {
  CliResult result;
  const JsonValue summary = RunWithSummary("run_sequence.vkm", {"--turns", "1"}, &result);
  // Turn 1 is played to its last action, and turn 2 is not begun.
  ExpectLinesInOrder(
      result.out, {"Turn 1 (t=1000)--------", "[%] Archer", "[%] Ogre", "[%] Knight", RunEnded()});
  // A log line for turn 2 would mean that the limit was checked too late, after the next turn had
  // begun.
  EXPECT_EQ(result.out.find("Turn 2"), std::string::npos) << result.out;
  EXPECT_EQ(summary["turnCount"].number, 1);
  EXPECT_EQ(summary["mapTime"].number, 1000);
  // The Ogre's first piece is gone: the second stands with the saved gauges.
  ExpectUnit(summary, "Ogre", true, 1, 50);
  // One club hit of 15 so far, so the Ogre did act within the single turn.
  ExpectUnit(summary, "Knight", true, 1, 85);
}

// --- Scripted turns (mode 4) -------------------------------------------------------------------

// Each turn the host makes every active unit attack in list order. The Tower's ballista (25,
// flying) shoots every turn, the raiders' spears (6) every other turn; the Tower gains 2 HP when
// a second of map time has passed since its last gain.
TEST_F(CliRunTest, ScriptedTurnsAttackWithEveryActiveUnit) {
  // No limit is passed, so the default of 10 turns applies. Each turn moves the map time by 500,
  // which makes the Tower's gain of one second fall in every other turn.
  CliResult result;
  const JsonValue summary = RunWithSummary("run_scripted.vkm", {}, &result);
  ExpectLinesInOrder(result.out, {RunStarted(),
                                  "Turn 1 (t=500)--------",
                                  "[%] Tower",
                                  "Raider1: HP = 15/40",
                                  "[%] Raider1",
                                  "Tower: HP = 94/100",
                                  "[%] Raider2",
                                  "Tower: HP = 88/100",
                                  "Turn 2 (t=1000)--------",
                                  "[%] Tower",
                                  Eliminated("Raider1"),
                                  "Raider1: HP = 0/40",
                                  "Turn 3 (t=1500)--------",
                                  "[%] Tower",
                                  "Raider2: HP = 15/40",
                                  "[%] Raider2",
                                  "Tower: HP = 84/100",
                                  "Turn 4 (t=2000)--------",
                                  "[%] Tower",
                                  Eliminated("Raider2"),
                                  "Turn 10 (t=5000)--------",
                                  RunEnded()});
  // Raider1 is gone before its turn-3 shot; nobody is left to shoot after turn 4.
  EXPECT_EQ(CountLines(result.out, "[%] Raider1"), 1);
  // Each raider has 40 HP and takes 25 per hit, so two shots fell one (40, 15, 0) and four shots
  // clear both.
  EXPECT_EQ(CountLines(result.out, "[%] Tower"), 4);
  EXPECT_EQ(summary["turnCount"].number, 10);
  EXPECT_EQ(summary["mapTime"].number, 5000);
  EXPECT_EQ(summary["runState"].number, 1);
  ExpectUnit(summary, "Tower", true, 1, 92);  // 84 + 2 in turns 4, 6, 8 and 10
  ExpectUnit(summary, "Raider1", false, 1, 0);
  ExpectUnit(summary, "Raider2", false, 1, 0);
}

// One turn limit with the Tower's HP and whether the second raider still stands at that point.
struct TurnCase {
  const char* name;
  std::string turns;
  int towerHp;
  bool raider2Enabled;
};

class CliRunTurnTest : public CliRunTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CliRunTurnTest, StopsAfterTheTurnsAskedFor) {
  const TurnCase& c = GetParam();
  CliResult result;
  const JsonValue summary = RunWithSummary("run_scripted.vkm", {"--turns", c.turns}, &result);
  const int turns = std::stoi(c.turns);
  EXPECT_EQ(summary["turnCount"].number, turns);
  // This map's turns last 500 each, so three turns end at 1500.
  EXPECT_EQ(summary["mapTime"].number, 500 * turns);
  ExpectUnit(summary, "Tower", true, 1, c.towerHp);
  // Only the enabled flag is compared, as the table holds no HP for the raider.
  EXPECT_EQ(UnitNamed(summary, "Raider2")["enabled"].boolean, c.raider2Enabled);
  EXPECT_EQ(CountLines(result.out,
                       "Turn " + c.turns + " (t=" + std::to_string(500 * turns) + ")--------"),
            1);
  // The space after the number makes the search match that turn number as a whole and not the
  // start of a longer one.
  EXPECT_EQ(result.out.find("Turn " + std::to_string(turns + 1) + " "), std::string::npos);
}

// Turn 1: two spears take the Tower from 100 to 88. Turn 2: no spear, and the gain gives 90. Turn
// 3: only Raider2 is left to throw, which gives 84. Turn 4: the gain gives 86 and the ballista
// fells Raider2.
INSTANTIATE_TEST_SUITE_P(Scripted, CliRunTurnTest,
                         ::testing::Values(TurnCase{"One", "1", 88, true},
                                           TurnCase{"Two", "2", 90, true},
                                           TurnCase{"Three", "3", 84, true},
                                           TurnCase{"Four", "4", 86, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No shot after turn 4: the idle time grows by 500 per turn and passes 20 s in turn 45.
TEST_F(CliRunTest, IdleAlarmPausesATurnRun) {
  CliResult result;
  // The limit must be raised for this test, since the default of 10 turns would end the run long
  // before the alarm.
  const JsonValue summary = RunWithSummary("run_scripted.vkm", {"--turns", "100"}, &result);
  const std::string reason = Text(kIdIdlePrefix) + " 20 " + Text(kIdIdleTurnSuffix);
  EXPECT_EQ(summary["runState"].number, 2);
  // The last shot is at 2000. Turn 44 at 22000 makes the idle time exactly 20000, which is not
  // enough; turn 45 at 22500 makes it 20500.
  EXPECT_EQ(summary["turnCount"].number, 45);
  EXPECT_NE(result.err.find("paused at map time 22500, turn 45: " + reason), std::string::npos)
      << result.err;
  EXPECT_EQ(CountLines(result.out, "[\"] " + reason), 1);
  EXPECT_EQ(result.out.find("Turn 46"), std::string::npos);
}

// --- Seed and summary --------------------------------------------------------------------------

TEST_F(CliRunTest, SeededRunsAreIdentical) {
  // Two file names, so that the second run does not overwrite what the first one wrote.
  const std::string first = Scratch("first.json"), second = Scratch("second.json");
  const CliResult a = RunMap("run_duel.vkm", {"--seed", "12345", "--summary", first});
  // The seed is given in the joined form here and as a separate argument above. Both forms have to
  // yield the same run.
  const CliResult b = RunMap("run_duel.vkm", {"--seed=12345", "--summary", second});
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.err, b.err);
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
  // ReadFileBytes returns empty text for a file it cannot open, so two missing summaries would
  // compare equal above. This check rules that out.
  EXPECT_FALSE(ReadFileBytes(first).empty());
}

TEST_F(CliRunTest, SummaryIsWellFormedJsonWithItsKeysInOrder) {
  const JsonValue summary = RunWithSummary("run_scripted.vkm", {"--turns", "2"});
  ASSERT_EQ(summary.kind, JsonValue::Kind::Object);
  // keys holds the names in the order they were read, so this fails when a key is moved as well as
  // when one is added or dropped.
  EXPECT_EQ(summary.keys, (std::vector<std::string>{"mapTime", "turnCount", "runState", "units"}));
  const JsonValue& units = summary["units"];
  ASSERT_EQ(units.kind, JsonValue::Kind::Array);
  ASSERT_EQ(units.items.size(), 3u);
  const std::vector<std::string> names{"Tower", "Raider1", "Raider2"};
  // The units must also come in this order, so both the list and the keys within each unit are
  // fixed for readers of the summary.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const JsonValue& unit = units[i];
    EXPECT_EQ(unit.keys,
              (std::vector<std::string>{"name", "enabled", "quantity", "x", "y", "gauges"}));
    EXPECT_EQ(unit["name"].text, names[i]);
    // The kind is checked because a value of another kind would quietly read as the default of the
    // boolean field.
    EXPECT_EQ(unit["enabled"].kind, JsonValue::Kind::Bool);
    EXPECT_EQ(unit["gauges"].kind, JsonValue::Kind::Array);
  }
  EXPECT_EQ(units[2]["x"].number, 6);
  EXPECT_EQ(units[2]["y"].number, 2);
}

// Names with quotes and bytes of the Windows code page (old maps, read as such) give valid JSON;
// a map without units gives an empty list; a unit with two gauges lists both.
TEST_F(CliRunTest, SummaryEscapesNamesAndListsEveryGauge) {
  const std::string map = Scratch("names.vkm");
  // The XML names no encoding, and byte E9 alone is not valid UTF-8, so the map must be read in
  // the old code page. Each gauge's value is lower than its maximum, which shows that the summary
  // lists the current value.
  WriteFileBytes(map,
                 "<VornakMap Width=\"4\" Height=\"2\" CellWidth=\"16\" CellHeight=\"16\" "
                 "RunMode=\"1\" UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">"
                 "<Units><Unit Name=\"Scout &quot;7&quot; \\ \xE9\" UnitType=\"2\" X=\"1\" "
                 "Y=\"0\" Enabled=\"-1\"><Gauge0 Max=\"9\" Value=\"4\" /><Gauge1 Max=\"8\" "
                 "Value=\"3\" /></Unit></Units></VornakMap>");
  const std::string summaryPath = Scratch("names.json");
  // No --config here: the map runs under the standard configuration, which allows run mode 1.
  const CliResult result = Run({"run", map, "--ticks", "3", "--summary", summaryPath});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  JsonValue summary;
  std::string error;
  ASSERT_TRUE(ParseJson(ReadFileBytes(summaryPath), &summary, &error)) << error;
  ASSERT_EQ(summary["units"].items.size(), 1u);
  const JsonValue& unit = summary["units"][0];
  // The entity has become a plain quote, the backslash has survived the JSON escaping, and E9 has
  // become the two UTF-8 bytes C3 A9.
  EXPECT_EQ(unit["name"].text, "Scout \"7\" \\ \xC3\xA9");
  ASSERT_EQ(unit["gauges"].items.size(), 2u);
  EXPECT_EQ(unit["gauges"][0].number, 4);
  EXPECT_EQ(unit["gauges"][1].number, 3);
  EXPECT_EQ(summary["mapTime"].number, 300);  // a real-time map's time step is 100 by default

  const std::string empty = Scratch("empty.vkm");
  WriteFileBytes(empty,
                 "<VornakMap Width=\"2\" Height=\"2\" CellWidth=\"16\" CellHeight=\"16\" "
                 "RunMode=\"1\" UnitAttr=\"2\" UnitGauges=\"2\" WeaponAttr=\"2\" MapAttr=\"2\">"
                 "</VornakMap>");
  // Writes to the same path as before, so a summary that was not replaced would show up below as a
  // list with one unit.
  ASSERT_EQ(Run({"run", empty, "--ticks", "2", "--summary", summaryPath}).exitCode, 0);
  ASSERT_TRUE(ParseJson(ReadFileBytes(summaryPath), &summary, &error)) << error;
  // The kind has to be checked first, because items is also empty for a value that is not a list.
  EXPECT_EQ(summary["units"].kind, JsonValue::Kind::Array);
  EXPECT_TRUE(summary["units"].items.empty());
}

TEST_F(CliRunTest, SummaryIntoMissingFolderFails) {
  const std::string summary = Scratch("no/such/folder/summary.json");
  const CliResult result = RunMap("run_duel.vkm", {"--ticks", "2", "--summary", summary});
  // A summary that can't be written gives exit code 1, not the 2 used for a wrong command line.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("summary.json"), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(summary));
}

// --- Refusals ----------------------------------------------------------------------------------

struct RefusedMapCase {
  const char* name;
  std::vector<std::string> args;  // "@" + name: a fixture map; "@rules": the run rules
  const char* message;            // empty: the text of messageId
  // 0 means that message holds the expected text; any other number is looked up with Text() and
  // message is ignored.
  int messageId;
};

class CliRunRefusalTest : public CliRunTest,
                          public ::testing::WithParamInterface<RefusedMapCase> {};

TEST_P(CliRunRefusalTest, ExitsWithOneAndWritesNoSummary) {
  const RefusedMapCase& c = GetParam();
  std::vector<std::string> args{"run"};
  for (const std::string& arg : c.args) {
    // "@rules" has to be tested before the general "@" case, which would otherwise look for a
    // fixture called "rules". Arguments without the mark go through as they are.
    args.push_back(arg == "@rules" ? Data("run_rules.vkf")
                   : arg[0] == '@' ? Data(arg.substr(1))
                                   : arg);
  }
  const std::string summary = Scratch("summary.json");
  // The file exists beforehand, so the test can tell a refusal that leaves an earlier summary
  // alone from one that empties or replaces it.
  WriteFileBytes(summary, "keep me");
  args.insert(args.end(), {"--summary", summary});
  const CliResult result = Run(args);
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const std::string message = c.messageId ? Text(c.messageId) : c.message;
  // Empty text is found in every string, so without this check a missing message would make the
  // search below pass.
  ASSERT_FALSE(message.empty());
  EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  // Nothing on standard output means that not even the run-started line was printed.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(ReadFileBytes(summary), "keep me");
}

// The scripted map is refused here for want of --config, while the tests above play it under the
// run rules. Run mode 0 is refused even with those rules.
INSTANTIATE_TEST_SUITE_P(
    Maps, CliRunRefusalTest,
    ::testing::Values(
        RefusedMapCase{"MissingFile", {"@no_such_map.vkm"}, "no such file", 0},
        RefusedMapCase{"NotXml", {"@prose.vkm"}, "XML Error", 0},
        RefusedMapCase{"RunModeZero", {"--config", "@rules", "@run_mode0.vkm"}, "run mode is 0", 0},
        // The standard configuration allows run modes 1 and 2 only.
        RefusedMapCase{"RunModeNotAllowed", {"@run_scripted.vkm"}, "", kIdRunModeRefused},
        RefusedMapCase{"MissingConfiguration",
                       {"--config", "@no_such_rules.vkf", "@run_duel.vkm"},
                       "no_such_rules.vkf",
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunUsageCase {
  const char* name;
  std::vector<std::string> options;
  const char* map;
  const char* message;
};

class CliRunUsageTest : public CliRunTest, public ::testing::WithParamInterface<RunUsageCase> {};

// Exit code 2 marks a wrong command line; maps and configurations that are refused give 1. The
// summary path is a good one, so the option under test is the only thing to complain about.
TEST_P(CliRunUsageTest, ExitsWithTwoAndRunsNothing) {
  const RunUsageCase& c = GetParam();
  std::vector<std::string> options = c.options;
  options.insert(options.end(), {"--summary", Scratch("summary.json")});
  const CliResult result = RunMap(c.map, options);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(Exists(Scratch("summary.json")));
}

// The number cases sit at the edges: 2147483648 is one above the largest signed 32-bit value and
// 4294967296 one above the largest unsigned one. TurnsInRealTime and TicksInTurns use valid
// numbers and fail only because the limit does not suit the map's run mode.
INSTANTIATE_TEST_SUITE_P(
    BadOptions, CliRunUsageTest,
    ::testing::Values(
        RunUsageCase{"ZeroTicks", {"--ticks", "0"}, "run_duel.vkm", "from 1 to 2147483647"},
        RunUsageCase{"TicksNotANumber", {"--ticks", "ten"}, "run_duel.vkm", "not \"ten\""},
        RunUsageCase{"TicksTooMany", {"--ticks", "2147483648"}, "run_duel.vkm", "from 1 to"},
        RunUsageCase{"NegativeTurns", {"--turns=-3"}, "run_scripted.vkm", "from 1 to"},
        RunUsageCase{"TicksAndTurns",
                     {"--ticks", "5", "--turns", "5"},
                     "run_duel.vkm",
                     "cannot be given together"},
        RunUsageCase{"TurnsInRealTime", {"--turns", "5"}, "run_duel.vkm", "use --ticks"},
        RunUsageCase{"TicksInTurns", {"--ticks", "5"}, "run_scripted.vkm", "use --turns"},
        RunUsageCase{"NegativeSeed", {"--seed", "-1"}, "run_duel.vkm", "--seed takes"},
        RunUsageCase{"SeedTooLarge", {"--seed", "4294967296"}, "run_duel.vkm", "--seed takes"},
        RunUsageCase{"SeedWithText", {"--seed", "7x"}, "run_duel.vkm", "--seed takes"}),
    [](const auto& info) { return std::string(info.param.name); });

// Based on CliTest directly, since help needs neither a map nor the run rules. The general help
// must name the command, and the command's own help its options and default limits.
TEST_F(CliTest, RunHelpShowsItsOptionsAndDefaults) {
  const CliResult all = Run({"--help"});
  EXPECT_NE(all.out.find("run MAP.vkm"), std::string::npos) << all.out;
  const CliResult result = Run({"run", "--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* text :
       {"Usage: vkncli run [OPTIONS] MAP.vkm", "--ticks N", "default 1000", "--turns N",
        "default 10", "--seed S", "--summary FILE", "--config FILE.vkf"}) {
    EXPECT_NE(result.out.find(text), std::string::npos) << text << "\n" << result.out;
  }
}

}  // namespace
}  // namespace vkn::testing
