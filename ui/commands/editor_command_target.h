// The commands' target in the editor: the map control, its map editor operations, the views the
// editor has, and the editor's Window. Commands whose view or dialog the editor lacks are not
// available, so they stay disabled and do nothing.
#pragma once

#include "editing/map_editor.h"
#include "ui/commands/command_target.h"
#include "ui/commands/editor_map_views.h"
#include "ui/commands/editor_views.h"

namespace vkn {

class EditorWindow;
class VKNMap;

// Joins the facts that decide which commands are enabled with the actions that carry them out, so
// both look at the same map and the same views. It owns neither the map, the window nor the
// widgets, only its fallback map editor, the link to the views and the search text.
class EditorCommandTarget : public CommandTarget {
 public:
  EditorCommandTarget(VKNMap& map, EditorWindow& window, EditorViews views);

  const EditorViews& Views() const { return views_; }
  // Replaces the whole set, not single entries. To change one view, copy Views(), alter the copy
  // and pass it back; whatever is left unset becomes unavailable.
  void SetViews(EditorViews views) { views_ = std::move(views); }
  // The map editor of the map picture's gestures, or one of the target's own when the editor has
  // no map picture (it keeps no state, so either does the same).
  cMapEditor& Editor();
  // What the map editors tell the views of the editor.
  MapEditorViews& MapViews() { return mapViews_; }

  // --- CommandFacts ---
  bool ReadOnly() const override;
  bool SimulationTools() const override;
  int AllowedModes() const override;
  int RunMode() const override;
  bool Running() const override;
  bool Paused() const override;
  bool StartupFileSet() const override;
  bool ConfigChangeable() const override;
  FocusedView Focus() const override;
  bool AnyUnitSelected() const override;
  bool Available(int id) const override;

  // --- CommandTarget ---
  void NewMapDialog() override;
  void OpenMap() override;
  void SaveMap(bool saveAs) override;
  // The index counts from 0 in the window's list of recent maps, and one outside the list is
  // ignored. An entry whose file is gone is removed, which can shift the others, so do not keep an
  // index across calls.
  void OpenRecentMap(int index) override;
  // Selected units are unmarked for the one painting that is written, then marked again and
  // repainted, even when writing fails. Cancelling the file dialog leaves everything untouched.
  void SaveMapPicture() override;
  void ExitProgram() override;
  std::string MapTitle() const override;
  std::string MapDescription() const override;
  std::string MapFilePath() const override;
  void ShowConfigInfo() override;
  void MarkChanged() override;
  bool ShowGrid() const override;
  void SetShowGrid(bool on) override;

  void CopyUnits() override;
  void PasteUnits() override;
  void SelectAllUnits() override;
  void UnselectAll() override;
  void RemoveSelection() override;
  void CutSelection() override;
  void Undo() override;
  void Redo() override;
  void MakeTemplatesFromSelection() override;
  void ShowSelection() override;
  void SelectPointerTool() override;
  void RebuildToolbox() override;
  void RefreshPropertyGrid() override;
  void SetPendingOrder(PendingOrder order) override;
  void StopSelectedUnits() override;
  // The step is counted in cells, with negative dy to the north.
  void MoveSelectedUnits(int dx, int dy) override;

  void Run(bool stepByStep) override;
  void Pause() override;
  void Abort() override;
  void ResetAll() override;

  void ClearOutput() override;
  void CopyOutputSelection() override;
  void SelectAllOutput() override;

  void SequenceCopy() override;
  void SequencePaste() override;
  void SequenceSelectAll() override;
  void SequenceDelete() override;
  void SequenceCut() override;
  void SequenceExecute(int id) override;
  void MakeDefaultSequence() override;
  bool SequenceBreakFlag(int id) const override;

  std::string FindWhat() const override;
  void SetFindWhat(const std::string& text) override;
  void TreeFindNext() override;
  void TreeDelete() override;
  void TreeUnselect() override;
  void TreeAddItem(int command) override;
  void TreeRefresh() override;
  void TreeClickSelected() override;
  void TreeClearSelection() override;

  void ShowPane(int pane) override;
  bool ToolbarShown() const override;
  void ShowToolbar(bool show) override;
  bool StatusBarShown() const override;
  void ShowStatusBar(bool show) override;
  bool MenuBarShown() const override;
  void ShowMenuBar(bool show) override;
  void DropDownButton(int command, int popup) override;
  void CustomizeToolbar() override;
  void ShowMenu(int position) override;
  void ZoomMap(int command) override;

  void EditConfig() override;
  void MapOptions() override;
  void OptionsDialog() override;
  void AboutBox() override;
  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;

  void Navigate(const std::string& address) override;
  void ShellOpen(const std::string& address) override;
  std::string ProgramFolder() const override;
  int LanguageId() const override;
  std::string HomePageAddress() const override;
  std::string AuthorMailAddress() const override;

 private:
  // The callback is tested first because calling an empty std::function throws.
  bool HasPane(int pane) const { return views_.hasPane && views_.hasPane(pane); }
  void OpenAddress(const std::string& address);

  VKNMap& map_;
  EditorWindow& window_;
  EditorViews views_;
  // Finds its views through the window's Views(), not through views_ above.
  EditorMapViews mapViews_;
  // Receives the address of mapViews_, so it is declared after it: members are built in this order
  // and destroyed in reverse.
  cMapEditor ownEditor_;
  // The search text as last set through SetFindWhat, read back only while there is no object tree.
  std::string findWhat_;
};

}  // namespace vkn
