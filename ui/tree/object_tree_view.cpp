/*
 * Turns the gestures of a tree widget into calls on the owner's hooks. Mouse clicks and key moves
 * meet in Click; a label passes canRename in edit() before its editor opens, and rename in
 * LabelDelegate when the text is applied. Each hook is tested before it is called, so an unset one
 * switches its gesture off. Items are cast to TreeNode unchecked, so the tree must hold nothing
 * else.
 */
#include "ui/tree/object_tree_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "ui/tree/tree_node.h"

namespace vkn {

// Applies an edited label through the owner instead of writing it into the node.
class ObjectTreeView::LabelDelegate : public QStyledItemDelegate {
 public:
  explicit LabelDelegate(ObjectTreeView& view) : QStyledItemDelegate(&view), view_(view) {}

  void setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                    const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    auto* node = static_cast<TreeNode*>(view_.itemFromIndex(index));
    if (!line || !node || !view_.hooks_.rename) return;
    const std::string text = line->text().toStdString();
    if (text == node->Text()) return;
    // Nothing is written to the model here, so the node keeps its old text unless the hook changes
    // it.
    view_.hooks_.rename(node, text);
  }

 private:
  ObjectTreeView& view_;
};

ObjectTreeView::ObjectTreeView(QWidget* parent) : QTreeWidget(parent) {
  setObjectName("tv1");
  setColumnCount(1);
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDefaultDropAction(Qt::CopyAction);
  setEditTriggers(QAbstractItemView::EditKeyPressed);
  setItemDelegate(new LabelDelegate(*this));
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Click(item); });
}

void ObjectTreeView::Click(QTreeWidgetItem* item) {
  if (hooks_.nodeClicked) hooks_.nodeClicked(static_cast<TreeNode*>(item));
}

QStringList ObjectTreeView::mimeTypes() const {
  return {QStringLiteral("text/plain")};
}

QMimeData* ObjectTreeView::mimeData(const QList<QTreeWidgetItem*>& items) const {
  // Null means no drag: Qt starts none without data. That covers a missing hook, an empty
  // statement and anything but exactly one item.
  if (items.size() != 1 || !hooks_.dragText) return nullptr;
  const std::string text = hooks_.dragText(static_cast<const TreeNode*>(items.front()));
  if (text.empty()) return nullptr;
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(text));
  return data;
}

// Statements are copied into the sequence, never moved out of the tree.
void ObjectTreeView::startDrag(Qt::DropActions supportedActions) {
  if (supportedActions & Qt::CopyAction) QTreeWidget::startDrag(Qt::CopyAction);
}

void ObjectTreeView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton && hooks_.contextMenu) hooks_.contextMenu();
}

// Moving the current node with the keys counts as clicking it.
void ObjectTreeView::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* before = currentItem();
  QTreeWidget::keyPressEvent(event);
  // The old pointer is only compared, as the key may have changed the tree. A key that opened an
  // editor, or left no current node, is no click.
  if (state() != QAbstractItemView::EditingState && currentItem() != before && currentItem()) {
    Click(currentItem());
  }
}

void ObjectTreeView::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  if (event->key() == Qt::Key_Menu && hooks_.contextMenu) hooks_.contextMenu();
}

bool ObjectTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Qt also passes mouse events through here with NoEditTriggers; these open no editor, so the
  // owner is not asked.
  if (trigger != QAbstractItemView::NoEditTriggers) {
    auto* node = static_cast<TreeNode*>(itemFromIndex(index));
    if (!node || !hooks_.canRename || !hooks_.canRename(node)) return false;
  }
  return QTreeWidget::edit(index, trigger, event);
}

}  // namespace vkn
