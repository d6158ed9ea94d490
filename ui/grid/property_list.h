// The property grid's list (lv1): two columns of rows, label and value, with a picture in front
// of every label. It never edits a cell itself: it tells the grid when a row is activated (a
// double click, Enter, or the separator key of the keypad), when its context menu is asked for
// (right button, Applications key) and when it scrolls.
#pragma once

#include <QTableWidget>

namespace vkn {

class PropertyList : public QTableWidget {
  Q_OBJECT

 public:
  explicit PropertyList(QWidget* parent = nullptr);

  // The rectangle of a cell in the list's own coordinates (its frame included).
  QRect CellRect(int row, int column) const;
  // Scrolls the row into view at once, rows just inserted counted.
  void ScrollIntoView(int row);

 signals:
  void RowActivated(int row);
  void ContextMenuWanted();
  void Scrolled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
};

}  // namespace vkn
