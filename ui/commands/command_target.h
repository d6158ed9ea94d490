// What the commands act on: the map control's document and run, its map editor, the views
// around the map (object tree, sequence editor, output list, panes), the editor's Window, the
// dialogs and the shell. The dispatcher decides which of these a command reaches; this
// interface only carries it out. The editor implements it over the control and its views; tests
// record the calls.
#pragma once

#include <optional>
#include <string>

#include "ui/commands/command_facts.h"

namespace vkn {

// The order armed by Go or Attack for the next press on the map.
enum class PendingOrder { kNone, kGo, kAttack };

class CommandTarget : public CommandFacts {
 public:
  // --- The map document ---
  virtual void NewMapDialog() = 0;
  virtual void OpenMap() = 0;
  virtual void SaveMap(bool saveAs) = 0;
  // Recently used map index (0 the newest) in place of the current one.
  virtual void OpenRecentMap(int index) = 0;
  // The map view's picture into a PNG file the user names.
  virtual void SaveMapPicture() = 0;
  // The window holding the control closes, with the questions it asks on the way.
  virtual void ExitProgram() = 0;
  virtual std::string MapTitle() const = 0;
  virtual std::string MapDescription() const = 0;
  virtual std::string MapFilePath() const = 0;
  virtual void ShowConfigInfo() = 0;
  // SetDirty(true); nothing while read-only.
  virtual void MarkChanged() = 0;
  virtual bool ShowGrid() const = 0;
  // Sets the map's grid flag and repaints the map.
  virtual void SetShowGrid(bool on) = 0;

  // --- The map editor ---
  // The selected units to the clipboard, the view's first visible cell as the paste origin.
  virtual void CopyUnits() = 0;
  virtual void PasteUnits() = 0;
  virtual void SelectAllUnits() = 0;
  virtual void UnselectAll() = 0;
  virtual void RemoveSelection() = 0;
  // The removal of Cut, named so in the edit history.
  virtual void CutSelection() { RemoveSelection(); }
  // The map's edit history one step back or forward.
  virtual void Undo() {}
  virtual void Redo() {}
  virtual void MakeTemplatesFromSelection() = 0;
  // Scrolls the first selected unit into the middle and marks every selected unit.
  virtual void ShowSelection() = 0;
  virtual void SelectPointerTool() = 0;
  virtual void RebuildToolbox() = 0;
  virtual void RefreshPropertyGrid() = 0;
  virtual void SetPendingOrder(PendingOrder order) = 0;
  virtual void StopSelectedUnits() = 0;
  virtual void MoveSelectedUnits(int dx, int dy) = 0;

  // --- The run ---
  virtual void Run(bool stepByStep) = 0;
  virtual void Pause() = 0;
  virtual void Abort() = 0;
  virtual void ResetAll() = 0;

  // --- The output list ---
  virtual void ClearOutput() = 0;
  virtual void CopyOutputSelection() = 0;
  // Selects all lines and focuses the list when it is shown.
  virtual void SelectAllOutput() = 0;

  // --- The sequence editor ---
  virtual void SequenceCopy() = 0;
  virtual void SequencePaste() = 0;
  virtual void SequenceSelectAll() = 0;
  virtual void SequenceDelete() = 0;
  // Copy and Delete as one edit.
  virtual void SequenceCut() = 0;
  // Its ExecuteCommand: views, items, breakpoints, view modes, inserted actions.
  virtual void SequenceExecute(int id) = 0;
  virtual void MakeDefaultSequence() = 0;
  virtual bool SequenceBreakFlag(int id) const = 0;

  // --- The object tree ---
  virtual std::string FindWhat() const = 0;
  virtual void SetFindWhat(const std::string& text) = 0;
  // Finds the next node matching FindWhat and clicks it.
  virtual void TreeFindNext() = 0;
  virtual void TreeDelete() = 0;
  virtual void TreeUnselect() = 0;
  virtual void TreeAddItem(int command) = 0;
  virtual void TreeRefresh() = 0;
  // The selected node clicked again, so selection, grid and command states follow it.
  virtual void TreeClickSelected() = 0;
  virtual void TreeClearSelection() = 0;

  // --- Panes and the editor's Window ---
  virtual void ShowPane(int pane) = 0;
  virtual bool ToolbarShown() const = 0;
  virtual void ShowToolbar(bool show) = 0;
  virtual bool StatusBarShown() const = 0;
  virtual void ShowStatusBar(bool show) = 0;
  virtual bool MenuBarShown() const = 0;
  virtual void ShowMenuBar(bool show) = 0;
  virtual void DropDownButton(int command, int popup) = 0;
  virtual void CustomizeToolbar() = 0;
  virtual void ShowMenu(int position) = 0;
  // Zooms the map picture (cmd::kZoomIn, kZoomOut, kZoomActual).
  virtual void ZoomMap(int command) = 0;

  // --- Dialogs ---
  virtual void EditConfig() = 0;
  virtual void MapOptions() = 0;
  virtual void OptionsDialog() = 0;
  virtual void AboutBox() = 0;
  virtual int MessageBox(const std::string& text, int style, const std::string& title) = 0;
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;

  // --- Shell and settings ---
  // A new browser window on address (target frame "_blank").
  virtual void Navigate(const std::string& address) = 0;
  // The shell's "open" verb on address, window hidden.
  virtual void ShellOpen(const std::string& address) = 0;
  virtual std::string ProgramFolder() const = 0;
  virtual int LanguageId() const = 0;
  // The home page from the settings, else the local start page.
  virtual std::string HomePageAddress() const = 0;
  // From the settings; empty when none is set.
  virtual std::string AuthorMailAddress() const = 0;
};

}  // namespace vkn
