// The fixture of the object tree's tests: the editor with its tree pane, and helpers that find
// nodes by key or text and click, expand and type on the real tree view.
#pragma once

#include <QTreeWidget>
#include <string>
#include <vector>

#include "tests/ui/editor_fixture.h"
#include "ui/map_control/object_views.h"
#include "ui/tree/object_tree_view.h"
#include "ui/tree/tree_manager.h"
#include "ui/tree/tree_node.h"

namespace vkn::test {

class TreeTest : public EditorTest {
 protected:
  ObjectTreeView* view() { return widget_->Objects()->TreeView(); }
  cTreeMgr& tree() { return widget_->Objects()->Tree(); }

  TreeNode* Folder(std::string_view key) { return tree().NodeByKey(key); }
  TreeNode* UnitsChild(std::string_view key) {
    return tree().NodeByKey(key, Folder(kKeyUnitFolder));
  }
  // The child of parent with the text, or none.
  TreeNode* Child(TreeNode* parent, const std::string& text) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
      if (parent->Child(i)->Text() == text) return parent->Child(i);
    }
    return nullptr;
  }
  static std::vector<std::string> Texts(const TreeNode* node) {
    std::vector<std::string> texts;
    for (int i = 0; node && i < node->childCount(); ++i) texts.push_back(node->Child(i)->Text());
    return texts;
  }
  // Only the placeholder: shown as expandable, nothing in it yet.
  static bool OnlyPlaceholder(const TreeNode* node) {
    return node->childCount() == 1 && node->Child(0)->IsPlaceholder();
  }

  QPoint CentreOf(TreeNode* node) {
    view()->scrollToItem(node);
    return view()->visualItemRect(node).center();
  }
  void ClickNode(TreeNode* node, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(node, nullptr);
    QTest::mouseClick(view()->viewport(), button, Qt::NoModifier, CentreOf(node));
  }
  // A click on the node, then the Right arrow that opens it (a second one would step into it).
  void ExpandNode(TreeNode* node) {
    ClickNode(node);
    ASSERT_FALSE(node->isExpanded());
    QTest::keyClick(view(), Qt::Key_Right);
    ASSERT_TRUE(node->isExpanded());
  }
  void CollapseNode(TreeNode* node) {
    ClickNode(node);
    QTest::keyClick(view(), Qt::Key_Left);
    ASSERT_FALSE(node->isExpanded());
  }
};

}  // namespace vkn::test
