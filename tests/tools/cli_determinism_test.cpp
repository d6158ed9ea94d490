// Determinism of engagements: the same map, configuration and seed give the same battle log and
// the same summary, byte for byte, from one `vkncli run` to the next and in the headless session
// the editor's control runs in; the seed decides what a random map holds.
#include <algorithm>
#include <sstream>
#include <string>

#include "control/session.h"
#include "control/standard_host.h"
#include "document/map_file_writer.h"
#include "model/gauge.h"
#include "model/unit.h"
#include "model/units.h"
#include "platform/scripted_prompts.h"
#include "simulation/battle_log.h"
#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

constexpr int kIdTeamsPrompt = 1122;
constexpr int kIdUnitsPrompt = 1121;
constexpr std::int64_t kTicks = 400;

// Every line of the log as it is written, as vkncli prints it.
class PrintedLog : public BattleLogListener {
 public:
  explicit PrintedLog(BattleLog& log) : log_(log) { log_.SetListener(this); }
  ~PrintedLog() override { log_.SetListener(nullptr); }
  void LineAppended(int index) override { text += log_.Line(index) + "\n"; }
  std::string text;

 private:
  BattleLog& log_;
};

// Where every unit stands and what its gauges hold.
std::string UnitStates(VKNMap& map) {
  std::ostringstream out;
  for (const auto& entry : map.Units().List()) {
    const Unit& unit = *entry.item;
    out << unit.Name() << ' ' << unit.Enabled() << ' ' << unit.Quantity() << ' ' << unit.X() << ','
        << unit.Y();
    for (int g = 0; g < map.UnitGaugeCount(); ++g) out << ' ' << unit.Gauges(g)->Value();
    out << '\n';
  }
  return out.str();
}

class DeterminismTest : public CliTest {
 protected:
  // The text of a random map of 3 teams and 60 units made after seeding with seed, in a session
  // of its own.
  static std::string RandomMapText(std::uint32_t seed) {
    plat::ScriptedPromptService prompts{[](const std::string& m) { ADD_FAILURE() << m; }};
    HeadlessServices services;
    services.UsePrompts(prompts);
    Session session(services, {});
    EXPECT_TRUE(session.Start());
    Session::Seed(seed);
    prompts.ExpectInputBox(Text(kIdTeamsPrompt), std::string("3"))
        .ExpectInputBox(Text(kIdUnitsPrompt), std::string("60"));
    EXPECT_TRUE(session.Map().SetupMap(30, 20, 16, 16, kRunModeRealTime, kGenerateRandom));
    EXPECT_EQ(session.Map().Units().Count(), 60);
    // The default title counts the maps of the process; only the generated content matters.
    session.Map().SetTitle("Random");
    return MapFileText(session.Map());
  }

  // A run of the map file for kTicks ticks in the headless session with the standalone host's
  // answers: its battle log as vkncli prints it, and the units' states where it stopped.
  static std::pair<std::string, std::string> HeadlessRun(const std::string& path,
                                                         std::uint32_t seed) {
    StandardHost host;
    SessionOptions options;
    options.events = &host;
    Session session(options);
    EXPECT_TRUE(session.Start());
    Session::Seed(seed);
    EXPECT_TRUE(session.OpenMap(path));
    host.Attach(session.Map());
    PrintedLog log(session.Map().Log());
    EXPECT_TRUE(session.StartRun());
    EXPECT_EQ(session.RunTicks(kTicks), RunEnd::kLimit);
    std::string states = UnitStates(session.Map());
    session.StopRun();
    return {log.text, states};
  }

  // The random map of seed saved where vkncli can read it.
  std::string SavedRandomMap(std::uint32_t seed) {
    const std::string path = Scratch("random" + std::to_string(seed) + ".vkm");
    WriteFileBytes(path, RandomMapText(seed));
    return path;
  }
};

TEST_F(DeterminismTest, TheSeedDecidesWhatARandomMapHolds) {
  const std::string first = RandomMapText(1);
  // Compared whole, shown only where they part: a map text is long.
  const std::string again = RandomMapText(1);
  EXPECT_TRUE(again == first) << "the same seed made another map; they part at byte "
                              << std::mismatch(first.begin(), first.end(), again.begin()).first -
                                     first.begin();
  EXPECT_TRUE(RandomMapText(2) != first) << "another seed made the same map";
}

TEST_F(DeterminismTest, TheSameMapAndSeedGiveTheSameLogAndSummaryInEveryRun) {
  const std::string map = SavedRandomMap(3);
  const std::string ticks = std::to_string(kTicks);
  const std::string summaries[] = {Scratch("first.json"), Scratch("second.json")};
  CliResult runs[2];
  for (int i = 0; i < 2; ++i) {
    runs[i] = Run({"run", map, "--seed", "9", "--ticks", ticks, "--summary", summaries[i]});
    ASSERT_EQ(runs[i].exitCode, 0) << runs[i].err;
  }
  EXPECT_TRUE(runs[0].out == runs[1].out) << "two runs printed other logs";
  EXPECT_TRUE(ReadFileBytes(summaries[0]) == ReadFileBytes(summaries[1]))
      << "two runs wrote other summaries";
  // An engagement took place: shots landed and lowered gauges.
  EXPECT_GT(std::count(runs[0].out.begin(), runs[0].out.end(), '\n'), 50) << runs[0].out;

  // The editor's headless session plays it alike, line for line, and alike every time.
  const auto headless = HeadlessRun(map, 9);
  EXPECT_TRUE(headless.first == runs[0].out) << "the headless session logged another run";
  EXPECT_TRUE(HeadlessRun(map, 9) == headless) << "two headless runs differ";
}

}  // namespace
}  // namespace vkn::testing
