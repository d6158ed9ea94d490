/*
 * Shows a Toolbox as a list and turns clicks, double clicks and keys into calls on it. Rows and
 * toolbox items share the same index, so a row is passed on unchanged. Changes come back through
 * the changed handler to ShowItems, which holds showing_ while it fills the list and moves the
 * current row, so that its own changes are not taken for picks.
 */
#include "ui/views/toolbox_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include "editing/toolbox.h"
#include "editing/toolbox_icons.h"

namespace vkn {
namespace {

QIcon IconOf(const std::string& key) {
  const ToolIcon* icon = ToolboxIcon(key);
  if (!icon) return {};
  QImage image(ToolIcon::kSize, ToolIcon::kSize, QImage::Format_ARGB32);
  for (int y = 0; y < ToolIcon::kSize; ++y) {
    for (int x = 0; x < ToolIcon::kSize; ++x) image.setPixel(x, y, icon->At(x, y));
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

ToolboxView::ToolboxView(Toolbox& toolbox, QWidget* parent)
    : QListWidget(parent), toolbox_(toolbox) {
  setObjectName("lvTbx");
  setViewMode(QListView::ListMode);
  setIconSize(QSize(ToolIcon::kSize, ToolIcon::kSize));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setProperty("localizeFont", true);
  // Keys and mouse move the current row as well: whichever row becomes current is the tool.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!showing_ && row >= 0) toolbox_.Click(row);
  });
  // A click on the current tool counts too: it ends the tool's stickiness.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (!afterDoubleClick_ && item) toolbox_.Click(row(item));
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (!item) return;
    // A double click arrives as press, release, double click, release. The flag makes the
    // itemClicked of that last release go unheeded.
    afterDoubleClick_ = true;
    toolbox_.DoubleClick(row(item));
  });
  // The guarded pointer turns the handler into a no-op once the view is destroyed.
  toolbox_.SetChangedHandler([view = QPointer<ToolboxView>(this)] {
    if (view) view->ShowItems();
  });
  ShowItems();
}

ToolboxView::~ToolboxView() = default;

void ToolboxView::ShowItems() {
  showing_ = true;
  const std::vector<ToolboxItem>& items = toolbox_.Items();
  // Rows are rebuilt only if their number or a text differs. A mere change of tool thus deletes no
  // items, even when it comes from a click on one of them.
  bool same = count() == static_cast<int>(items.size());
  for (int i = 0; same && i < count(); ++i) {
    same = item(i)->text() == QString::fromStdString(items[static_cast<std::size_t>(i)].text);
  }
  if (!same) {
    clear();
    for (const ToolboxItem& tool : items) {
      auto* entry = new QListWidgetItem(IconOf(tool.icon), QString::fromStdString(tool.text));
      entry->setData(Qt::UserRole, QString::fromStdString(tool.key));
      entry->setToolTip(QString::fromStdString(tool.text));
      addItem(entry);
    }
  }
  ShowCurrent();
  showing_ = false;
}

void ToolboxView::ShowCurrent() {
  const int current = toolbox_.Current();
  // An index outside the rows leaves the current row as it is.
  if (current >= 0 && current < count()) {
    setCurrentRow(current);
    scrollToItem(item(current));
  }
}

void ToolboxView::mousePressEvent(QMouseEvent* event) {
  // A new press ends the double click, so its release counts again.
  afterDoubleClick_ = false;
  QListWidget::mousePressEvent(event);
}

void ToolboxView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    toolbox_.Escape();
    // Accepting the event keeps Escape from travelling on to the parent widget.
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace vkn
