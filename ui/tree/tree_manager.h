// The object tree of a map control: the map, its units by selection, team and as a whole, its
// templates, weapons and sprites. Folders are filled when they are expanded and emptied when they
// are collapsed, so every expansion shows the objects as they are now; the nodes refer to their
// objects without owning them.
//
// The map control builds it with the map (Init1), clears it when the map closes, tells it of
// selection changes, renames and removed units, and handles its node clicks (tv1_NodeClick1 sets
// the flags and command states; the control shows the object in the property grid).
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "model/team.h"
#include "ui/tree/tree_node.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vkn {

class CommandStateSink;
class VKNMap;

// String ids of the tree's texts.
inline constexpr int kIdNoFurtherMatch = 186;
inline constexpr int kIdDeleteObject = 2303;
inline constexpr int kIdDefaultSpriteKept = 2305;
inline constexpr int kIdSelectionNode = 2333;
inline constexpr int kIdNeutralNode = 2334;
inline constexpr int kIdAllUnitsNode = 2335;
inline constexpr int kIdUnitFolder = 2336;
inline constexpr int kIdTemplateFolder = 2337;
inline constexpr int kIdWeaponFolder = 2338;
inline constexpr int kIdSpriteFolder = 2339;

// TreeAddItem's choices.
enum TreeAddWhat : int {
  kAddWeaponItem = 0,
  kAddTeamItem = 1,
  kAddTemplateItem = 2,
  kAddSpriteItem = 3
};

class cTreeMgr : public QObject {
  Q_OBJECT

 public:
  explicit cTreeMgr(QObject* parent = nullptr);
  ~cTreeMgr() override;

  // Keeps both and builds the tree. The map must outlive the tree's use (Clear lets it go).
  void Init1(VKNMap& map, QTreeWidget* tree);
  QTreeWidget* TreeView() const { return tree_; }
  // Where Delete and Remove from Selection are switched on and off; may be 0.
  void SetCommandSink(CommandStateSink* sink) { sink_ = sink; }

  const std::string& FindWhat() const { return findWhat_; }
  void SetFindWhat(std::string text) { findWhat_ = std::move(text); }

  // Every node goes; the selection list and the map are let go.
  void Clear();
  // The open part around the selected node is built anew.
  void Refresh();
  // The four folders under the root that are open are built anew from the objects as they are.
  void RebuildObjectFolders();
  // The root shows the map's title (or "VKNMap" without one).
  void UpdateRootText();
  // Remove from Selection, the four Add commands and Refresh Tree; other ids are ignored.
  void ExecuteCommand(int cmdID);
  // A new weapon, team, template or sprite (TreeAddWhat) under its folder, selected; false
  // (after a message) when it could not be made.
  bool TreeAddItem(int addWhat);
  // Deletes the object of the selected node after the user agreed.
  void TreeDelete();
  // Takes the selected unit of the selection folder out of the map's selection.
  void TreeUnselect();
  // list becomes the selection folder (none: an empty selection).
  void SetSelection(const TeamPtr& list);
  // The next node, in the order nodes were added, whose text holds FindWhat (ignoring case),
  // after the selected one and round to it again; closed folders on the way are opened and
  // searched. None, after a message, when no node matches.
  TreeNode* FindNext();
  void UnitRenamed(const std::string& oldName, const std::string& newName);
  void UnitRemoved(const std::string& unitName);
  // The flags and the command states for a clicked node.
  void tv1_NodeClick1(TreeNode* node);
  // Delete while deletable and no run is on; Remove from Selection while unselectable.
  void ApplyCommandRules();

  bool Deletable() const { return deletable_; }
  bool Unselectable() const { return unselectable_; }
  TreeNode* SelectedNode() const;
  TreeNode* Root() const { return root_; }
  // The node with key under parent (the root when parent is 0), or none.
  TreeNode* NodeByKey(std::string_view key, TreeNode* parent = nullptr) const;
  // Every node in the order it was added.
  std::vector<TreeNode*> NodesInOrder() const;
  // The drag data of node: a team or unit attack statement, or nothing.
  std::string DragText(const TreeNode* node) const;
  // Selects node (none: no selection) without it counting as a click.
  void SelectNode(TreeNode* node);

 private:
  void Build();
  void OnExpanded(QTreeWidgetItem* item);
  void OnCollapsed(QTreeWidgetItem* item);
  void Fill(TreeNode* node);
  void FillUnitFolder(TreeNode* node);
  // Collapses and expands node, so that its children are built from the objects as they are.
  void Rebuild(TreeNode* node);
  void Expand(TreeNode* node);
  void RemoveChildren(TreeNode* node);
  void Scroll(QTreeWidgetItem* item);
  TreeNode* UnitFolder() const { return NodeByKey(kKeyUnitFolder, root_); }
  void ShowSelectionCount(TreeNode* selFolder);
  bool Grandchild(const TreeNode* node) const;
  int Message(const std::string& text, int style);
  // The unit nodes of the units folder by their text, made when a rename or removal needs them
  // and kept while nothing else changes the tree: removing a whole selection of units one by
  // one then costs one walk of the tree, not one per unit.
  void IndexUnitNodes();

  VKNMap* map_ = nullptr;
  QPointer<QTreeWidget> tree_;
  CommandStateSink* sink_ = nullptr;
  TreeNode* root_ = nullptr;
  TeamPtr selection_;
  std::string findWhat_;
  bool deletable_ = false;
  bool unselectable_ = false;
  QHash<QString, QList<TreeNode*>> unitNodes_;
  bool unitNodesValid_ = false;
  bool changingUnitNodes_ = false;
};

}  // namespace vkn
