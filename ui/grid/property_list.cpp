/*
 * Sets up the two-column table and turns its input events into three signals. Each event handler
 * passes the event to QTableWidget first, except that Enter on a current row is consumed. The list
 * holds no property data; whoever receives the signals decides what they do.
 */
#include "ui/grid/property_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vkn {

PropertyList::PropertyList(QWidget* parent) : QTableWidget(0, 2, parent) {
  setObjectName("lv1");
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(true);
  setWordWrap(false);
  setTabKeyNavigation(false);
  // The context menu is announced by the release handlers below instead of through Qt's own menu
  // event.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setEnabled(false);
}

QRect PropertyList::CellRect(int row, int column) const {
  // visualRect answers in viewport coordinates; adding the viewport's position accounts for the
  // frame and the column header, as an editor placed over the cell needs.
  const QRect inViewport = visualRect(model()->index(row, column));
  return inViewport.translated(viewport()->pos());
}

void PropertyList::ScrollIntoView(int row) {
  // The scroll range follows inserted rows only at the next layout; it is needed now.
  updateGeometries();
  if (QTableWidgetItem* cell = item(row, 0)) scrollToItem(cell);
}

void PropertyList::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && currentRow() >= 0) {
    emit RowActivated(currentRow());
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void PropertyList::keyReleaseEvent(QKeyEvent* event) {
  QTableWidget::keyReleaseEvent(event);
  if (event->key() == Qt::Key_Menu) emit ContextMenuWanted();
}

void PropertyList::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  // rowAt gives -1 below the last row, so a double click on empty space activates nothing.
  const int row = rowAt(event->position().toPoint().y());
  if (event->button() == Qt::LeftButton && row >= 0) emit RowActivated(row);
}

void PropertyList::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::RightButton) emit ContextMenuWanted();
}

void PropertyList::scrollContentsBy(int dx, int dy) {
  // The base class moves the contents first, so a receiver of Scrolled that calls CellRect gets
  // the new position.
  QTableWidget::scrollContentsBy(dx, dy);
  if (dy != 0) emit Scrolled();
}

}  // namespace vkn
