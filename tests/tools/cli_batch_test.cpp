/*
 * Runs the tool's batch command on small maps and checks the CSV it writes, the summary it prints
 * and how it refuses bad requests. A helper puts a test's options behind a fixed command line for
 * the duel and reads the rows back from a scratch file. Row 0 is the header, and with --seed S row
 * k was played with seed S + k - 1, which is how rows of different batches are matched. Refusals
 * build their own command line, because the helper expects exit code 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tools/cli_fixture.h"

namespace vkn::testing {
namespace {

// A line feed at the end of the text adds no empty line, so N runs give N + 1 lines with the
// header.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CliBatchTest : public CliTest {
 protected:
  // The CSV lines of a batch of the duel (header first); fails the test when it did not run.
  std::vector<std::string> Batch(std::vector<std::string> options, CliResult* result = nullptr) {
    const std::string out = Scratch("rows.csv");
    std::vector<std::string> args{"batch", "--config", Data("run_rules.vkf"), Data("run_duel.vkm"),
                                  "--out", out};
    args.insert(args.end(), options.begin(), options.end());
    CliResult run = Run(args);
    // The fatal ASSERT form returns without a value, which a function returning a vector cannot
    // do.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    if (result) *result = run;
    return Lines(ReadFileBytes(out));
  }
};

// The duel played by the standard rule ends alike every time: Alpha keeps 60 HP.
TEST_F(CliBatchTest, StandardRuleRowsAndSummary) {
  CliResult result;
  const auto rows = Batch({"--runs", "3", "--seed", "7"}, &result);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0],
            "seed,map_time,turns,shots,hits,Blue_units,Blue_vital,Red_units,Red_vital,winner");
  for (int k = 0; k < 3; ++k) {
    const std::string row = rows[static_cast<size_t>(k + 1)];
    EXPECT_EQ(row.substr(0, row.find(',')), std::to_string(7 + k));
    // After seed, map time and turns come 6 shots, 6 hits, one Blue unit with 60 left, no Red
    // unit, and the winner. The values of map time and turns are not checked here.
    EXPECT_NE(row.find(",6,6,1,60,0,0,Blue"), std::string::npos) << row;
  }
  // The bounds are those of a Wilson score interval with z = 1.959964: 3 / (3 + z*z) gives 43.9 %,
  // and for Red z*z / (3 + z*z) gives 56.1 %. Rounding z to 1.96 would print 43.8 and 56.2.
  EXPECT_NE(result.out.find("Blue: wins 3/3 = 100.0 % (95 % CI 43.9-100.0 %)"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Red: wins 0/3 = 0.0 % (95 % CI 0.0-56.1 %)"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("vital gauges left: mean 60.0, sd 0.0"), std::string::npos);
}

// Run k draws everything from seed S + k: the rows do not depend on the processes nor on where
// the batch starts.
TEST_F(CliBatchTest, StochasticRowsRepeatWhateverTheJobs) {
  const std::vector<std::string> rule{"--hit-chance-attr", "Damage", "--damage-attr", "Damage"};
  auto with = [&rule](std::vector<std::string> options) {
    options.insert(options.end(), rule.begin(), rule.end());
    return options;
  };
  const auto one = Batch(with({"--runs", "8", "--seed", "1"}));
  const auto three = Batch(with({"--runs", "8", "--seed", "1", "--jobs", "3"}));
  EXPECT_EQ(one, three);
  const auto later = Batch(with({"--runs", "4", "--seed", "3", "--jobs", "2"}));
  ASSERT_EQ(later.size(), 5u);
  ASSERT_EQ(one.size(), 9u);
  // Seed 3 is row 1 of the later batch but row 3 of the batch from seed 1, hence the offset of 2.
  // The last pair is later[4] and one[6], both seed 6.
  for (size_t k = 1; k < later.size(); ++k) EXPECT_EQ(later[k], one[k + 2]);
  // The draws differ between seeds: not every run ends alike.
  std::set<std::string> outcomes;
  // The seed column is cut off first; it differs in every row and would make all outcomes look
  // distinct.
  for (size_t k = 1; k < one.size(); ++k) outcomes.insert(one[k].substr(one[k].find(',')));
  EXPECT_GT(outcomes.size(), 1u);
}

// The turn modes play their turns as vkncli run does (its summary: Tower 84 HP and Raider2 15 HP
// standing; Archer 100 and Knight 70 against the fallen Ogre).
TEST_F(CliBatchTest, TurnMapsPlayAsManyTurnsAsAsked) {
  // Each row holds seed 5, the map time, 3 turns, 6 shots and 6 hits, then units and gauge total
  // per team. The first ends in an empty winner, with a unit standing on both sides; in the
  // second, 170 is Archer's 100 plus Knight's 70.
  const struct {
    const char* map;
    const char* row;
  } cases[] = {{"run_scripted.vkm", "5,1500,3,6,6,1,84,1,15,"},
               {"run_sequence.vkm", "5,3000,3,6,6,2,170,0,0,Blue"}};
  for (const auto& c : cases) {
    const std::string out = Scratch("turns.csv");
    const CliResult result = Run({"batch", "--config", Data("run_rules.vkf"), Data(c.map), "--out",
                                  out, "--runs", "1", "--seed", "5", "--turns", "3"});
    ASSERT_EQ(result.exitCode, 0) << c.map << ": " << result.err;
    const auto rows = Lines(ReadFileBytes(out));
    ASSERT_EQ(rows.size(), 2u) << c.map;
    EXPECT_EQ(rows[1], c.row) << c.map;
  }
}

// Options added to an otherwise good command line, with the exit code and a piece of the error
// text expected. Code 2 stands for options that are wrong in themselves, code 1 for options that
// do not fit the configuration or the map.
struct BatchRefusal {
  const char* name;
  std::vector<std::string> options;
  int exitCode;
  const char* message;
};

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class CliBatchRefusalTest : public CliBatchTest,
                            public ::testing::WithParamInterface<BatchRefusal> {};

TEST_P(CliBatchRefusalTest, RefusesAndWritesNothing) {
  const std::string out = Scratch("rows.csv");
  std::vector<std::string> args{"batch", "--config", Data("run_rules.vkf"), Data("run_duel.vkm"),
                                "--out", out};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const CliResult result = Run(args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  EXPECT_FALSE(Exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    BadBatches, CliBatchRefusalTest,
    ::testing::Values(
        BatchRefusal{"NoRuns", {}, 2, "--runs N"},
        BatchRefusal{"ZeroRuns", {"--runs", "0"}, 2, "--runs takes a whole number"},
        BatchRefusal{"HalfARule", {"--runs", "2", "--hit-chance-attr", "Damage"}, 2, "go together"},
        BatchRefusal{"UnknownAttribute",
                     {"--runs", "2", "--hit-chance-attr", "Luck", "--damage-attr", "Damage"},
                     1,
                     "no weapon attribute \"Luck\""},
        BatchRefusal{"TurnsOnARealTimeMap", {"--runs", "2", "--turns", "3"}, 1, "give ticks"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vkn::testing
