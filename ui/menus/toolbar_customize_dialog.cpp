/*
 * Edits a toolbar arrangement as rows of a list widget, which holds the whole working state. Fill
 * turns an arrangement into rows through AddRow, MoveCurrent and the check boxes change them, and
 * Result reads them back in order. The toolbar is held by const reference and supplies the
 * starting arrangement, the definition for Reset, and the icons and captions, so it must outlive
 * the dialog. Nothing here applies the outcome to the toolbar; Result hands it out.
 */
#include "ui/menus/toolbar_customize_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/menus/command_toolbar.h"

namespace vkn {
namespace {

// Kind and command travel with the row as item data, so reordering needs no parallel list.
constexpr int kKindRole = Qt::UserRole;
constexpr int kCommandRole = Qt::UserRole + 1;

const char kSeparatorText[] = "----------";

}  // namespace

ToolbarCustomizeDialog::ToolbarCustomizeDialog(const CommandToolbar& toolbar, QWidget* parent)
    : QDialog(parent), toolbar_(toolbar) {
  setObjectName("ToolbarCustomizeDialog");
  setWindowTitle(tr("Customize Toolbar"));
  list_ = new QListWidget(this);
  list_->setObjectName("Buttons");
  list_->setIconSize(QSize(16, 16));
  up_ = new QPushButton(tr("Move &Up"), this);
  down_ = new QPushButton(tr("Move &Down"), this);
  auto* reset = new QPushButton(tr("&Reset"), this);
  auto* side = new QVBoxLayout;
  side->addWidget(up_);
  side->addWidget(down_);
  side->addSpacing(12);
  side->addWidget(reset);
  side->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addLayout(side);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);

  connect(up_, &QPushButton::clicked, this, [this] { MoveCurrent(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveCurrent(1); });
  connect(reset, &QPushButton::clicked, this, &ToolbarCustomizeDialog::Reset);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Must follow the creation of the list and both move buttons, which Fill uses.
  Fill(toolbar.Arrangement());
}

void ToolbarCustomizeDialog::Fill(const ToolbarArrangement& arrangement) {
  list_->clear();
  for (const ToolbarEntry& entry : arrangement) AddRow(entry);
  list_->setCurrentRow(0);
  UpdateButtons();
}

void ToolbarCustomizeDialog::AddRow(const ToolbarEntry& entry) {
  // Passing the list appends the row and gives the list ownership, so clear() later deletes it.
  auto* row = new QListWidgetItem(list_);
  row->setData(kKindRole, static_cast<int>(entry.kind));
  row->setData(kCommandRole, entry.command);
  switch (entry.kind) {
    case ToolbarEntry::Kind::kSeparator:
      row->setText(kSeparatorText);
      break;
    case ToolbarEntry::Kind::kPlaceholder:
      row->setText(tr("(empty)"));
      break;
    case ToolbarEntry::Kind::kButton:
      if (QAction* action = toolbar_.Button(entry.command)) {
        row->setIcon(action->icon());
        row->setText(action->text().isEmpty() ? QString("#%1").arg(entry.command) : action->text());
      }
      row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
      // Set on button rows alone: a row without a check state shows no box.
      row->setCheckState(entry.hidden ? Qt::Unchecked : Qt::Checked);
      break;
  }
}

ToolbarArrangement ToolbarCustomizeDialog::Result() const {
  ToolbarArrangement result;
  for (int i = 0; i < list_->count(); ++i) {
    const QListWidgetItem* row = list_->item(i);
    const auto kind = static_cast<ToolbarEntry::Kind>(row->data(kKindRole).toInt());
    if (kind == ToolbarEntry::Kind::kButton) {
      result.push_back(
          ToolbarEntry::Button(row->data(kCommandRole).toInt(), row->checkState() != Qt::Checked));
    } else {
      result.push_back({kind, 0, false});
    }
  }
  return result;
}

bool ToolbarCustomizeDialog::MoveCurrent(int delta) {
  const int from = list_->currentRow();
  const int to = from + delta;
  if (from < 0 || to < 0 || to >= list_->count()) return false;
  // takeItem hands the row over and insertItem gives it back to the list. As the row is out by
  // then, "to" is its final index: moving A down in A, B, C leaves B, C and inserts at 1, giving
  // B, A, C.
  QListWidgetItem* row = list_->takeItem(from);
  list_->insertItem(to, row);
  list_->setCurrentRow(to);
  UpdateButtons();
  return true;
}

void ToolbarCustomizeDialog::Reset() {
  Fill(toolbar_.Definition());
}

void ToolbarCustomizeDialog::UpdateButtons() {
  const int row = list_->currentRow();
  // With three rows, row 0 enables Down alone and row 2 Up alone; an empty list has current row
  // -1, which disables both.
  up_->setEnabled(row > 0);
  down_->setEnabled(row >= 0 && row + 1 < list_->count());
}

}  // namespace vkn
