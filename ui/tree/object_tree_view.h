// The tree view of the object tree pane (tv1): one column of nodes, no header. It reports clicks
// on nodes (the mouse, or the keys moving the current node), offers a team or unit node as an
// attack statement to drag, opens the context menu on the right button or the Applications key,
// and lets a node's label be edited in place (F2) when the owner allows it.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>

namespace vkn {

class TreeNode;

class ObjectTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(TreeNode*)> nodeClicked;
    // The drag data of a node; empty: the node is not dragged.
    std::function<std::string(const TreeNode*)> dragText;
    // The context menu at the mouse cursor.
    std::function<void()> contextMenu;
    // Whether a node's label may be edited, and the edited text; false keeps the old label.
    std::function<bool(const TreeNode*)> canRename;
    std::function<bool(TreeNode*, const std::string&)> rename;
  };

  explicit ObjectTreeView(QWidget* parent = nullptr);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

 protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void startDrag(Qt::DropActions supportedActions) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  class LabelDelegate;
  void Click(QTreeWidgetItem* item);

  Hooks hooks_;
};

}  // namespace vkn
