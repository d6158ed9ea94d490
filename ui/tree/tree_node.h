// One node of the object tree: its key (folders and teams only), its text and picture, the
// object it stands for (referred to, never owned) and the number that gives its place in the
// order nodes were added.
#pragma once

#include <QTreeWidgetItem>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/grid/grid_object.h"

namespace vkn {

// Node keys of the fixed part of the tree.
inline constexpr std::string_view kKeyMapRoot = "MapRoot";
inline constexpr std::string_view kKeyUnitFolder = "UnitFolder";
inline constexpr std::string_view kKeyTemplateFolder = "TemplateFolder";
inline constexpr std::string_view kKeyWeaponFolder = "WeaponFolder";
inline constexpr std::string_view kKeySpriteFolder = "SpriteFolder";
inline constexpr std::string_view kKeySelFolder = "SelFolder";
inline constexpr std::string_view kKeyAllUnits = "AllUnits";
inline constexpr std::string_view kKeyNeutral = "Neutral";

// The object of a node, as weak references: a node outlives nothing.
class NodeTag {
 public:
  NodeTag() = default;
  static NodeTag Of(const GridObject& object);
  // What the property grid shows for the node: nothing once the object is gone.
  GridObject Resolve() const;
  GridKind Kind() const { return kind_; }
  bool Empty() const { return kind_ == GridKind::kNone; }
  // The unit, when the node stands for one that still exists.
  UnitPtr Unit() const;

 private:
  GridKind kind_ = GridKind::kNone;
  std::weak_ptr<void> object_;
  UnitCollection units_;
  VKNMap* map_ = nullptr;
};

class TreeNode : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 1;

  // A placeholder: no text, no key, no object.
  TreeNode();
  TreeNode(std::string_view key, const std::string& text, std::string_view image, NodeTag tag);

  const std::string& Key() const { return key_; }
  std::string Text() const;
  void SetText(const std::string& text);
  const NodeTag& Tag() const { return tag_; }
  void SetTag(NodeTag tag) { tag_ = std::move(tag); }
  // The picture while collapsed and, when given, while expanded.
  void SetImages(std::string_view image, std::string_view expandedImage = {});
  void ShowExpanded(bool expanded);
  // The place in the order of addition: later nodes have larger numbers.
  std::uint64_t Order() const { return order_; }
  TreeNode* Parent() const { return static_cast<TreeNode*>(parent()); }
  TreeNode* Child(int i) const { return static_cast<TreeNode*>(child(i)); }
  bool IsPlaceholder() const { return key_.empty() && tag_.Empty() && text(0).isEmpty(); }

 private:
  std::string key_;
  NodeTag tag_;
  std::string_view image_;
  std::string_view expandedImage_;
  std::uint64_t order_;
};

}  // namespace vkn
