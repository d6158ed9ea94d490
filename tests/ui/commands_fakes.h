// Fakes of the command tests: a sink that keeps the last enabled and checked state of every
// command, and a command target whose facts are plain fields and whose operations are logged by
// name.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/commands/command_sink.h"
#include "ui/commands/command_target.h"

namespace vkn::test {

// The two maps keep only the latest state of each id, while order gains an entry for each
// EnableCommand call, repeats included. A test can therefore tell a command that was switched off
// from one that was never touched, and can also check the sequence of the calls.
class RecordingSink : public CommandStateSink {
 public:
  void EnableCommand(int id, bool enabled) override {
    // Overwrites an earlier state: enabling and then disabling id 5 leaves one map entry, false,
    // but two entries in order.
    enabledState[id] = enabled;
    order.push_back(id);
  }
  // Checking is not added to order, so assertions on order see enabling and disabling alone.
  void CheckCommand(int id, bool checked) override { checkedState[id] = checked; }

  // The last state set; nothing when the command was never touched.
  std::optional<bool> Enabled(int id) const {
    // Uses find because operator[] would insert a false entry, and an untouched command would then
    // look disabled.
    auto it = enabledState.find(id);
    if (it == enabledState.end()) return std::nullopt;
    return it->second;
  }
  // Works from the checked states alone: a command that was only enabled or disabled still yields
  // nothing here.
  std::optional<bool> Checked(int id) const {
    auto it = checkedState.find(id);
    if (it == checkedState.end()) return std::nullopt;
    return it->second;
  }
  // Lets a test with several steps assert on the later step alone; afterwards Enabled and Checked
  // yield nothing for any id until the sink is called again.
  void Clear() {
    enabledState.clear();
    checkedState.clear();
    order.clear();
  }

  // Public so that a test can also assert that no command at all was switched, by checking that
  // the map is empty.
  std::map<int, bool> enabledState;
  std::map<int, bool> checkedState;
  std::vector<int> order;  // EnableCommand calls in order
};

// The const getters read the public fields at each call, so a test may change a fact between two
// rule calls and the next query sees it. Operations append their name, with arguments where the
// log needs them, to calls; the few that have a matching getter also update its field.
class FakeTarget : public CommandTarget {
 public:
  // --- Facts, set by the tests ---
  bool readOnly = false;
  // The defaults describe an editable map with simulation tools, no run under way, the focus on
  // the map and nothing selected, so a test sets only the facts that differ.
  bool simulationTools = true;
  // Nonzero by default; tests of the case without an allowed mode must set 0 themselves.
  int allowedModes = 7;
  int runMode = 1;
  bool running = false;
  bool paused = false;
  bool startupFile = false;
  bool configChangeable = false;
  FocusedView focus = FocusedView::kMapView;
  bool anySelected = false;
  // Lists the exceptions: Available is true for every id not in this set, so the empty default
  // makes all commands available.
  std::set<int> unavailable;

  bool ReadOnly() const override { return readOnly; }
  bool SimulationTools() const override { return simulationTools; }
  int AllowedModes() const override { return allowedModes; }
  int RunMode() const override { return runMode; }
  bool Running() const override { return running; }
  bool Paused() const override { return paused; }
  bool StartupFileSet() const override { return startupFile; }
  bool ConfigChangeable() const override { return configChangeable; }
  FocusedView Focus() const override { return focus; }
  bool AnyUnitSelected() const override { return anySelected; }
  bool Available(int id) const override { return unavailable.count(id) == 0; }

  // --- What the operations did ---
  std::vector<std::string> calls;
  // Name and arguments end up in one string, so a test compares exact text, including the spaces
  // and commas put in by the callers.
  void Call(const std::string& name) { calls.push_back(name); }

  std::string title = "Skirmish";
  std::string description = "Two teams";
  std::string filePath = "/maps/skirmish.vkm";
  bool grid = false;
  std::string findWhat;
  // The outer optional says whether the test gave an answer, the inner one is the answer itself.
  // Assigning std::nullopt clears the outer layer; to set an answer without text, assign an empty
  // std::optional<std::string>.
  std::optional<std::optional<std::string>> inputAnswer;  // unset: the test expects no input box
  std::string programFolder = "/opt/vornakon";
  int languageId = 1033;
  std::string homePage = "https://home.example/";
  std::string authorMail = "me@home.example";
  bool toolbar = true;
  bool statusBar = true;
  bool menuBar = true;
  // Written by SequenceExecute and read by SequenceBreakFlag; an id without an entry counts as
  // off.
  std::map<int, bool> breakFlags;
  std::string lastMessage;
  std::string lastMessageTitle;
  // Stays -1 until MessageBox runs. InputBox overwrites the message and its title but not the
  // style.
  int lastMessageStyle = -1;

  void NewMapDialog() override { Call("NewMapDialog"); }
  void OpenMap() override { Call("OpenMap"); }
  void SaveMap(bool saveAs) override { Call(saveAs ? "SaveMap as" : "SaveMap"); }
  void OpenRecentMap(int index) override { Call("OpenRecentMap " + std::to_string(index)); }
  void SaveMapPicture() override { Call("SaveMapPicture"); }
  void ExitProgram() override { Call("ExitProgram"); }
  std::string MapTitle() const override { return title; }
  std::string MapDescription() const override { return description; }
  std::string MapFilePath() const override { return filePath; }
  void ShowConfigInfo() override { Call("ShowConfigInfo"); }
  void MarkChanged() override { Call("MarkChanged"); }
  bool ShowGrid() const override { return grid; }
  // Stores the state as well as logging it, so that a command that toggles the grid reads the new
  // value from ShowGrid the next time.
  void SetShowGrid(bool on) override {
    grid = on;
    Call(on ? "SetShowGrid on" : "SetShowGrid off");
  }

  void CopyUnits() override { Call("CopyUnits"); }
  void PasteUnits() override { Call("PasteUnits"); }
  void SelectAllUnits() override { Call("SelectAllUnits"); }
  void UnselectAll() override { Call("UnselectAll"); }
  void RemoveSelection() override { Call("RemoveSelection"); }
  void MakeTemplatesFromSelection() override { Call("MakeTemplatesFromSelection"); }
  void ShowSelection() override { Call("ShowSelection"); }
  void SelectPointerTool() override { Call("SelectPointerTool"); }
  void RebuildToolbox() override { Call("RebuildToolbox"); }
  void RefreshPropertyGrid() override { Call("RefreshPropertyGrid"); }
  // Any order other than kGo and kAttack is logged as "PendingOrder none".
  void SetPendingOrder(PendingOrder order) override {
    Call(order == PendingOrder::kGo       ? "PendingOrder Go"
         : order == PendingOrder::kAttack ? "PendingOrder Attack"
                                          : "PendingOrder none");
  }
  void StopSelectedUnits() override { Call("StopSelectedUnits"); }
  // A step of dx 1 and dy -1 is logged as "MoveSelectedUnits 1,-1".
  void MoveSelectedUnits(int dx, int dy) override {
    Call("MoveSelectedUnits " + std::to_string(dx) + "," + std::to_string(dy));
  }

  void Run(bool stepByStep) override { Call(stepByStep ? "Run step" : "Run"); }
  void Pause() override { Call("Pause"); }
  void Abort() override { Call("Abort"); }
  void ResetAll() override { Call("ResetAll"); }

  void ClearOutput() override { Call("ClearOutput"); }
  void CopyOutputSelection() override { Call("CopyOutputSelection"); }
  void SelectAllOutput() override { Call("SelectAllOutput"); }

  void SequenceCopy() override { Call("SequenceCopy"); }
  void SequencePaste() override { Call("SequencePaste"); }
  void SequenceSelectAll() override { Call("SequenceSelectAll"); }
  void SequenceDelete() override { Call("SequenceDelete"); }
  void SequenceCut() override { Call("SequenceCut"); }
  void SequenceExecute(int id) override {
    Call("SequenceExecute " + std::to_string(id));
    // These two ids act as toggles. operator[] creates a missing flag as false, so the first
    // execution turns it on and the second turns it off; other ids are only logged.
    if (id == 20052 || id == 20053) breakFlags[id] = !breakFlags[id];
  }
  void MakeDefaultSequence() override { Call("MakeDefaultSequence"); }
  // Looks the flag up with find, since a const method cannot use the inserting operator[].
  bool SequenceBreakFlag(int id) const override {
    auto it = breakFlags.find(id);
    return it != breakFlags.end() && it->second;
  }

  std::string FindWhat() const override { return findWhat; }
  void SetFindWhat(const std::string& text) override {
    findWhat = text;
    Call("SetFindWhat " + text);
  }
  void TreeFindNext() override { Call("TreeFindNext"); }
  void TreeDelete() override { Call("TreeDelete"); }
  void TreeUnselect() override { Call("TreeUnselect"); }
  void TreeAddItem(int command) override { Call("TreeAddItem " + std::to_string(command)); }
  void TreeRefresh() override { Call("TreeRefresh"); }
  void TreeClickSelected() override { Call("TreeClickSelected"); }
  void TreeClearSelection() override { Call("TreeClearSelection"); }

  void ShowPane(int pane) override { Call("ShowPane " + std::to_string(pane)); }
  bool ToolbarShown() const override { return toolbar; }
  // Logs the request even when the toolbar already has that state, so a redundant call is visible
  // in calls.
  void ShowToolbar(bool show) override {
    toolbar = show;
    Call(show ? "ShowToolbar on" : "ShowToolbar off");
  }
  bool StatusBarShown() const override { return statusBar; }
  void ShowStatusBar(bool show) override {
    statusBar = show;
    Call(show ? "ShowStatusBar on" : "ShowStatusBar off");
  }
  bool MenuBarShown() const override { return menuBar; }
  void ShowMenuBar(bool show) override {
    menuBar = show;
    Call(show ? "ShowMenuBar on" : "ShowMenuBar off");
  }
  void DropDownButton(int command, int popup) override {
    Call("DropDownButton " + std::to_string(command) + " " + std::to_string(popup));
  }
  void CustomizeToolbar() override { Call("CustomizeToolbar"); }
  void ShowMenu(int position) override { Call("ShowMenu " + std::to_string(position)); }
  void ZoomMap(int command) override { Call("ZoomMap " + std::to_string(command)); }

  void EditConfig() override { Call("EditConfig"); }
  void MapOptions() override { Call("MapOptions"); }
  void OptionsDialog() override { Call("OptionsDialog"); }
  void AboutBox() override { Call("AboutBox"); }
  // Keeps the arguments in the last fields and logs only the bare name, so tests compare text,
  // style and title separately. The answer is 1 whatever buttons the style asks for.
  int MessageBox(const std::string& text, int style, const std::string& messageTitle) override {
    lastMessage = text;
    lastMessageStyle = style;
    lastMessageTitle = messageTitle;
    Call("MessageBox");
    return 1;
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& boxTitle,
                                      const std::string& defaultText) override {
    // Only the default text goes into the log; the prompt and the title are kept in the fields
    // that MessageBox also uses, so the later of the two calls wins.
    Call("InputBox " + defaultText);
    lastMessage = prompt;
    lastMessageTitle = boxTitle;
    // With no answer set this returns no text, the same result as an empty answer. An unexpected
    // box does not fail here; it shows only as an entry in calls.
    return inputAnswer.value_or(std::nullopt);
  }

  void Navigate(const std::string& address) override { Call("Navigate " + address); }
  void ShellOpen(const std::string& address) override { Call("ShellOpen " + address); }
  std::string ProgramFolder() const override { return programFolder; }
  int LanguageId() const override { return languageId; }
  std::string HomePageAddress() const override { return homePage; }
  std::string AuthorMailAddress() const override { return authorMail; }
};

}  // namespace vkn::test
