// The splitters between the map and the dock sites, the separators between neighbouring panes,
// and the drag bar that follows the mouse while one of them is dragged. A handle is an invisible
// 4-pixel hit area with a sizing cursor; pressing it lays the drag bar over it, moving keeps the
// bar within the bounds the owner gives, releasing hands the bar's position back.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/panes/pane_layout.h"

namespace vkn {

// The drag bar `fraSplitter`: a thin shaded bar shown in front while a handle is dragged.
class SplitDragBar : public QWidget {
  Q_OBJECT

 public:
  explicit SplitDragBar(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class SplitHandle : public QWidget {
  Q_OBJECT

 public:
  // bar is shared by the handles of one parent; both must have the same parent.
  SplitHandle(SplitDragBar* bar, QWidget* parent = nullptr);
  ~SplitHandle() override;

  // A vertical handle is dragged left and right, a horizontal one up and down.
  void SetVertical(bool vertical);
  bool Vertical() const { return vertical_; }
  void SetBounds(std::function<DragBounds()> bounds) { bounds_ = std::move(bounds); }
  void SetReleased(std::function<void(int)> released) { released_ = std::move(released); }

  // One drag at a time, whichever handle holds it.
  static bool Dragging() { return dragging_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A handle hidden during its drag never hears the release: the drag ends unapplied.
  void hideEvent(QHideEvent* event) override;

 private:
  void EndDrag();
  int Along(const QPoint& point) const { return vertical_ ? point.x() : point.y(); }

  static bool dragging_;
  QPointer<SplitDragBar> bar_;
  std::function<DragBounds()> bounds_;
  std::function<void(int)> released_;
  DragBounds active_;
  bool vertical_ = true;
  bool mine_ = false;
  int grab_ = 0;
};

}  // namespace vkn
