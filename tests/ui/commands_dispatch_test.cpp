// DoCommand: which view a command reaches, the check marks it keeps, and the texts and addresses
// it builds.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "tests/ui/commands_fakes.h"
#include "ui/commands/command_dispatcher.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/help_links.h"
#include "ui/commands/map_info_text.h"

namespace vkn::test {
namespace {

using Calls = std::vector<std::string>;

// Runs the dispatcher and its CommandStates against fakes: target records the calls that arrive,
// and sink holds the check marks and enabled flags. GoogleTest builds a new fixture for each test,
// so nothing carries over from one test to the next.
class DispatchTest : public ::testing::Test {
 protected:
  // Clears the record first, so the result holds the calls of this one command. Focus, flags,
  // search text and check marks stay as earlier calls in the same test left them.
  Calls Do(int id) {
    target.calls.clear();
    dispatcher.DoCommand(id);
    return target.calls;
  }

  // The order of declaration matters: states is built from sink and target, and dispatcher from
  // target and states, and members are initialized from the top down.
  RecordingSink sink;
  FakeTarget target;
  CommandStates states{sink, target};
  CommandDispatcher dispatcher{target, states};
};

// One row of the routing table: the command, the state it is given in, and the exact calls
// expected in order. An empty list means the command must reach nothing.
struct FocusCase {
  int command;
  FocusedView focus;
  bool readOnly;
  bool running;
  Calls calls;
};

// Uses WithParamInterface because DispatchTest already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class FocusRoutingTest : public DispatchTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusRoutingTest, CommandGoesToTheFocusedView) {
  target.focus = GetParam().focus;
  target.readOnly = GetParam().readOnly;
  target.running = GetParam().running;
  EXPECT_EQ(Do(GetParam().command), GetParam().calls);
}

// Cut on the map is a copy followed by a removal, and a read-only map drops just the removal, so
// the units are still copied. Paste and Delete on such a map make no call at all. Select All with
// the focus elsewhere falls back to the units.
INSTANTIATE_TEST_SUITE_P(
    Views, FocusRoutingTest,
    ::testing::Values(
        FocusCase{cmd::kCopy, FocusedView::kSequenceEditor, false, false, {"SequenceCopy"}},
        FocusCase{cmd::kCopy, FocusedView::kOutput, false, false, {"CopyOutputSelection"}},
        FocusCase{cmd::kCopy, FocusedView::kMapView, false, false, {"CopyUnits"}},
        FocusCase{cmd::kCopy, FocusedView::kObjectTree, false, false, {"CopyUnits"}},
        FocusCase{cmd::kCut, FocusedView::kMapView, false, false, {"CopyUnits", "RemoveSelection"}},
        FocusCase{cmd::kCut, FocusedView::kMapView, true, false, {"CopyUnits"}},
        FocusCase{cmd::kCut, FocusedView::kSequenceEditor, false, false, {"SequenceCut"}},
        // The sequence editor takes Paste even on a read-only map.
        FocusCase{cmd::kPaste, FocusedView::kSequenceEditor, true, false, {"SequencePaste"}},
        FocusCase{cmd::kPaste, FocusedView::kMapView, false, false, {"PasteUnits"}},
        FocusCase{cmd::kPaste, FocusedView::kMapView, true, false, {}},
        FocusCase{
            cmd::kSelectAll, FocusedView::kSequenceEditor, false, false, {"SequenceSelectAll"}},
        FocusCase{cmd::kSelectAll, FocusedView::kOutput, false, false, {"SelectAllOutput"}},
        FocusCase{cmd::kSelectAll, FocusedView::kOther, false, false, {"SelectAllUnits"}},
        FocusCase{cmd::kDelete, FocusedView::kSequenceEditor, false, false, {"SequenceDelete"}},
        FocusCase{cmd::kDelete, FocusedView::kMapView, false, false, {"RemoveSelection"}},
        FocusCase{cmd::kDelete, FocusedView::kMapView, true, false, {}},
        FocusCase{cmd::kDelete, FocusedView::kObjectTree, false, false, {"TreeDelete"}},
        // The tree's Delete waits for the run to end.
        FocusCase{cmd::kDelete, FocusedView::kObjectTree, false, true, {}}));

// The result of Do is not needed here; the test looks at the enabled flags that the command leaves
// in the sink.
TEST_F(DispatchTest, DeleteOnTheMapSwitchesTheSelectionCommandsOff) {
  target.focus = FocusedView::kMapView;
  Do(cmd::kDelete);
  EXPECT_EQ(sink.Enabled(cmd::kCut), false);
  EXPECT_EQ(sink.Enabled(cmd::kSelectNone), false);
}

// Pasting in the sequence editor must switch on Copy and Delete, the opposite of what Delete on
// the map does to the selection commands.
TEST_F(DispatchTest, SequencePasteEnablesTheSelectionCommands) {
  target.focus = FocusedView::kSequenceEditor;
  Do(cmd::kPaste);
  EXPECT_EQ(sink.Enabled(cmd::kCopy), true);
  EXPECT_EQ(sink.Enabled(cmd::kDelete), true);
}

// "InputBox " ends in a space because the search text offered is still empty. The answer is
// stored, so the second Find Next goes straight to the tree without asking.
TEST_F(DispatchTest, FindNextWithoutSearchTextAsksLikeFind) {
  target.inputAnswer = std::optional<std::string>("Tank");
  EXPECT_EQ(Do(cmd::kFindNext), (Calls{"InputBox ", "SetFindWhat Tank", "TreeFindNext"}));
  EXPECT_EQ(target.lastMessage, LoadString(cmd::kIdFindPrompt));
  EXPECT_EQ(target.lastMessageTitle, LoadString(cmd::kIdFindTitle));
  EXPECT_EQ(Do(cmd::kFindNext), Calls{"TreeFindNext"});
}

// An empty string and an empty optional are different answers. The first replaces the search text
// with nothing and starts no search; the second is Cancel and leaves the text alone.
TEST_F(DispatchTest, FindOffersTheLastTextAndSearchesNothingForAnEmptyAnswer) {
  target.findWhat = "Tank";
  target.inputAnswer = std::optional<std::string>("");
  EXPECT_EQ(Do(cmd::kFind), (Calls{"InputBox Tank", "SetFindWhat "}));
  // Cancel keeps the text searched for before.
  target.findWhat = "Tank";
  target.inputAnswer = std::optional<std::string>();
  EXPECT_EQ(Do(cmd::kFind), Calls{"InputBox Tank"});
  EXPECT_EQ(target.findWhat, "Tank");
}

// On the read-only map both the grid and its check mark must stay on, so the refusal has to come
// before either is changed.
TEST_F(DispatchTest, ShowGridTogglesAndChecksButNotOnAReadOnlyMap) {
  EXPECT_EQ(Do(cmd::kShowGrid), Calls{"SetShowGrid on"});
  EXPECT_EQ(sink.Checked(cmd::kShowGrid), true);
  target.readOnly = true;
  EXPECT_EQ(Do(cmd::kShowGrid), Calls{});
  EXPECT_TRUE(target.grid);
  EXPECT_EQ(sink.Checked(cmd::kShowGrid), true);
}

TEST_F(DispatchTest, SelectNoneClearsSelectionTreeToolAndOrder) {
  EXPECT_EQ(Do(cmd::kSelectNone),
            (Calls{"UnselectAll", "TreeClearSelection", "SelectPointerTool", "PendingOrder none"}));
}

// The same two closing calls are expected after each of these tree commands, whatever the command
// itself did, and they must come last.
TEST_F(DispatchTest, TreeCommandsEndWithTheEpilogue) {
  EXPECT_EQ(Do(cmd::kAddTeam), (Calls{"TreeAddItem 20032", "MarkChanged", "TreeClickSelected"}));
  EXPECT_EQ(Do(cmd::kTreeUnselect), (Calls{"TreeUnselect", "MarkChanged", "TreeClickSelected"}));
  EXPECT_EQ(Do(cmd::kTreeRefresh), (Calls{"TreeRefresh", "MarkChanged", "TreeClickSelected"}));
}

TEST_F(DispatchTest, MakeTemplatesRefreshesGridAndToolbox) {
  EXPECT_EQ(Do(cmd::kMakeTemplates),
            (Calls{"MakeTemplatesFromSelection", "RefreshPropertyGrid", "RebuildToolbox"}));
}

// The first call relies on the fake starting with nothing selected.
TEST_F(DispatchTest, ShowSelectionNeedsASelection) {
  EXPECT_EQ(Do(cmd::kShowSelection), Calls{});
  target.anySelected = true;
  EXPECT_EQ(Do(cmd::kShowSelection), Calls{"ShowSelection"});
}

// The pane numbers do not follow the order of the ids: 20021 shows pane 0 but 20020 shows pane 6.
// The pairs are therefore written out instead of computed.
TEST_F(DispatchTest, PaneCommandsShowTheirPanes) {
  const std::pair<int, int> panes[] = {{20020, 6}, {20021, 0}, {20022, 2}, {20023, 1},
                                       {20024, 3}, {20025, 5}, {20026, 4}};
  for (auto [id, pane] : panes) EXPECT_EQ(Do(id), Calls{"ShowPane " + std::to_string(pane)});
}

// The eight consecutive ids go round the compass, so the offset n picks the direction: n = 0 is
// "0,-1", n = 2 is "1,0" and n = 7 is "-1,-1". Reordering the ids would send units the wrong way.
TEST_F(DispatchTest, MoveStepDirectionsAndOrderChecks) {
  const char* moves[] = {"0,-1", "1,-1", "1,0", "1,1", "0,1", "-1,1", "-1,0", "-1,-1"};
  for (int n = 0; n < 8; ++n) {
    // Go is checked by hand on each pass, so the false expected below shows that the move itself
    // cleared the mark.
    sink.CheckCommand(cmd::kGo, true);
    EXPECT_EQ(Do(cmd::kMoveStepFirst + n), Calls{std::string("MoveSelectedUnits ") + moves[n]});
    EXPECT_EQ(sink.Checked(cmd::kGo), false);
    EXPECT_EQ(sink.Checked(cmd::kAttack), false);
  }
}

// Go and Attack exclude each other, and the pending order changes along with the marks. Stop Units
// acts at once: it clears the pending order and both marks and gets no lasting mark of its own.
TEST_F(DispatchTest, OrdersCheckOneAndUncheckTheOther) {
  EXPECT_EQ(Do(cmd::kGo), Calls{"PendingOrder Go"});
  EXPECT_EQ(sink.Checked(cmd::kGo), true);
  EXPECT_EQ(sink.Checked(cmd::kAttack), false);
  EXPECT_EQ(Do(cmd::kAttack), Calls{"PendingOrder Attack"});
  EXPECT_EQ(sink.Checked(cmd::kGo), false);
  EXPECT_EQ(sink.Checked(cmd::kAttack), true);
  EXPECT_EQ(Do(cmd::kStopUnits), (Calls{"StopSelectedUnits", "PendingOrder none"}));
  EXPECT_EQ(sink.Checked(cmd::kAttack), false);
  EXPECT_EQ(sink.Checked(cmd::kStopUnits), false);
}

// The two view commands act as a pair of radio buttons. Jump to Selected follows them: enabled in
// the run view, disabled in the edit view.
TEST_F(DispatchTest, SequenceViewsCheckEachOtherAndSwitchJumpToSelected) {
  EXPECT_EQ(Do(cmd::kSeqRunView), Calls{"SequenceExecute 20041"});
  EXPECT_EQ(sink.Checked(cmd::kSeqRunView), true);
  EXPECT_EQ(sink.Checked(cmd::kSeqEditView), false);
  EXPECT_EQ(sink.Enabled(cmd::kJumpToSelected), true);
  Do(cmd::kSeqEditView);
  EXPECT_EQ(sink.Checked(cmd::kSeqEditView), true);
  EXPECT_EQ(sink.Enabled(cmd::kJumpToSelected), false);
}

// The same command sets the mark and then removes it. The last line expects no value instead of
// false: the other break's mark must not have been touched at all.
TEST_F(DispatchTest, TurnBreaksCheckTheirFlag) {
  Do(cmd::kBeginTurnBreak);
  EXPECT_EQ(sink.Checked(cmd::kBeginTurnBreak), true);
  Do(cmd::kBeginTurnBreak);
  EXPECT_EQ(sink.Checked(cmd::kBeginTurnBreak), false);
  EXPECT_FALSE(sink.Checked(cmd::kEndTurnBreak).has_value());
}

// Sequence ids are handed on as numbers. Making the default sequence also brings up pane 1, after
// the sequence has been made.
TEST_F(DispatchTest, SequenceIdsGoToTheSequenceEditorAndTheDefaultSequenceShowsItsPane) {
  EXPECT_EQ(Do(20047), Calls{"SequenceExecute 20047"});
  EXPECT_EQ(Do(cmd::kInsertNextTurn), Calls{"SequenceExecute 20063"});
  EXPECT_EQ(Do(cmd::kMakeDefSequence), (Calls{"MakeDefaultSequence", "ShowPane 1"}));
}

// Several ids sit just outside a handled range: 20064 follows Insert Next Turn (20063), and 25010
// follows the last menu id (25009). A known command that the target lists as unavailable must also
// stop before its operation.
TEST_F(DispatchTest, UnknownAndUnavailableCommandsDoNothing) {
  for (int id : {0, 1, 20000, 20064, 25010, 57602, 99999}) EXPECT_EQ(Do(id), Calls{}) << id;
  target.unavailable = {cmd::kOpenMap};
  EXPECT_EQ(Do(cmd::kOpenMap), Calls{});
}

// Each command here must make exactly one call. For ranges the first and last ids are tested, with
// the offset as the argument: the recent maps run from 0 to 3 and the menus from 0 to 9. The
// toolbar, status bar and menu bar start out shown, so their first toggle turns them off.
TEST_F(DispatchTest, SimpleCommandsReachTheirOperation) {
  const std::pair<int, const char*> table[] = {{cmd::kNewMap, "NewMapDialog"},
                                               {cmd::kOpenMap, "OpenMap"},
                                               {cmd::kSaveMap, "SaveMap"},
                                               {cmd::kSaveMapAs, "SaveMap as"},
                                               {cmd::kSaveMapPicture, "SaveMapPicture"},
                                               {cmd::kExit, "ExitProgram"},
                                               {cmd::kRecentMapFirst, "OpenRecentMap 0"},
                                               {cmd::kRecentMapLast, "OpenRecentMap 3"},
                                               {cmd::kClearOutput, "ClearOutput"},
                                               {cmd::kRun, "Run"},
                                               {cmd::kRunStep, "Run step"},
                                               {cmd::kPause, "Pause"},
                                               {cmd::kAbort, "Abort"},
                                               {cmd::kResetAll, "ResetAll"},
                                               {cmd::kEditConfig, "EditConfig"},
                                               {cmd::kMapOptions, "MapOptions"},
                                               {cmd::kOptions, "OptionsDialog"},
                                               {cmd::kAbout, "AboutBox"},
                                               {cmd::kConfigInfo, "ShowConfigInfo"},
                                               {cmd::kCustomizeToolbar, "CustomizeToolbar"},
                                               {cmd::kToolbarDropDown, "DropDownButton 20036 4"},
                                               {cmd::kToggleToolbar, "ShowToolbar off"},
                                               {cmd::kToggleStatusBar, "ShowStatusBar off"},
                                               {cmd::kToggleMenuBar, "ShowMenuBar off"},
                                               {25000, "ShowMenu 0"},
                                               {25009, "ShowMenu 9"}};
  for (auto [id, call] : table) EXPECT_EQ(Do(id), Calls{call}) << id;
}

// The start page is asked for twice, the second time with a slash at the end of the program
// folder, and both must give the same address.
TEST_F(DispatchTest, HelpAddresses) {
  EXPECT_EQ(Do(cmd::kHomePage), Calls{"Navigate https://home.example/"});
  EXPECT_EQ(Do(cmd::kMailAuthor), Calls{"ShellOpen mailto:me@home.example"});
  EXPECT_EQ(Do(cmd::kHelpStartPage), Calls{"Navigate /opt/vornakon/1033/start.html"});
  target.programFolder = "/opt/vornakon/";
  EXPECT_EQ(Do(cmd::kHelpStartPage), Calls{"Navigate /opt/vornakon/1033/start.html"});
}

// A backslash at the end counts as a separator too, so no slash is added after it. An empty folder
// still gets one, which gives a path from the root.
TEST(HelpLinks, StartPagePathAddsOneSeparator) {
  EXPECT_EQ(HelpStartPagePath("/opt/v", 1031), "/opt/v/1031/start.html");
  EXPECT_EQ(HelpStartPagePath("/opt/v/", 1033), "/opt/v/1033/start.html");
  EXPECT_EQ(HelpStartPagePath("C:\\V\\", 1033), "C:\\V\\1033/start.html");
  EXPECT_EQ(HelpStartPagePath("", 1033), "/1033/start.html");
}

// The check for an existing scheme ignores case, and an address that has one comes back unchanged,
// capitals included. An empty address gives the bare scheme.
TEST(HelpLinks, MailToAddsTheSchemeOnce) {
  EXPECT_EQ(MailToAddress("a@b.example"), "mailto:a@b.example");
  EXPECT_EQ(MailToAddress("MailTo:a@b.example"), "MailTo:a@b.example");
  EXPECT_EQ(MailToAddress(""), "mailto:");
}

// The labels are loaded by the same string ids as in the program, so the test holds for whatever
// wording they have. What it fixes is the order, the line breaks and the rule of 60 underscores.
TEST_F(DispatchTest, MapInfoShowsTitleDescriptionAndFile) {
  EXPECT_EQ(Do(cmd::kMapInfo), Calls{"MessageBox"});
  const std::string rule(60, '_');
  EXPECT_EQ(target.lastMessage, LoadString(1482) + ": Skirmish\r\n\r\n" + LoadString(1483) +
                                    ": \r\nTwo teams\r\n\r\n" + rule + "\r\n\r\n" +
                                    LoadString(1409) + " /maps/skirmish.vkm");
  EXPECT_EQ(target.lastMessageStyle, plat::MB_OK | plat::MB_ICONINFORMATION);
  EXPECT_EQ(target.lastMessageTitle, LoadString(cmd::kIdMapInfoTitle));
}

// Without title and description their labels and blank lines go as well, so the text begins with
// the rule.
TEST(MapInfoText, LeavesOutAnEmptyTitleAndDescription) {
  EXPECT_EQ(MapInfoText("", "", "a.vkm"),
            std::string(60, '_') + "\r\n\r\n" + LoadString(1409) + " a.vkm");
}

}  // namespace
}  // namespace vkn::test
