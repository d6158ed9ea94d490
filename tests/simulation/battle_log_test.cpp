/*
 * Checks the battle log through its own accessors and through the calls it makes to a listener. A
 * write appends the line, tells the listener, trims or clears old lines when a bound is reached,
 * and moves the selection when the log is shown without the focus. The visible and focus flags
 * therefore have to be set before the write they are meant to affect. The last tests compare the
 * finished text of the lines the control writes, with and without a source for the language texts.
 */
#include "simulation/battle_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "simulation/sequence_test_support.h"

namespace vkn {
namespace {

using Lines = std::vector<std::string>;

// Every kind of call goes into one list, so a test can check the order between different
// notifications and not just that each one came.
class RecordingLogListener : public BattleLogListener {
 public:
  void LineAppended(int index) override { events.push_back("line " + std::to_string(index)); }
  void LinesDropped(int count) override { events.push_back("dropped " + std::to_string(count)); }
  void LogCleared() override { events.push_back("cleared"); }
  void SelectionChanged() override { events.push_back("selection"); }
  void ScrollIntoView(int index) override { events.push_back("scroll " + std::to_string(index)); }
  std::vector<std::string> events;
};

TEST(BattleLogTest, AShownLogWithoutFocusSelectsTheNewLine) {
  BattleLog log;
  RecordingLogListener listener;
  log.SetListener(&listener);
  log.SetVisible(true);
  log.WriteLn("first");
  log.SetSelected(0, true);
  log.WriteLn("second");
  EXPECT_EQ(log.Lines(), (Lines{"first", "second"}));
  EXPECT_EQ(log.SelectedIndexes(), (std::vector<int>{1}));
  EXPECT_EQ(listener.events.back(), "scroll 1");
}

// However the user selected lines before, a new line while the log is shown leaves only itself.
TEST(BattleLogTest, ANewLineReplacesEveryEarlierSelection) {
  struct Case {
    const char* name;
    std::function<void(BattleLog&)> select;
  };
  const Case cases[] = {
      {"all", [](BattleLog& log) { log.SelectAll(); }},
      {"some by hand",
       [](BattleLog& log) {
         log.SetSelected(0, true);
         log.SetSelected(3, true);
         log.SetSelected(3, false);
         log.SetSelected(5, true);
       }},
      {"one line many times",
       [](BattleLog& log) {
         for (int i = 0; i < 20; ++i) log.SetSelected(2, i % 2 == 0);
         log.SetSelected(4, true);
       }},
  };
  for (const Case& c : cases) {
    BattleLog log;
    for (int i = 0; i < 6; ++i) log.WriteLn("line");
    c.select(log);
    log.SetVisible(true);
    log.WriteLn("new");
    EXPECT_EQ(log.SelectedIndexes(), (std::vector<int>{6})) << c.name;
    // The second write has to replace a selection the log made itself, not one made by the user.
    log.WriteLn("newer");
    EXPECT_EQ(log.SelectedIndexes(), (std::vector<int>{7})) << c.name;
  }
}

TEST(BattleLogTest, WritingWhileTheLogHasTheFocusLeavesTheSelection) {
  BattleLog log;
  log.SetVisible(true);
  log.WriteLn("first");
  // The focus arrives after the first line has been selected, so index 0 is what the second write
  // must leave alone.
  log.SetHasFocus(true);
  log.WriteLn("second");
  EXPECT_EQ(log.SelectedIndexes(), (std::vector<int>{0}));
}

TEST(BattleLogTest, AHiddenLogSelectsNothing) {
  BattleLog log;
  log.WriteLn("first");
  EXPECT_TRUE(log.SelectedIndexes().empty());
}

// The constructor argument is a hard limit: the fourth line empties the log of three and starts
// again at index 0. It is reported as cleared, not as dropped, unlike the kept-lines bound below.
TEST(BattleLogTest, AFullLogIsClearedSoThatTheLineIsStillWritten) {
  BattleLog log(3);
  RecordingLogListener listener;
  log.SetListener(&listener);
  for (const char* line : {"a", "b", "c", "d"}) log.WriteLn(line);
  EXPECT_EQ(log.Lines(), (Lines{"d"}));
  EXPECT_EQ(listener.events, (Lines{"line 0", "line 1", "line 2", "cleared", "line 0"}));
}

TEST(BattleLogTest, OnlyTheMostRecentLinesAreKeptAndTheDroppedAreCounted) {
  BattleLog log;
  EXPECT_EQ(log.KeptLines(), kDefaultKeptLogLines);
  log.SetKeptLines(3);
  RecordingLogListener listener;
  log.SetListener(&listener);
  for (const char* line : {"a", "b", "c", "d", "e"}) log.WriteLn(line);
  EXPECT_EQ(log.Lines(), (Lines{"c", "d", "e"}));
  EXPECT_EQ(log.DroppedLines(), 2);
  // A line is added before the oldest is dropped, so "d" is announced at index 3 while four lines
  // exist, and only then does "dropped 1" bring them back to three.
  EXPECT_EQ(listener.events,
            (Lines{"line 0", "line 1", "line 2", "line 3", "dropped 1", "line 3", "dropped 1"}));
  // A lower bound takes effect at once, without waiting for a write: "c" and "d" go, and the count
  // rises from 2 to 4.
  log.SetKeptLines(1);
  EXPECT_EQ(log.Lines(), (Lines{"e"}));
  EXPECT_EQ(log.DroppedLines(), 4);
  log.Clear();
  EXPECT_EQ(log.DroppedLines(), 0);
}

// vkncli prints each line as it is written and keeps none of them.
TEST(BattleLogTest, ALogThatKeepsNothingStillShowsEveryLineToItsListener) {
  struct Printer : BattleLogListener {
    explicit Printer(BattleLog& log) : log(log) {}
    // Reading the line back by its index works only because the call comes before the line is
    // dropped, even when nothing is kept.
    void LineAppended(int index) override { printed.push_back(log.Line(index)); }
    BattleLog& log;
    Lines printed;
  };
  BattleLog log;
  log.SetKeptLines(0);
  // Shown, the log would also select each new line; the selection must still end up empty, as no
  // line is left for it to point at.
  log.SetVisible(true);
  Printer printer(log);
  log.SetListener(&printer);
  for (const char* line : {"a", "b", "c"}) log.WriteLn(line);
  EXPECT_EQ(printer.printed, (Lines{"a", "b", "c"}));
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(log.DroppedLines(), 3);
  EXPECT_TRUE(log.SelectedIndexes().empty());
}

TEST(BattleLogTest, TheSelectionStaysOnItsLinesWhenOlderOnesAreDropped) {
  BattleLog log;
  log.SetKeptLines(3);
  for (const char* line : {"a", "b", "c"}) log.WriteLn(line);
  log.SetSelected(1, true);
  log.SetSelected(2, true);
  // "a" is dropped, so the selected "b" and "c" slide from indexes 1 and 2 to 0 and 1. The hidden
  // log does not select "d".
  log.WriteLn("d");
  EXPECT_EQ(log.SelectedText(), "b\r\nc\r\n");
  log.WriteLn("e");
  EXPECT_EQ(log.SelectedText(), "c\r\n");
  // A shown log moves the selection to the new line, as before the bound.
  log.SetVisible(true);
  log.WriteLn("f");
  EXPECT_EQ(log.SelectedIndexes(), (std::vector<int>{2}));
  EXPECT_EQ(log.SelectedText(), "f\r\n");
}

TEST(BattleLogTest, SelectedLinesAndTextEndInCarriageReturnLineFeed) {
  BattleLog log;
  for (const char* line : {"a", "b", "c"}) log.WriteLn(line);
  log.SetSelected(0, true);
  log.SetSelected(2, true);
  log.SetSelected(7, true);  // no such line: ignored
  EXPECT_EQ(log.SelectedText(), "a\r\nc\r\n");
  EXPECT_EQ(log.Text(), "a\r\nb\r\nc\r\n");
  log.SelectAll();
  EXPECT_EQ(log.SelectedIndexes().size(), 3u);
  log.Clear();
  EXPECT_EQ(log.Count(), 0);
  EXPECT_TRUE(log.SelectedIndexes().empty());
}

struct LineCase {
  const char* name;
  std::string line;
  const char* expected;
};

class LogLineTest : public ::testing::Test {
 protected:
  // While this exists, a language text comes back as its number in angle brackets, so the expected
  // lines do not depend on any wording.
  test::TestStrings strings_;
};

TEST_F(LogLineTest, FormsOfTheLinesTheControlWrites) {
  const LineCase cases[] = {
      {"run started", log_line::RunStarted(), "[*] <3204>"},
      {"run ended", log_line::RunEnded(), "[*] <3205>"},
      {"map reset", log_line::MapReset(), "[*] <3206>"},
      {"continued", log_line::Continued(), "[>]"},
      {"paused", log_line::Paused("Too quiet"), "[\"] Too quiet"},
      {"shot landed", log_line::ShotLanded("Unit1"), "[%] Unit1"},
      {"gauge", log_line::GaugeChanged("Unit1", "HP", 75, 100), "Unit1: HP = 75/100"},
      {"disabled", log_line::UnitDisabled("Unit1"), "Unit1: <161>"},
      {"enabled", log_line::UnitEnabled("Unit1"), "Unit1: <160>"},
      {"new turn", log_line::NewTurn(3, 1500), "<162>3 (t=1500)--------"},
      {"unit not found", log_line::UnitNotFound("Ghost"), "(!) Ghost: <159>"},
      {"target", log_line::TargetGiven("Unit1", "Unit2"), "Unit1: <167> = Unit2"},
      {"key C", log_line::KeyC(2), "Keycode = C -2"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(c.line, c.expected) << c.name;
}

// Uses no fixture, so no texts are supplied: the fixed signs and numbers of a line must survive on
// their own.
TEST(LogLineNoLibraryTest, TextsAreEmptyWithoutALanguageLibrary) {
  EXPECT_EQ(log_line::RunStarted(), "[*] ");
  EXPECT_EQ(log_line::NewTurn(1, 0), "1 (t=0)--------");
}

}  // namespace
}  // namespace vkn
