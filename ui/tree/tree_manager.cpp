/*
 * Keeps a tree widget in step with a map by filling folders on demand. Expanding a node runs
 * OnExpanded, where Fill swaps the placeholder child for nodes made from the map's current lists;
 * collapsing deletes them and puts a placeholder back. Closing and reopening a node, as Rebuild
 * does, is therefore how stale children are renewed, and pointers to nodes below it do not survive
 * that. Adding and deleting change the map, mark it dirty and push an undo step. Init1 comes
 * first, as it sets the map, widget and selection list that the other methods share.
 */
#include "ui/tree/tree_manager.h"

#include <QAbstractItemModel>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "base/strings.h"
#include "control/vknmap.h"
#include "editing/undo/object_added.h"
#include "editing/undo/object_deleted.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "simulation/sequence_action.h"
#include "simulation/sequence_text.h"
#include "ui/commands/command_ids.h"
#include "ui/commands/command_sink.h"
#include "ui/grid/grid_rules.h"
#include "ui/tree/tree_icons.h"

namespace vkn {
namespace {

constexpr char kMapClassName[] = "VKNMap";

// A unit list or a team is not among these folders, so the units shown below one cannot be deleted
// from the tree.
bool IsObjectFolder(std::string_view key) {
  return key == kKeyUnitFolder || key == kKeyTemplateFolder || key == kKeyWeaponFolder ||
         key == kKeySpriteFolder;
}

// Qt draws no expand arrow for a childless item, so a closed folder needs this empty child until
// Fill replaces it.
TreeNode* Placeholder() {
  return new TreeNode();
}

TreeNode* FolderNode(std::string_view key, int textId) {
  auto* folder = new TreeNode(key, LoadString(textId), kImageFolder, {});
  folder->SetImages(kImageFolder, kImageOpenFolder);
  folder->addChild(Placeholder());
  return folder;
}

// The name serves as key and text alike, so a team is told from the fixed unit lists only by not
// having one of their keys (see DragText).
TreeNode* TeamNode(const TeamPtr& team) {
  auto* node =
      new TreeNode(team->Name(), team->Name(), kImageTeam, NodeTag::Of(GridObject::Of(team)));
  node->addChild(Placeholder());
  return node;
}

// The nodes have no parent yet; the caller must add them to a node, which then owns them.
template <class Collection, class MakeNode>
QList<QTreeWidgetItem*> ItemNodes(const Collection& items, MakeNode make) {
  QList<QTreeWidgetItem*> nodes;
  nodes.reserve(items.Count());
  for (const auto& entry : items) nodes.append(make(entry.item));
  return nodes;
}

TreeNode* UnitNode(const UnitPtr& unit) {
  return new TreeNode({}, unit->Name(), kImageUnit, NodeTag::Of(GridObject::Of(unit)));
}

// Walks depth first. The order of addition comes only from the sort in NodesInOrder.
void CollectInOrder(QTreeWidgetItem* item, std::vector<TreeNode*>& out) {
  out.push_back(static_cast<TreeNode*>(item));
  for (int i = 0; i < item->childCount(); ++i) CollectInOrder(item->child(i), out);
}

}  // namespace

cTreeMgr::cTreeMgr(QObject* parent) : QObject(parent) {}

cTreeMgr::~cTreeMgr() = default;

void cTreeMgr::Init1(VKNMap& map, QTreeWidget* tree) {
  // The same widget keeps its connections: connecting again would run each handler twice per
  // signal.
  if (tree_ != tree) {
    if (tree_) tree_->disconnect(this);
    tree_ = tree;
    connect(tree, &QTreeWidget::itemExpanded, this, &cTreeMgr::OnExpanded);
    connect(tree, &QTreeWidget::itemCollapsed, this, &cTreeMgr::OnCollapsed);
    // Any change but the ones the index makes itself outdates it.
    const auto outdated = [this] {
      // UnitRenamed and UnitRemoved raise changingUnitNodes_ around edits that the index already
      // reflects. Other changes, even a new icon, outdate it, because the node pointers it holds
      // may be dead afterwards.
      if (!changingUnitNodes_) unitNodesValid_ = false;
    };
    QAbstractItemModel* model = tree->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, outdated);
    connect(model, &QAbstractItemModel::rowsRemoved, this, outdated);
    connect(model, &QAbstractItemModel::modelReset, this, outdated);
    connect(model, &QAbstractItemModel::dataChanged, this, outdated);
  }
  map_ = &map;
  selection_ = map.HasMap() ? map.SelectedUnits() : nullptr;
  Build();
}

void cTreeMgr::Clear() {
  if (tree_) tree_->clear();
  // The widget has just deleted this node, so the pointer must not be kept.
  root_ = nullptr;
  selection_.reset();
  map_ = nullptr;
  deletable_ = unselectable_ = false;
}

int cTreeMgr::Message(const std::string& text, int style) {
  // Without a map the answer is Cancel, which TreeDelete takes as a no.
  return map_ ? map_->MessageBox(text, style) : plat::ID_CANCEL;
}

// --- Building and filling ------------------------------------------------------------------------

void cTreeMgr::Build() {
  tree_->clear();
  // The clicked node is gone, so neither command has a target any more.
  deletable_ = unselectable_ = false;
  ApplyCommandRules();
  root_ = new TreeNode(kKeyMapRoot, {}, kImageMapRoot, NodeTag::Of(GridObject::OfMap(map_)));
  UpdateRootText();
  // Expansion is kept by the view, so the root must be in the tree before setExpanded below can
  // work.
  tree_->addTopLevelItem(root_);
  root_->addChild(FolderNode(kKeyUnitFolder, kIdUnitFolder));
  root_->addChild(FolderNode(kKeyTemplateFolder, kIdTemplateFolder));
  root_->addChild(FolderNode(kKeyWeaponFolder, kIdWeaponFolder));
  root_->addChild(FolderNode(kKeySpriteFolder, kIdSpriteFolder));
  root_->setExpanded(true);
}

void cTreeMgr::UpdateRootText() {
  if (!root_ || !map_) return;
  root_->SetText(map_->Title().empty() ? std::string(kMapClassName) : map_->Title());
}

void cTreeMgr::OnExpanded(QTreeWidgetItem* item) {
  auto* node = static_cast<TreeNode*>(item);
  node->ShowExpanded(true);
  if (!map_ || !map_->HasMap()) return;
  try {
    Fill(node);
  } catch (const std::exception&) {
    // A folder that cannot be filled shows what it could.
  }
  if (node->childCount() > 0) Scroll(node->child(0));
}

void cTreeMgr::OnCollapsed(QTreeWidgetItem* item) {
  auto* node = static_cast<TreeNode*>(item);
  // Fill makes nothing for the root, so emptying it here would lose its four fixed folders.
  if (node == root_) return;
  node->ShowExpanded(false);
  RemoveChildren(node);
  node->addChild(Placeholder());
}

void cTreeMgr::RemoveChildren(TreeNode* node) {
  // takeChildren only detaches the nodes. Deleting each one also deletes everything below it.
  const QList<QTreeWidgetItem*> children = node->takeChildren();
  qDeleteAll(children);
}

void cTreeMgr::Fill(TreeNode* node) {
  // Only a folder that shows its placeholder is filled: one that has its children keeps them.
  if (node->childCount() > 0 && !node->Child(0)->IsPlaceholder()) return;
  const std::string& key = node->Key();
  if (key == kKeyMapRoot) return;
  if (key == kKeyUnitFolder) return FillUnitFolder(node);

  QList<QTreeWidgetItem*> children;
  if (key == kKeyAllUnits) {
    children = ItemNodes(map_->Units(), UnitNode);
  } else if (key == kKeyTemplateFolder) {
    children = ItemNodes(map_->Templates(), UnitNode);
  } else if (key == kKeyWeaponFolder) {
    children = ItemNodes(map_->Weapons(), [](const WeaponPtr& weapon) {
      return new TreeNode({}, weapon->Name(), kImageWeapon, NodeTag::Of(GridObject::Of(weapon)));
    });
  } else if (key == kKeySpriteFolder) {
    children = ItemNodes(map_->Sprites(), [](const SpritePtr& sprite) {
      return new TreeNode({}, sprite->Name(), kImageSprite, NodeTag::Of(GridObject::Of(sprite)));
    });
  } else {
    // The selection, the neutrals or a team: the units of its list as it is now.
    const GridObject object = node->Tag().Resolve();
    // This may point into object, which therefore has to stay in scope until the nodes are made.
    const UnitList* units = nullptr;
    if (object.kind == GridKind::kUnits) units = &object.units.List();
    if (object.kind == GridKind::kTeam) units = &object.team->List();
    if (units) children = ItemNodes(*units, UnitNode);
  }
  // An empty list leaves the placeholder standing, so the folder keeps its arrow and the next
  // expansion tries again.
  if (children.isEmpty()) return;
  RemoveChildren(node);
  node->addChildren(children);
}

// The three fixed lists come first, then a node per team. Each starts with a placeholder and is
// filled by Fill when it is opened in its turn.
void cTreeMgr::FillUnitFolder(TreeNode* node) {
  QList<QTreeWidgetItem*> children;
  auto* selection = new TreeNode(kKeySelFolder, {}, kImageSelFolder,
                                 NodeTag::Of(GridObject::Of(UnitCollection::OfTeam(selection_))));
  ShowSelectionCount(selection);
  selection->addChild(Placeholder());
  children.append(selection);
  auto* all =
      new TreeNode(kKeyAllUnits, LoadString(kIdAllUnitsNode), kImageFolder,
                   NodeTag::Of(GridObject::Of(UnitCollection::OfList(&map_->Units().List()))));
  all->addChild(Placeholder());
  children.append(all);
  auto* neutral =
      new TreeNode(kKeyNeutral, LoadString(kIdNeutralNode), kImageTeam,
                   NodeTag::Of(GridObject::Of(UnitCollection::OfTeam(map_->Teams().Neutrals()))));
  neutral->addChild(Placeholder());
  children.append(neutral);
  for (const auto& entry : map_->Teams()) children.append(TeamNode(entry.item));
  RemoveChildren(node);
  node->addChildren(children);
}

void cTreeMgr::ShowSelectionCount(TreeNode* selFolder) {
  const int count = selection_ ? selection_->Count() : 0;
  selFolder->SetText(LoadString(kIdSelectionNode) + std::to_string(count));
}

void cTreeMgr::Expand(TreeNode* node) {
  if (!node->isExpanded()) node->setExpanded(true);
}

// Works through the signals: closing an open node makes OnCollapsed empty it, and opening makes
// OnExpanded fill it. Folders inside it come back closed. A node that was closed is simply opened.
void cTreeMgr::Rebuild(TreeNode* node) {
  node->setExpanded(false);
  node->setExpanded(true);
}

void cTreeMgr::Scroll(QTreeWidgetItem* item) {
  if (tree_ && item) tree_->scrollToItem(item);
}

// --- Looking nodes up ----------------------------------------------------------------------------

TreeNode* cTreeMgr::SelectedNode() const {
  if (!tree_) return nullptr;
  QTreeWidgetItem* item = tree_->currentItem();
  return item ? static_cast<TreeNode*>(item) : nullptr;
}

void cTreeMgr::SelectNode(TreeNode* node) {
  if (!tree_) return;
  tree_->setCurrentItem(node);
}

// Looks at direct children only, and the first match wins. Unit, weapon and sprite nodes have an
// empty key, so they cannot be told apart this way.
TreeNode* cTreeMgr::NodeByKey(std::string_view key, TreeNode* parent) const {
  if (!parent) parent = root_;
  if (!parent) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    if (parent->Child(i)->Key() == key) return parent->Child(i);
  }
  return nullptr;
}

// Sorts by creation number, not by place on screen: children filled by a late expansion come after
// older nodes that stand below them in the tree.
std::vector<TreeNode*> cTreeMgr::NodesInOrder() const {
  std::vector<TreeNode*> nodes;
  if (!tree_) return nodes;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    CollectInOrder(tree_->topLevelItem(i), nodes);
  std::sort(nodes.begin(), nodes.end(),
            [](const TreeNode* a, const TreeNode* b) { return a->Order() < b->Order(); });
  return nodes;
}

// True for what lies under the selection, all units, the neutrals or a team, placeholders
// included. A template's grandparent is the root, so it does not count.
bool cTreeMgr::Grandchild(const TreeNode* node) const {
  const TreeNode* parent = node ? node->Parent() : nullptr;
  const TreeNode* grandparent = parent ? parent->Parent() : nullptr;
  return grandparent && grandparent->Key() == kKeyUnitFolder;
}

// --- Commands ------------------------------------------------------------------------------------

void cTreeMgr::ExecuteCommand(int cmdID) {
  switch (cmdID) {
    case cmd::kTreeUnselect:
      return TreeUnselect();
    case cmd::kAddWeapon:
      TreeAddItem(kAddWeaponItem);
      return;
    case cmd::kAddTeam:
      TreeAddItem(kAddTeamItem);
      return;
    case cmd::kAddTemplate:
      TreeAddItem(kAddTemplateItem);
      return;
    case cmd::kAddSprite:
      TreeAddItem(kAddSpriteItem);
      return;
    case cmd::kTreeRefresh:
      return Refresh();
    default:
      return;
  }
}

bool cTreeMgr::TreeAddItem(int addWhat) {
  if (!map_ || !map_->HasMap() || !root_ || map_->ReadOnly()) return false;
  // Indexed by TreeAddWhat, so the orders must match: kAddTeamItem is 1 and gives the units
  // folder, where teams are shown. The range test below keeps the index inside the array.
  static constexpr std::string_view kFolders[] = {kKeyWeaponFolder, kKeyUnitFolder,
                                                  kKeyTemplateFolder, kKeySpriteFolder};
  if (addWhat < kAddWeaponItem || addWhat > kAddSpriteItem) return false;
  TreeNode* folder = NodeByKey(kFolders[addWhat], root_);
  if (!folder) return false;
  // The folder is filled before the object exists. Expanding after the addition would let Fill
  // list the new object, and the node added below would show it a second time.
  Expand(folder);
  // A folder without objects still has its placeholder after expanding; it makes way for the first
  // real node.
  if (folder->childCount() > 0 && folder->Child(0)->text(0).isEmpty()) {
    delete folder->takeChild(0);
  }

  TreeNode* node = nullptr;
  std::unique_ptr<ObjectAdded> step;
  try {
    switch (addWhat) {
      case kAddWeaponItem: {
        const WeaponPtr weapon = map_->Weapons().Add({}, 1);
        node = new TreeNode({}, weapon->Name(), kImageWeapon, NodeTag::Of(GridObject::Of(weapon)));
        step = std::make_unique<ObjectAdded>(AddedObject::kWeapon, weapon->Name());
        break;
      }
      case kAddTeamItem: {
        const TeamPtr team = map_->Teams().Add();
        node = TeamNode(team);
        step = std::make_unique<ObjectAdded>(AddedObject::kTeam, team->Name(), team->Color());
        break;
      }
      case kAddTemplateItem: {
        const UnitPtr unit = map_->Templates().Add(1, 1, 4);
        node = UnitNode(unit);
        step = std::make_unique<ObjectAdded>(AddedObject::kTemplate, unit->Name());
        break;
      }
      default: {
        const SpritePtr sprite = map_->Sprites().Add();
        node = new TreeNode({}, sprite->Name(), kImageSprite, NodeTag::Of(GridObject::Of(sprite)));
        step = std::make_unique<ObjectAdded>(AddedObject::kSprite, sprite->Name());
        break;
      }
    }
  } catch (const std::exception& error) {
    Message(error.what(), plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
  folder->addChild(node);
  Scroll(node);
  SelectNode(node);
  if (tree_->isVisible()) tree_->setFocus(Qt::OtherFocusReason);
  map_->SetDirty(true);
  // Reached only when the object was made, so a failed addition leaves nothing in the history.
  map_->History().Push(std::move(step));
  return true;
}

void cTreeMgr::TreeDelete() {
  if (!deletable_ || !map_ || !map_->HasMap() || map_->ReadOnly()) return;
  TreeNode* node = SelectedNode();
  TreeNode* parent = node ? node->Parent() : nullptr;
  if (!parent) return;
  // Text and object are read now because Rebuild at the end destroys the node.
  const std::string text = node->Text();
  const GridObject object = node->Tag().Resolve();
  const std::string& folder = parent->Key();
  const std::string prompt = text + ": " + LoadString(kIdDeleteObject);
  auto agreed = [&] {
    return Message(prompt, plat::MB_YESNO | plat::MB_ICONWARNING) == plat::ID_YES;
  };
  DeletedObject kind;
  // The folder decides, not the object's kind: a template is tagged as a unit like any other, and
  // only its place sets it apart.
  if (folder == kKeyUnitFolder) {
    kind = DeletedObject::kTeam;
  } else if (folder == kKeyWeaponFolder) {
    kind = DeletedObject::kWeapon;
  } else if (folder == kKeySpriteFolder) {
    if (object.sprite && IsDefaultSprite(*object.sprite)) {
      Message(LoadString(kIdDefaultSpriteKept), plat::MB_OK | plat::MB_ICONWARNING);
      return;
    }
    kind = DeletedObject::kSprite;
  } else if (folder == kKeyTemplateFolder) {
    kind = DeletedObject::kTemplate;
  } else {
    return;
  }
  if (agreed()) {
    try {
      auto step = std::make_unique<ObjectDeleted>(kind, text);
      // Only a deletion that reports success dirties the map and enters the history.
      if (step->Delete(*map_)) {
        map_->SetDirty(true);
        map_->History().Push(std::move(step));
      }
    } catch (const std::exception&) {
      // What could not be deleted stays; the folder shows the objects as they are.
    }
  }
  // The parent is selected first because Rebuild deletes the node that was current. This also runs
  // when the user said no, which merely renews the folder.
  SelectNode(parent);
  Rebuild(parent);
  Scroll(parent);
}

void cTreeMgr::RebuildObjectFolders() {
  if (!root_) return;
  for (std::string_view key :
       {kKeyUnitFolder, kKeyTemplateFolder, kKeyWeaponFolder, kKeySpriteFolder}) {
    TreeNode* folder = NodeByKey(key, root_);
    // A closed folder needs nothing: it reads the objects afresh when it is opened.
    if (folder && folder->isExpanded()) Rebuild(folder);
  }
}

void cTreeMgr::TreeUnselect() {
  TreeNode* node = SelectedNode();
  TreeNode* selFolder = node ? node->Parent() : nullptr;
  if (!selFolder || selFolder->Key() != kKeySelFolder || !map_ || !map_->HasMap()) return;
  if (selection_ && !selection_->List().Empty()) {
    // The unit's own flag and the list must change together, or they would disagree on what is
    // selected. When the unit no longer exists, only its node goes.
    if (const UnitPtr unit = node->Tag().Unit()) {
      unit->SetSelected(false);
      selection_->List().RemoveItem(unit.get());
      map_->PaintView();
    }
    delete node;
  }
  ShowSelectionCount(selFolder);
  // No collapse has taken place, so the emptied folder must be given its placeholder here.
  if ((!selection_ || selection_->List().Empty()) && selFolder->childCount() == 0) {
    selFolder->addChild(Placeholder());
  }
}

void cTreeMgr::SetSelection(const TeamPtr& list) {
  selection_ = list;
  TreeNode* units = root_ ? UnitFolder() : nullptr;
  if (!units) return;
  // FillUnitFolder makes the selection folder's node, so the units folder has to be open before
  // that node can be looked up.
  Expand(units);
  TreeNode* selFolder = NodeByKey(kKeySelFolder, units);
  if (!selFolder) return;
  // Fill takes the units from the tag, so the tag must refer to the new list before Rebuild.
  selFolder->SetTag(NodeTag::Of(GridObject::Of(UnitCollection::OfTeam(list))));
  Rebuild(selFolder);
  ShowSelectionCount(selFolder);
  SelectNode(selFolder);
  Scroll(selFolder);
}

void cTreeMgr::Refresh() {
  TreeNode* node = SelectedNode();
  if (!node) return;
  try {
    TreeNode* parent = node->Parent();
    // A leaf is renewed through its parent. That deletes the leaf, so the parent is selected in
    // its place. A closed folder is left alone.
    if (node->childCount() == 0 && parent && parent->isExpanded()) {
      Rebuild(parent);
      SelectNode(parent);
      Scroll(parent);
    } else if (node->childCount() > 0 && node->isExpanded()) {
      Rebuild(node);
      SelectNode(node);
      Scroll(node);
    }
  } catch (const std::exception&) {
    // The tree stays as it was.
  }
}

// Positions count from 1, and the selected node is tested last: with five nodes, the third
// selected and no folder to open, the order is 4, 5, 1, 2, 3. Without a selection start is 1, so
// the root's turn comes at the end.
TreeNode* cTreeMgr::FindNext() {
  if (findWhat_.empty() || !root_) return nullptr;
  const QString wanted = QString::fromStdString(findWhat_);
  std::vector<TreeNode*> nodes = NodesInOrder();
  int end = static_cast<int>(nodes.size());
  int start = 1;
  if (TreeNode* selected = SelectedNode()) {
    start = static_cast<int>(std::find(nodes.begin(), nodes.end(), selected) - nodes.begin()) + 1;
    if (start > end) start = 1;
  }
  TreeNode* found = nullptr;
  int i = start;
  do {
    if (i <= static_cast<int>(nodes.size())) {
      TreeNode* node = nodes[static_cast<std::size_t>(i - 1)];
      if (node->childCount() > 0 && !node->isExpanded()) {
        // Filled now. What it brings is searched too (after the nodes there were before), so
        // that a match inside a folder nobody opened yet is found at the first try.
        node->setExpanded(true);
        // Opening has run OnExpanded, which may have deleted the placeholder held in the old list.
        // The new children have the highest numbers, so they stand at the end, and the larger end
        // delays the wrap until they are searched.
        nodes = NodesInOrder();
        end = static_cast<int>(nodes.size());
      }
    }
    ++i;
    if (i > end) i = 1;
    TreeNode* candidate = nodes[static_cast<std::size_t>(i - 1)];
    if (candidate->text(0).contains(wanted, Qt::CaseInsensitive)) found = candidate;
  } while (!found && i != start);
  if (!found) {
    Message(LoadString(kIdNoFurtherMatch), plat::MB_OK | plat::MB_ICONINFORMATION);
    return nullptr;
  }
  SelectNode(found);
  Scroll(found);
  return found;
}

// Maps a text to the nodes showing it: a unit visible in the selection, in all units and in its
// team has three nodes under its name. Closed lists contribute only their placeholders, under the
// empty text.
void cTreeMgr::IndexUnitNodes() {
  unitNodes_.clear();
  TreeNode* units = root_ ? UnitFolder() : nullptr;
  for (int i = 0; units && i < units->childCount(); ++i) {
    TreeNode* list = units->Child(i);
    for (int j = 0; j < list->childCount(); ++j) {
      unitNodes_[list->child(j)->text(0)].append(list->Child(j));
    }
  }
  unitNodesValid_ = true;
}

void cTreeMgr::UnitRenamed(const std::string& oldName, const std::string& newName) {
  if (!root_ || oldName == newName) return;
  if (!unitNodesValid_) IndexUnitNodes();
  const QString from = QString::fromStdString(oldName);
  const QString to = QString::fromStdString(newName);
  // The lookup uses the text the nodes show, so the unit itself may already bear its new name.
  const QList<TreeNode*> nodes = unitNodes_.take(from);
  // setText raises dataChanged, which would outdate the index although it is put right just below.
  changingUnitNodes_ = true;
  for (TreeNode* node : nodes) node->setText(0, to);
  changingUnitNodes_ = false;
  unitNodes_[to].append(nodes);
}

void cTreeMgr::UnitRemoved(const std::string& unitName) {
  if (!root_) return;
  if (!unitNodesValid_) IndexUnitNodes();
  // Taken out of the index before being deleted, so that no dead pointer stays in it and it
  // remains valid for the next unit.
  const QList<TreeNode*> nodes = unitNodes_.take(QString::fromStdString(unitName));
  changingUnitNodes_ = true;
  qDeleteAll(nodes);
  changingUnitNodes_ = false;
}

// --- Clicks and command states -------------------------------------------------------------------

void cTreeMgr::tv1_NodeClick1(TreeNode* node) {
  deletable_ = unselectable_ = false;
  if (node && !node->text(0).isEmpty() && !node->Tag().Empty()) {
    const TreeNode* parent = node->Parent();
    if (parent && IsObjectFolder(parent->Key())) {
      deletable_ = node->Tag().Kind() != GridKind::kUnits;
    } else if (node->Tag().Kind() == GridKind::kUnit) {
      unselectable_ = parent && parent->Key() == kKeySelFolder;
    }
  }
  ApplyCommandRules();
}

void cTreeMgr::ApplyCommandRules() {
  if (!sink_) return;
  const bool editable = map_ && !map_->ReadOnly();
  sink_->EnableCommand(cmd::kDelete, deletable_ && editable && !(map_ && map_->Running()));
  sink_->EnableCommand(cmd::kTreeUnselect, unselectable_);
}

// A child of the units folder that is none of the three fixed lists must be a team. Units qualify
// in whichever list they appear, templates never.
std::string cTreeMgr::DragText(const TreeNode* node) const {
  if (!node) return {};
  const TreeNode* parent = node->Parent();
  if (parent && parent->Key() == kKeyUnitFolder && node->Key() != kKeySelFolder &&
      node->Key() != kKeyAllUnits && node->Key() != kKeyNeutral) {
    return StatementLine(kActionTeamAttack, node->Text());
  }
  if (Grandchild(node) && !node->IsPlaceholder()) {
    return StatementLine(kActionUnitAttack, node->Text());
  }
  return {};
}

}  // namespace vkn
