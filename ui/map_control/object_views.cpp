/*
 * Ties the object tree and the property grid to one map. Node clicks, search hits and finished
 * renames go through NodeClick, which updates the tree manager first, then the grid, then the
 * marks on the map; a selection made on the map comes the other way, into tree and grid. Refreshes
 * wait behind a flag and a zero timer. The panes take over both widgets, so they are held in
 * QPointers and tested before use. MapOpened fills them, and MapClosing empties them again.
 */
#include "ui/map_control/object_views.h"

#include <QTimer>
#include <exception>

#include "control/vknmap.h"
#include "editing/undo/undo_names.h"
#include "model/sprite.h"
#include "model/weapon.h"
#include "ui/commands/map_selection_ops.h"
#include "ui/grid/grid_history.h"
#include "ui/grid/grid_rules.h"
#include "ui/grid/unit_edit.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/map_view_input.h"
#include "ui/panes/pane_manager.h"
#include "ui/panes/pane_record.h"
#include "ui/tree/object_tree_view.h"
#include "ui/tree/tree_manager.h"

namespace vkn {

ObjectViews::ObjectViews(VKNMap& map, MapViewArea& mapView, PaneManager& panes)
    : map_(map), mapView_(mapView), tree_(std::make_unique<cTreeMgr>()) {
  treeView_ = new ObjectTreeView;
  // Under this policy right-button events go to the widget itself and Qt opens no menu; the popup
  // comes through the contextMenu hook.
  treeView_->setContextMenuPolicy(Qt::PreventContextMenu);
  ObjectTreeView::Hooks hooks;
  hooks.nodeClicked = [this](TreeNode* node) { NodeClick(node); };
  hooks.dragText = [this](const TreeNode* node) { return tree_->DragText(node); };
  hooks.contextMenu = [this] { mapView_.Input().PopupMenu(kTreePopup); };
  hooks.canRename = [this](const TreeNode* node) { return CanRename(node); };
  hooks.rename = [this](TreeNode* node, const std::string& name) { return Rename(node, name); };
  treeView_->SetHooks(std::move(hooks));
  panes.SetPaneWidget(kPaneObjects, treeView_);
  grid_ = new UnitEdit;
  panes.SetPaneWidget(kPaneProperties, grid_);
  connect(grid_, &UnitEdit::PropChanged, this, [this] {
    map_.SetDirty(true);
    if (map_.HasMap()) map_.Refresh(false, false);
  });
}

// The views live on in their panes a little longer: they must not call back here, and nothing
// of the map may outlive the map in them.
ObjectViews::~ObjectViews() {
  if (treeView_) treeView_->SetHooks({});
  if (grid_) {
    // The link to PropChanged is cut before CleanUp, so a change signalled while the grid empties
    // cannot run the constructor's lambda on an object being destroyed.
    grid_->disconnect(this);
    grid_->CleanUp();
  }
  tree_->Clear();
}

ObjectTreeView* ObjectViews::TreeView() const {
  return treeView_;
}

UnitEdit* ObjectViews::Grid() const {
  return grid_;
}

void ObjectViews::SetCommandSink(CommandStateSink* sink) {
  tree_->SetCommandSink(sink);
}

// --- The map's moments ---------------------------------------------------------------------------

void ObjectViews::MapOpened() {
  if (treeView_) tree_->Init1(map_, treeView_);
  // The grid is handed the tree manager, which by now has been set up for this map.
  if (grid_) grid_->Init1(map_, tree_.get());
}

void ObjectViews::MapClosing() {
  if (grid_) grid_->CleanUp();
  tree_->Clear();
}

void ObjectViews::RefreshGrid() {
  if (gridRefreshQueued_) return;
  gridRefreshQueued_ = true;
  // The timer fires once control returns to the event loop, and passing this as context cancels it
  // if the object dies first. The flag is cleared before the refresh, so a request made during it
  // queues another one. The map is tested on firing because it may have closed since the request.
  QTimer::singleShot(0, this, [this] {
    gridRefreshQueued_ = false;
    if (grid_ && map_.HasMap()) grid_->Refresh();
  });
}

void ObjectViews::ReinitGrid() {
  if (grid_ && map_.HasMap()) grid_->Init1(map_, tree_.get());
}

void ObjectViews::RunStateChanged(bool running, bool paused) {
  // A run in progress (true, false) locks the grid; a paused one (true, true) leaves it editable
  // unless the map itself is read-only.
  if (grid_) grid_->SetReadOnly(map_.ReadOnly() || (running && !paused));
}

void ObjectViews::EditorBuilt() {
  if (!grid_) return;
  grid_->UIInit();
  grid_->SetReadOnly(map_.ReadOnly());
}

void ObjectViews::LayoutRestored() {
  if (grid_) grid_->SetMapStarted(true);
}

// The map asks for this and RefreshGrid after every unit it removes or damages: a selection of
// thousands removed one by one, or a run's hits, would rebuild the tree and the grid thousands of
// times in a row. One rebuild once the work is done shows the same.
void ObjectViews::RefreshTree() {
  if (treeRefreshQueued_) return;
  treeRefreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    treeRefreshQueued_ = false;
    if (!map_.HasMap()) return;
    tree_->UpdateRootText();
    tree_->Refresh();
  });
}

void ObjectViews::RefreshObjectFolders() {
  if (foldersRefreshQueued_) return;
  foldersRefreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    foldersRefreshQueued_ = false;
    if (map_.HasMap()) tree_->RebuildObjectFolders();
  });
}

// --- Clicks and commands -------------------------------------------------------------------------

void ObjectViews::NodeClick(TreeNode* node) {
  tree_->tv1_NodeClick1(node);
  // A null node gives the same empty object that ClearPropertyGrid passes, so the grid lets go of
  // what it showed.
  if (grid_) grid_->SetSelectedItem(node ? node->Tag().Resolve() : GridObject());
  // Clicks made by ClickSelectedNode or FindNextAndClick while the focus is elsewhere leave the
  // marks on the map alone.
  if (treeView_ && treeView_->hasFocus()) MarkOnMap(node);
}

void ObjectViews::ClickSelectedNode() {
  if (TreeNode* node = tree_->SelectedNode()) NodeClick(node);
}

TreeNode* ObjectViews::FindNextAndClick() {
  TreeNode* found = tree_->FindNext();
  if (found) NodeClick(found);
  return found;
}

void ObjectViews::TreeFocused() {
  tree_->ApplyCommandRules();
}

// A collection or a team's units as they are; a unit of the map as one unit.
void ObjectViews::MarkOnMap(TreeNode* node) {
  if (!node || !map_.HasMap()) return;
  const GridObject object = node->Tag().Resolve();
  std::vector<UnitPtr> units;
  if (object.kind == GridKind::kUnits) units = object.units.List().Items();
  if (object.kind == GridKind::kTeam) units = object.team->List().Items();
  // A template, like the kinds not named here, leaves the list empty, and ShowUnitMarks is still
  // called with it.
  if (object.kind == GridKind::kUnit && !object.unit->IsTemplate()) units = {object.unit};
  ShowUnitMarks(map_, units, gdi::GetSysColor(gdi::COLOR_HIGHLIGHT),
                gdi::GetSysColor(gdi::COLOR_HIGHLIGHTTEXT));
}

// Labels of objects: units, templates, teams, weapons and sprites other than the two defaults.
bool ObjectViews::CanRename(const TreeNode* node) const {
  // Renaming is refused under the condition that makes the grid read-only in RunStateChanged.
  if (!node || map_.ReadOnly() || (map_.Running() && !map_.Paused())) return false;
  const GridObject object = node->Tag().Resolve();
  switch (object.kind) {
    case GridKind::kUnit:
    case GridKind::kTeam:
    case GridKind::kWeapon:
      return true;
    case GridKind::kSprite:
      return !IsDefaultSprite(*object.sprite);
    default:
      return false;
  }
}

bool ObjectViews::Rename(TreeNode* node, const std::string& name) {
  const GridObject object = node->Tag().Resolve();
  // Read before the node's text changes, because UnitRenamed needs both the old and the new name.
  const std::string old = node->Text();
  // The recorder is created before the object changes and committed only after the rename has gone
  // through; the early returns leave it uncommitted.
  GridChangeRecorder step(map_, object, kIdUndoRenameObject);
  try {
    switch (object.kind) {
      case GridKind::kUnit:
        object.unit->SetName(name);
        break;
      case GridKind::kTeam:
        object.team->SetName(name);
        break;
      case GridKind::kWeapon:
        object.weapon->SetName(name);
        break;
      case GridKind::kSprite:
        object.sprite->SetName(name);
        break;
      default:
        return false;
    }
  } catch (const std::exception& error) {
    // When a setter throws, the user sees its message, and the node's text and the map's changed
    // flag stay as they were.
    map_.MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
  node->SetText(name);
  if (object.kind == GridKind::kUnit && !object.unit->IsTemplate()) tree_->UnitRenamed(old, name);
  map_.SetDirty(true);
  step.Commit();
  // Clicking the node again hands the renamed object to the grid.
  NodeClick(node);
  return true;
}

// --- What the map editor tells the views ---------------------------------------------------------

void ObjectViews::SelectionChanged(const TeamPtr& selection) {
  tree_->SetSelection(selection);
  // The grid is set directly, not through NodeClick, so a selection that came from the map does
  // not mark units there again.
  if (grid_) grid_->SetSelectedItem(GridObject::Of(UnitCollection::OfTeam(selection)));
}

void ObjectViews::ClearPropertyGrid() {
  if (grid_) grid_->SetSelectedItem({});
}

void ObjectViews::UnitRemoved(const std::string& name) {
  tree_->UnitRemoved(name);
}

void ObjectViews::ClearTreeSelection() {
  // Hands the tree the map's present selection, or null when no map is open; the grid is not
  // touched.
  tree_->SetSelection(map_.HasMap() ? map_.SelectedUnits() : nullptr);
}

}  // namespace vkn
