/*
 * Carries out the editor's commands by passing each one to the map control, a map editor, the
 * window, or a view or callback the editor supplied. Questions about the current state are
 * answered from the same objects, so little is stored here. The views may be partly missing:
 * availability is worked out from which pointers and callbacks are set, and the handlers that use
 * them test them again before the call. Edits of the selection go through a single map editor,
 * picked anew on every call. Addresses to open all take one route, which reports a failure to the
 * user.
 */
#include "ui/commands/editor_command_target.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <cctype>

#include "base/paths.h"
#include "base/strings.h"
#include "control/container.h"
#include "control/vknmap.h"
#include "document/configuration_file.h"
#include "editing/map_view_controller.h"
#include "editing/undo/undo_names.h"
#include "model/unit.h"
#include "ui/commands/command_dispatcher.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/help_links.h"
#include "ui/commands/map_selection_ops.h"
#include "ui/map_control/object_views.h"
#include "ui/menus/editor_window.h"
#include "ui/sequence/unit_seq.h"
#include "ui/tree/tree_manager.h"

namespace vkn {
namespace {

// Qt's isAncestorOf is false for the widget itself, hence the separate equality test. It also
// stops at window borders, so focus in a separate window opened from the view does not count. A
// missing view or no focus at all gives false.
bool Within(const QWidget* view, const QWidget* focus) {
  return view && focus && (view == focus || view->isAncestorOf(focus));
}

// An address names its scheme ("https:", "mailto:", "file:"); anything else is a local path. A
// one-letter scheme would be a drive, which this system does not have, so it needs two.
bool HasScheme(const std::string& address) {
  const std::size_t colon = address.find(':');
  // With the colon at 0 or 1 there are fewer than two characters before it, so "c:" is a path.
  if (colon == std::string::npos || colon < 2) return false;
  // Every character before the first colon has to be a letter, a digit, '+', '-' or '.'. For
  // "docs/a:b.html" the colon is at 6, but the slash at 4 ends the check, so it stays a local
  // path.
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

// MoveStep's direction (0 north, clockwise) of a step of one cell; -1 for none.
int DirectionOf(int dx, int dy) {
  // The index into both tables is the direction, and y grows southwards. A step of (1, -1) matches
  // at n = 1, north-east; (0, 0) and (2, 0) match nothing and give -1.
  constexpr int kDx[] = {0, 1, 1, 1, 0, -1, -1, -1};
  constexpr int kDy[] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (int n = 0; n < 8; ++n) {
    if (kDx[n] == dx && kDy[n] == dy) return n;
  }
  return -1;
}

// Translates the command's order into the map controller's own enumeration. kNone, like a value
// outside the enumerators, leaves the switch and ends at MapOrder::kNone.
MapOrder OrderOf(PendingOrder order) {
  switch (order) {
    case PendingOrder::kGo:
      return MapOrder::kGo;
    case PendingOrder::kAttack:
      return MapOrder::kAttack;
    case PendingOrder::kNone:
      break;
  }
  return MapOrder::kNone;
}

}  // namespace

// The map and the window are kept by reference and must outlive this object. The views are taken
// by value and moved in; the pointers inside them are not owned.
EditorCommandTarget::EditorCommandTarget(VKNMap& map, EditorWindow& window, EditorViews views)
    : map_(map),
      window_(window),
      views_(std::move(views)),
      mapViews_(window),
      ownEditor_(map, &mapViews_) {}

// Nothing is cached, so a map controller set or removed through SetViews takes effect with the
// next command. Code that holds the returned reference across such a change would keep using the
// former editor.
cMapEditor& EditorCommandTarget::Editor() {
  return views_.mapController ? views_.mapController->Editor() : ownEditor_;
}

// --- Facts ---------------------------------------------------------------------------------------

bool EditorCommandTarget::ReadOnly() const {
  return map_.ReadOnly();
}
bool EditorCommandTarget::SimulationTools() const {
  return map_.SimulationToolsOn();
}
int EditorCommandTarget::AllowedModes() const {
  return map_.Configuration().AllowedModes();
}
int EditorCommandTarget::RunMode() const {
  return map_.RunMode();
}
bool EditorCommandTarget::Running() const {
  return map_.Running();
}
bool EditorCommandTarget::Paused() const {
  return map_.Paused();
}
bool EditorCommandTarget::StartupFileSet() const {
  return !map_.StartupFile().empty();
}
bool EditorCommandTarget::ConfigChangeable() const {
  // The flags are a bit set, so only this one bit is tested and the others do not matter.
  return (map_.Flags() & kFlagChangeableConfig) != 0;
}

// The views are tried in this order and the first that holds the focus wins, which matters only if
// one view lies inside another. When no widget of the application has the focus, every test fails
// and the answer is kOther.
FocusedView EditorCommandTarget::Focus() const {
  const QWidget* focus = QApplication::focusWidget();
  if (Within(views_.mapView, focus)) return FocusedView::kMapView;
  if (Within(views_.outputList, focus)) return FocusedView::kOutput;
  if (Within(views_.objectTree, focus)) return FocusedView::kObjectTree;
  if (Within(views_.propertyGrid, focus)) return FocusedView::kPropertyGrid;
  if (Within(views_.sequenceEditor, focus)) return FocusedView::kSequenceEditor;
  return FocusedView::kOther;
}

bool EditorCommandTarget::AnyUnitSelected() const {
  // The map is tested first, so the selection is not asked for when there is no map.
  return map_.HasMap() && map_.SelectionList().Count() > 0;
}

// Tells whether the editor has what a command needs, not whether the command makes sense at the
// moment. Ids that no rule names end in the default and count as available, so a new command that
// depends on an optional view or callback needs a case of its own here.
bool EditorCommandTarget::Available(int id) const {
  // A negative result means the command belongs to no pane; from 0 on it is the pane's number, and
  // the editor's hasPane callback decides.
  if (const int pane = PaneOfCommand(id); pane >= 0) return HasPane(pane);
  // The jump sets the current action, which only the current sequence has.
  if (id == cmd::kJumpToSelected) {
    return views_.sequenceEditor && views_.sequenceEditor->ActiveView() == kCurrentSequence;
  }
  if (id >= cmd::kSeqEditorFirst && id <= cmd::kSeqEditorLast) return views_.sequenceEditor;
  switch (id) {
    // Searching the tree, its own selection and adding objects through it need the tree.
    case cmd::kFind:
    case cmd::kFindNext:
    case cmd::kTreeUnselect:
    case cmd::kAddWeapon:
    case cmd::kAddTeam:
    case cmd::kAddTemplate:
    case cmd::kAddSprite:
    case cmd::kTreeRefresh:
      return views_.objects != nullptr;
    case cmd::kNewMap:
      // std::function converts to bool only explicitly, so a plain return needs the cast. Under &&
      // and ||, as in the cases for the map options and the orders, the conversion happens by
      // itself.
      return static_cast<bool>(views_.newMapDialog);
    case cmd::kMapOptions:
      // Two conditions hold together: the editor has the dialog, and the map may be changed.
      return views_.mapOptionsDialog && !map_.ReadOnly();
    case cmd::kOptions:
      return static_cast<bool>(views_.optionsDialog);
    case cmd::kAbout:
      return static_cast<bool>(views_.aboutBox);
    case cmd::kZoomIn:
    case cmd::kZoomOut:
    case cmd::kZoomActual:
      return static_cast<bool>(views_.zoomMap);
    case cmd::kMailAuthor:
      // The settings are read again at each query, so an address entered later enables the command
      // without any notice to this class.
      return !AuthorMailAddress().empty();
    case cmd::kExit:
      return static_cast<bool>(views_.exitProgram);
    case cmd::kEditConfig:
      return views_.configurationEditor;
    // The orders are carried out by a press on the map, which the map editor handles.
    case cmd::kGo:
    case cmd::kAttack:
      // Either way of arming an order is enough, matching the two branches of SetPendingOrder.
      return views_.setPendingOrder || views_.mapController;
    default:
      return true;
  }
}

// --- The map document ----------------------------------------------------------------------------

void EditorCommandTarget::NewMapDialog() {
  if (views_.newMapDialog) views_.newMapDialog();
}

void EditorCommandTarget::OpenMap() {
  map_.OpenMap();
}
void EditorCommandTarget::SaveMap(bool saveAs) {
  map_.SaveMap(saveAs);
}
std::string EditorCommandTarget::MapTitle() const {
  return map_.Title();
}
std::string EditorCommandTarget::MapDescription() const {
  return map_.Description();
}
std::string EditorCommandTarget::MapFilePath() const {
  return map_.MapFilePath();
}

void EditorCommandTarget::ShowConfigInfo() {
  if (plat::PromptService* prompts = map_.Platform().prompts) {
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function.
    vkn::ShowConfigInfo(map_.Configuration(), *prompts);
  }
}

// The tree's commands mark the map changed after they ran: what they changed is a step of its
// own already, so the mark must not cost the history its saved position.
void EditorCommandTarget::MarkChanged() {
  map_.History().MarkOnly([this] { map_.SetDirty(true); });
}

bool EditorCommandTarget::ShowGrid() const {
  return map_.State().ShowGrid != 0;
}

// The flag is stored even when no map is open, so it is there for the next reader of the state;
// only the repaint needs a map.
void EditorCommandTarget::SetShowGrid(bool on) {
  map_.State().ShowGrid = on ? 1 : 0;
  if (map_.HasMap()) map_.Refresh(false, false);
}

// --- The map editor ------------------------------------------------------------------------------

void EditorCommandTarget::CopyUnits() {
  Editor().CopySelection();
}
void EditorCommandTarget::PasteUnits() {
  Editor().Paste();
}

void EditorCommandTarget::SelectAllUnits() {
  Editor().SelectAllUnits();
}

void EditorCommandTarget::UnselectAll() {
  Editor().UnselectAll();
}

void EditorCommandTarget::RemoveSelection() {
  Editor().RemoveSelection();
}

// Differs from RemoveSelection only by the id handed to the map editor. No CopySelection call is
// made here.
void EditorCommandTarget::CutSelection() {
  Editor().RemoveSelection(kIdUndoCutUnits);
}

void EditorCommandTarget::Undo() {
  Editor().Undo();
}

void EditorCommandTarget::Redo() {
  Editor().Redo();
}

void EditorCommandTarget::MakeTemplatesFromSelection() {
  Editor().MakeTemplatesFromSelection();
}

void EditorCommandTarget::ShowSelection() {
  // The system colours are fetched at each call, so a changed colour scheme shows the next time.
  ShowSelectionMarks(map_, gdi::GetSysColor(gdi::COLOR_HIGHLIGHT),
                     gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT));
}

void EditorCommandTarget::SelectPointerTool() {
  map_.ViewHost().SelectPointerTool();
}
void EditorCommandTarget::RebuildToolbox() {
  map_.ViewHost().RefreshToolbox();
}
void EditorCommandTarget::RefreshPropertyGrid() {
  map_.ViewHost().RefreshGrid();
}

// The callback takes precedence, and the controller is armed only when the callback is empty; with
// neither, the order is dropped. kNone travels the same way as a real order, so it serves to
// disarm.
void EditorCommandTarget::SetPendingOrder(PendingOrder order) {
  if (views_.setPendingOrder) {
    views_.setPendingOrder(order);
  } else if (views_.mapController) {
    views_.mapController->ArmOrder(OrderOf(order));
  }
}

// Without a map picture there is no order to drop and no cursor to restore: the units alone.
void EditorCommandTarget::StopSelectedUnits() {
  // The controller handles the whole command, so the loop below must not run as well.
  if (views_.mapController) return views_.mapController->StopUnits();
  if (!map_.HasMap()) return;
  for (const UnitPtr& unit : map_.SelectionList().Items()) unit->StopMoving();
}

// A step to one of the eight neighbouring cells goes to the map controller if there is one. Other
// distances, and all steps without a controller, move each selected unit by itself: (1, 0) becomes
// direction 2, while (2, 0) has no direction and reaches MoveBy even with a controller.
void EditorCommandTarget::MoveSelectedUnits(int dx, int dy) {
  const int direction = DirectionOf(dx, dy);
  if (views_.mapController && direction >= 0) return views_.mapController->MoveStep(direction);
  if (!map_.HasMap()) return;
  for (const UnitPtr& unit : map_.SelectionList().Items()) unit->MoveBy(dx, dy);
}

// --- The run -------------------------------------------------------------------------------------

void EditorCommandTarget::Run(bool stepByStep) {
  map_.Run(stepByStep);
}
void EditorCommandTarget::Pause() {
  map_.Pause("");
}
void EditorCommandTarget::Abort() {
  map_.Abort();
}
void EditorCommandTarget::ResetAll() {
  map_.ResetAll();
}

// --- The output list -----------------------------------------------------------------------------

void EditorCommandTarget::ClearOutput() {
  map_.Log().Clear();
}

// With nothing selected it returns before touching the clipboard, so what was copied earlier is
// kept. The clipboard service itself may be missing.
void EditorCommandTarget::CopyOutputSelection() {
  const std::string text = map_.Log().SelectedText();
  if (text.empty()) return;
  if (plat::Clipboard* clipboard = map_.Platform().clipboard) clipboard->SetText(text);
}

void EditorCommandTarget::SelectAllOutput() {
  map_.Log().SelectAll();
  // The focus moves to the list so that Focus reports kOutput and a following Copy applies to the
  // text just selected. A hidden list is selected but gets no focus.
  if (views_.outputList && views_.outputList->isVisible()) views_.outputList->setFocus();
}

// --- The sequence editor ------------------------------------------------------------------------

void EditorCommandTarget::SequenceCopy() {
  map_.Sequences().CopySelection();
}
void EditorCommandTarget::SequencePaste() {
  map_.Sequences().Paste();
}
void EditorCommandTarget::SequenceSelectAll() {
  map_.Sequences().SelectAll();
}
void EditorCommandTarget::SequenceDelete() {
  map_.Sequences().DeleteSelection();
}
void EditorCommandTarget::SequenceCut() {
  map_.Sequences().CutSelection();
}
void EditorCommandTarget::SequenceExecute(int id) {
  if (views_.sequenceEditor) views_.sequenceEditor->ExecuteCommand(id);
}
void EditorCommandTarget::MakeDefaultSequence() {
  // The default sequence is built from the map's units, so without a map the existing one is left
  // alone.
  if (map_.HasMap()) map_.Sequences().MakeDefSequence(map_.Units());
}
// Any id other than kBeginTurnBreak is answered with the end-of-turn flag, so callers should pass
// only the two break commands.
bool EditorCommandTarget::SequenceBreakFlag(int id) const {
  const SequenceModel& sequences = map_.Sequences();
  return id == cmd::kBeginTurnBreak ? sequences.BeginTurnBreak() : sequences.EndTurnBreak();
}

// --- The object tree: without one (see Available) only SelectNone reaches these, and there is
// nothing to keep in step -------------------------------------------------------------------------

std::string EditorCommandTarget::FindWhat() const {
  // With a tree its own text is the answer, so a search text changed there directly is seen here
  // too. The stored copy counts only without a tree.
  return views_.objects ? views_.objects->Tree().FindWhat() : findWhat_;
}
void EditorCommandTarget::SetFindWhat(const std::string& text) {
  if (views_.objects) views_.objects->Tree().SetFindWhat(text);
  // Stored in both cases, so the text last set here is still known if the tree is later taken away
  // through SetViews.
  findWhat_ = text;
}
void EditorCommandTarget::TreeFindNext() {
  if (views_.objects) views_.objects->FindNextAndClick();
}
void EditorCommandTarget::TreeDelete() {
  if (!views_.objects) return;
  views_.objects->Tree().TreeDelete();
  // The deleted object is gone from the grid too: the parent folder is shown instead.
  views_.objects->ClickSelectedNode();
}
void EditorCommandTarget::TreeUnselect() {
  if (views_.objects) views_.objects->Tree().TreeUnselect();
}
void EditorCommandTarget::TreeAddItem(int command) {
  if (views_.objects) views_.objects->Tree().ExecuteCommand(command);
}
void EditorCommandTarget::TreeRefresh() {
  if (views_.objects) views_.objects->Tree().Refresh();
}
void EditorCommandTarget::TreeClickSelected() {
  if (views_.objects) views_.objects->ClickSelectedNode();
}
void EditorCommandTarget::TreeClearSelection() {
  if (views_.objects) views_.objects->ClearTreeSelection();
}

// --- Panes and the Window ------------------------------------------------------------------------

void EditorCommandTarget::ShowPane(int pane) {
  // Both callbacks have to be set and hasPane must agree; otherwise the request is ignored.
  if (HasPane(pane) && views_.showPane) views_.showPane(pane);
}

bool EditorCommandTarget::ToolbarShown() const {
  return window_.ShowToolbar();
}
void EditorCommandTarget::ShowToolbar(bool show) {
  window_.SetShowToolbar(show);
}
bool EditorCommandTarget::StatusBarShown() const {
  return window_.ShowStatusBar();
}
void EditorCommandTarget::ShowStatusBar(bool show) {
  window_.SetShowStatusBar(show);
}
bool EditorCommandTarget::MenuBarShown() const {
  return window_.ShowMenubar();
}
void EditorCommandTarget::ShowMenuBar(bool show) {
  window_.SetShowMenubar(show);
}

void EditorCommandTarget::DropDownButton(int command, int popup) {
  window_.DropDownButton(command, popup);
}

void EditorCommandTarget::CustomizeToolbar() {
  window_.CustomizeToolbar();
}
void EditorCommandTarget::ShowMenu(int position) {
  window_.ShowMenu(position);
}
void EditorCommandTarget::ZoomMap(int command) {
  if (views_.zoomMap) views_.zoomMap(command);
}

// --- Dialogs -------------------------------------------------------------------------------------

void EditorCommandTarget::EditConfig() {
  // This goes through the map control rather than a callback. The configurationEditor flag is not
  // tested here, only in Available.
  map_.EditConfig();
}

void EditorCommandTarget::MapOptions() {
  // Only the callback is tested here; the rule that a read-only map has no options dialog is kept
  // by Available.
  if (views_.mapOptionsDialog) views_.mapOptionsDialog();
}

void EditorCommandTarget::OptionsDialog() {
  if (views_.optionsDialog) views_.optionsDialog();
}

void EditorCommandTarget::AboutBox() {
  if (views_.aboutBox) views_.aboutBox();
}

int EditorCommandTarget::MessageBox(const std::string& text, int style, const std::string& title) {
  return map_.MessageBox(text, style, title);
}

// An empty optional says that nobody could be asked, which callers can tell apart from an entered
// but empty text.
std::optional<std::string> EditorCommandTarget::InputBox(const std::string& prompt,
                                                         const std::string& title,
                                                         const std::string& defaultText) {
  plat::PromptService* prompts = map_.Platform().prompts;
  if (!prompts) return std::nullopt;
  return prompts->InputBox(prompt, title, defaultText);
}

// --- Shell and settings --------------------------------------------------------------------------

void EditorCommandTarget::OpenAddress(const std::string& address) {
  // Only local paths are checked beforehand. An address with a scheme, "file:" included, goes
  // straight to the opener, which alone can tell whether it works. The return keeps it to one
  // message per call.
  if (!HasScheme(address) && !FileExists(address)) {
    MessageBox("The page " + address + " is missing.", plat::MB_OK | plat::MB_ICONERROR, {});
    return;
  }
  bool opened = false;
  // When supplied, the callback replaces the desktop service entirely; its false leads to the
  // message, not to a second attempt.
  if (views_.openAddress) {
    opened = views_.openAddress(address);
  } else {
    const QString text = QString::fromStdString(address);
    // A local path has to go through fromLocalFile: parsed as a URL it would have no scheme, and
    // characters such as '#' or '?' in a file name would be cut off as fragment or query.
    opened = QDesktopServices::openUrl(HasScheme(address) ? QUrl(text) : QUrl::fromLocalFile(text));
  }
  if (!opened) {
    MessageBox("Could not open " + address + ".", plat::MB_OK | plat::MB_ICONERROR, {});
  }
}

// Web pages and files take the same route as ShellOpen; what kind of address it is gets decided in
// OpenAddress.
void EditorCommandTarget::Navigate(const std::string& address) {
  OpenAddress(address);
}
void EditorCommandTarget::ShellOpen(const std::string& address) {
  OpenAddress(address);
}

std::string EditorCommandTarget::ProgramFolder() const {
  plat::LibraryLoader* libraries = map_.Platform().libraries;
  return libraries ? libraries->ProgramFolder() : std::string();
}

int EditorCommandTarget::LanguageId() const {
  return CurrentLanguageId();
}

// An address from the settings wins. Without a settings store, or with an empty entry, the help
// start page for the current language under the program folder is used. Its existence is not
// checked here; OpenAddress reports a missing page.
std::string EditorCommandTarget::HomePageAddress() const {
  const plat::SettingsStore* store = map_.Platform().settings;
  const std::string address = store ? settings::ReadText(*store, settings::kHomePage) : "";
  return address.empty() ? HelpStartPagePath(ProgramFolder(), LanguageId()) : address;
}

// Returned as stored, with no "mailto:" added. An empty result, also given without a settings
// store, is what makes Available turn the mail command off.
std::string EditorCommandTarget::AuthorMailAddress() const {
  const plat::SettingsStore* store = map_.Platform().settings;
  return store ? settings::ReadText(*store, settings::kAuthorMail) : std::string();
}

}  // namespace vkn
