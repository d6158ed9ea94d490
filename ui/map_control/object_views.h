// The object tree and the property grid of a map control, in their panes, and what ties them to
// the map: a clicked node shows its object in the grid and, while the tree has the focus, marks
// its units on the map; the map's selection, renamed and removed units reach the tree; a change
// in the grid marks the map changed and redraws it. The map control's view host and the
// commands reach the tree and the grid through here.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "model/team.h"

namespace vkn {

class CommandStateSink;
class MapViewArea;
class ObjectTreeView;
class PaneManager;
class TreeNode;
class UnitEdit;
class VKNMap;
class cTreeMgr;

class ObjectViews : public QObject {
  Q_OBJECT

 public:
  // The context menu of the object tree (popup set position).
  static constexpr int kTreePopup = 6;

  // The tree and the grid go into their panes (which take them over); the tree's context menu
  // comes from the popup set of the editor's Window, reached through the map picture's input.
  ObjectViews(VKNMap& map, MapViewArea& mapView, PaneManager& panes);
  ~ObjectViews() override;

  ObjectTreeView* TreeView() const;
  cTreeMgr& Tree() { return *tree_; }
  UnitEdit* Grid() const;
  // Where the tree switches Delete and Remove from Selection; 0 before the editor is built.
  void SetCommandSink(CommandStateSink* sink);

  // --- The map's moments, as the view host hears of them ---
  void MapOpened();
  void MapClosing();
  // Both happen once the work under way is done, however often they are asked for meanwhile.
  void RefreshTree();
  void RefreshGrid();
  // Likewise: the open object folders of the tree are built anew.
  void RefreshObjectFolders();
  // A new configuration: the grid's rows and gauges follow it.
  void ReinitGrid();
  // The grid is read-only with the map, and while a run goes on unpaused.
  void RunStateChanged(bool running, bool paused);
  // The editor was built: the grid's look; once the layout is restored, the grid's layout.
  void EditorBuilt();
  void LayoutRestored();

  // --- Clicks and commands ---
  // What a click on node does: the tree's flags and command states, the object in the grid, the
  // units marked on the map while the tree has the focus.
  void NodeClick(TreeNode* node);
  void ClickSelectedNode();
  // The next node that matches the search text, clicked; none when nothing matches.
  TreeNode* FindNextAndClick();
  // The tree got the focus: its rules for Delete and Remove from Selection.
  void TreeFocused();

  // --- What the map editor tells the views ---
  void SelectionChanged(const TeamPtr& selection);
  void ClearPropertyGrid();
  void UnitRemoved(const std::string& name);
  void ClearTreeSelection();

 private:
  bool CanRename(const TreeNode* node) const;
  bool Rename(TreeNode* node, const std::string& name);
  void MarkOnMap(TreeNode* node);

  VKNMap& map_;
  MapViewArea& mapView_;
  QPointer<ObjectTreeView> treeView_;
  QPointer<UnitEdit> grid_;
  bool treeRefreshQueued_ = false;
  bool foldersRefreshQueued_ = false;
  bool gridRefreshQueued_ = false;
  std::unique_ptr<cTreeMgr> tree_;
};

}  // namespace vkn
