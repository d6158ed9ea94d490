/*
 * Ties a tree item to a model object without keeping that object alive. NodeTag::Of stores the
 * kind with a weak, type-erased reference, and Resolve uses the kind to cast it back. TreeNode
 * adds the key, the pictures and a creation number by which nodes can be sorted.
 */
#include "ui/tree/tree_node.h"

#include "model/sprite.h"
#include "model/weapon.h"
#include "ui/tree/tree_icons.h"

namespace vkn {
namespace {

// One counter serves all nodes, placeholders too, so a refilled folder's children get higher
// numbers than those they replace.
std::uint64_t NextOrder() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

NodeTag NodeTag::Of(const GridObject& object) {
  NodeTag tag;
  tag.kind_ = object.kind;
  switch (object.kind) {
    case GridKind::kUnit:
      tag.object_ = object.unit;
      break;
    case GridKind::kUnits:
      tag.units_ = object.units;
      break;
    case GridKind::kTeam:
      tag.object_ = object.team;
      break;
    case GridKind::kWeapon:
      tag.object_ = object.weapon;
      break;
    case GridKind::kSprite:
      tag.object_ = object.sprite;
      break;
    case GridKind::kMap:
      tag.map_ = object.map;
      break;
    case GridKind::kNone:
      break;
  }
  return tag;
}

GridObject NodeTag::Resolve() const {
  switch (kind_) {
    case GridKind::kUnit:
      // The cast is right only because kind_ was set together with object_. The name is qualified
      // since Unit alone means the method in this class.
      return GridObject::Of(std::static_pointer_cast<vkn::Unit>(object_.lock()));
    case GridKind::kUnits:
      return GridObject::Of(units_);
    case GridKind::kTeam:
      return GridObject::Of(std::static_pointer_cast<Team>(object_.lock()));
    case GridKind::kWeapon:
      return GridObject::Of(std::static_pointer_cast<Weapon>(object_.lock()));
    case GridKind::kSprite:
      return GridObject::Of(std::static_pointer_cast<Sprite>(object_.lock()));
    case GridKind::kMap:
      return GridObject::OfMap(map_);
    case GridKind::kNone:
      break;
  }
  return {};
}

// Null both for another kind and for a unit that is gone.
UnitPtr NodeTag::Unit() const {
  if (kind_ != GridKind::kUnit) return nullptr;
  return std::static_pointer_cast<vkn::Unit>(object_.lock());
}

TreeNode::TreeNode() : QTreeWidgetItem(kType), order_(NextOrder()) {}

TreeNode::TreeNode(std::string_view key, const std::string& text, std::string_view image,
                   NodeTag tag)
    : QTreeWidgetItem(kType), key_(key), tag_(std::move(tag)), order_(NextOrder()) {
  // Whether a label may really be edited is the view's owner's to say.
  setFlags(flags() | Qt::ItemIsEditable);
  setText(0, QString::fromStdString(text));
  SetImages(image);
}

std::string TreeNode::Text() const {
  return text(0).toStdString();
}

void TreeNode::SetText(const std::string& text) {
  setText(0, QString::fromStdString(text));
}

void TreeNode::SetImages(std::string_view image, std::string_view expandedImage) {
  // Only views are stored, so the key texts must outlive the node, as the constants in
  // tree_icons.h do.
  image_ = image;
  expandedImage_ = expandedImage;
  setIcon(0, TreeIcon(image));
}

void TreeNode::ShowExpanded(bool expanded) {
  // Nodes without a second picture keep the one they have.
  if (expandedImage_.empty()) return;
  setIcon(0, TreeIcon(expanded ? expandedImage_ : image_));
}

}  // namespace vkn
