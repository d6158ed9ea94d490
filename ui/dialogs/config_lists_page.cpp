/*
 * Shows four lists of configuration entries behind a tab strip and lets the user edit them. Fill
 * copies names, tips and gauge colours out of a Configuration into tree items as text; the boxes,
 * the colour button and the side buttons then change only those items, and WriteTo copies them
 * back by row. SelectList, SelectRow and ShowItem keep the tab, the visible list, the selection
 * and the boxes in step, so code that changes the selection has to end in ShowItem. Edits are
 * announced with Changed.
 */
#include "ui/dialogs/config_lists_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/strings.h"
#include "base/text_number.h"
#include "base/xml_text.h"
#include "document/configuration.h"
#include "ui/dialogs/color_button.h"

namespace vkn {
namespace {

constexpr int kIdInsertTip = 1201;
constexpr int kIdDeleteTip = 1202;
constexpr int kIdUpTip = 1203;
constexpr int kIdDownTip = 1204;
constexpr int kIdNameLabel = 1205;
constexpr int kIdTipLabel = 1206;
constexpr int kIdNameColumn = 1210;
constexpr int kIdTipColumn = 1211;
constexpr int kIdNewItemName = 1212;
constexpr int kIdNewItemTip = 1213;
constexpr int kIdColorColumn = 1214;
constexpr int kIdColorLabel = 1215;
// Indexed by ConfigList, so the order must follow that enum: entry 3, string 1216, is the caption
// of the kMapAttributeList tab.
constexpr int kTabIds[kConfigListCount] = {1207, 1208, 1209, 1216};
// SwapItems runs from kNameColumn to kColorColumn, so the column numbers must stay consecutive and
// a further column must be brought into that range.
constexpr int kNameColumn = 0;
constexpr int kTipColumn = 1;
constexpr int kColorColumn = 2;
constexpr char kColorPrefix[] = "&H";

QString Text(int stringId) {
  return QString::fromStdString(LoadString(stringId));
}

// The item keeps its colour as this text between Fill and WriteTo. ColorFrom reads it back, so the
// two must agree on the format.
QString ColorOf(gdi::COLORREF color) {
  return QString::fromStdString(ColorText(kColorPrefix, color));
}

// The list only holds colour texts the editor wrote; anything else reads as black.
gdi::COLORREF ColorFrom(const QTreeWidgetItem* item) {
  return static_cast<gdi::COLORREF>(TextToIntOr(item->text(kColorColumn).toStdString(), 0));
}

QTreeWidgetItem* NewItem(const QString& name, const QString& tip) {
  auto* item = new QTreeWidgetItem;
  item->setText(kNameColumn, name);
  item->setText(kTipColumn, tip);
  return item;
}

QToolButton* SideButton(QStyle::StandardPixmap picture, const QString& text, int tipId,
                        const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  // SP_CustomBase stands for no picture here: Insert and Delete pass it and show their text
  // instead.
  if (picture != QStyle::SP_CustomBase) {
    button->setIcon(parent->style()->standardIcon(picture));
  } else {
    button->setText(text);
  }
  button->setToolTip(Text(tipId));
  return button;
}

}  // namespace

ConfigListsPage::ConfigListsPage(plat::PromptService* prompts, QWidget* parent) : QWidget(parent) {
  // The handler made in MakeList asks the tab bar for the current list, so the bar has to exist
  // before the lists.
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tsLists");
  stack_ = new QStackedWidget(this);
  for (int list = 0; list < kConfigListCount; ++list) {
    tabs_->addTab(Text(kTabIds[list]));
    lists_[static_cast<std::size_t>(list)] = MakeList(list);
    stack_->addWidget(List(list));
  }
  // Connected only after the tabs are added: the first addTab already makes a tab current and
  // signals it, and SelectList would then reach boxes that do not exist yet.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int list) { SelectList(list); });

  txtName_ = new QLineEdit(this);
  txtName_->setObjectName("txtName");
  txtDesc_ = new QLineEdit(this);
  txtDesc_->setObjectName("txtDesc");
  lblColor_ = new QLabel(QString::number(kIdColorLabel), this);
  lblColor_->setObjectName("lblColor");
  cmdColor_ = new ColorButton(prompts, this);
  cmdColor_->setObjectName("cmdColor");
  // Only what the user types is an edit; filling the boxes is not.
  connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (QTreeWidgetItem* item = CurrentItem()) {
      item->setText(kNameColumn, text);
      emit Changed();
    }
  });
  connect(txtDesc_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (QTreeWidgetItem* item = CurrentItem()) {
      item->setText(kTipColumn, text);
      emit Changed();
    }
  });
  connect(cmdColor_, &ColorButton::ColorChosen, this, [this](gdi::COLORREF color) {
    QTreeWidgetItem* item = CurrentItem();
    if (!item || CurrentList() != kGaugeList) return;
    item->setText(kColorColumn, ColorOf(color));
    emit Changed();
  });

  cmdInsert_ = SideButton(QStyle::SP_CustomBase, "+", kIdInsertTip, "cmdInsert", this);
  cmdDelete_ = SideButton(QStyle::SP_CustomBase, "-", kIdDeleteTip, "cmdDelete", this);
  cmdUp_ = SideButton(QStyle::SP_ArrowUp, {}, kIdUpTip, "cmdUp", this);
  cmdDown_ = SideButton(QStyle::SP_ArrowDown, {}, kIdDownTip, "cmdDown", this);
  connect(cmdInsert_, &QToolButton::clicked, this, &ConfigListsPage::Insert);
  connect(cmdDelete_, &QToolButton::clicked, this, &ConfigListsPage::Delete);
  connect(cmdUp_, &QToolButton::clicked, this, [this] { Move(-1); });
  connect(cmdDown_, &QToolButton::clicked, this, [this] { Move(1); });

  auto* side = new QVBoxLayout;
  for (QToolButton* button : {cmdInsert_, cmdDelete_, cmdUp_, cmdDown_}) side->addWidget(button);
  side->addStretch(1);
  auto* lists = new QHBoxLayout;
  lists->addWidget(stack_, 1);
  lists->addLayout(side);
  auto* boxes = new QFormLayout;
  boxes->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  boxes->addRow(QString::number(kIdNameLabel), txtName_);
  boxes->addRow(QString::number(kIdTipLabel), txtDesc_);
  auto* color = new QHBoxLayout;
  color->addWidget(cmdColor_);
  color->addStretch(1);
  boxes->addRow(lblColor_, color);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  layout->addLayout(lists, 1);
  layout->addLayout(boxes);
  // Comes last because it ends in ShowItem, which uses the boxes, the colour button and
  // cmdDelete_. The lists are still empty, so the page starts with boxes and Delete disabled and
  // the colour hidden.
  SelectList(kGaugeList);
}

QTreeWidget* ConfigListsPage::MakeList(int list) {
  auto* view = new QTreeWidget(this);
  view->setObjectName(QString("lvList%1").arg(list));
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList headers = {Text(kIdNameColumn), Text(kIdTipColumn)};
  if (list == kGaugeList) headers << Text(kIdColorColumn);
  view->setHeaderLabels(headers);
  view->header()->setStretchLastSection(true);
  // Follows selection by mouse and keyboard. Hidden lists stay connected too, and a change in one,
  // as when Fill clears it, must not refresh boxes that belong to the visible list.
  connect(view, &QTreeWidget::currentItemChanged, this, [this, view] {
    if (view == Current()) ShowItem();
  });
  return view;
}

void ConfigListsPage::Fill(const Configuration& config) {
  for (QTreeWidget* list : lists_) list->clear();
  for (int i = 0; i < config.UnitGauges(); ++i) {
    QTreeWidgetItem* item = NewItem(QString::fromStdString(config.UnitGaugeName(i)),
                                    QString::fromStdString(config.UnitGaugeTip(i)));
    item->setText(kColorColumn, ColorOf(config.UnitGaugeColor(i)));
    List(kGaugeList)->addTopLevelItem(item);
  }
  for (int i = 0; i < config.UnitAttributes(); ++i) {
    List(kUnitAttributeList)
        ->addTopLevelItem(NewItem(QString::fromStdString(config.UnitAttributeName(i)),
                                  QString::fromStdString(config.UnitAttributeTip(i))));
  }
  for (int i = 0; i < config.WeaponAttributes(); ++i) {
    List(kWeaponAttributeList)
        ->addTopLevelItem(NewItem(QString::fromStdString(config.WeaponAttributeName(i)),
                                  QString::fromStdString(config.WeaponAttributeTip(i))));
  }
  for (int i = 0; i < config.MapAttributes(); ++i) {
    List(kMapAttributeList)
        ->addTopLevelItem(NewItem(QString::fromStdString(config.MapAttributeName(i)),
                                  QString::fromStdString(config.MapAttributeTip(i))));
  }
  // setCurrentIndex signals only a real change. If the gauge tab is already current, SelectList is
  // called directly to select the first new item; from another tab the signal leads there.
  if (tabs_->currentIndex() == kGaugeList) {
    SelectList(kGaugeList);
  } else {
    tabs_->setCurrentIndex(kGaugeList);
  }
}

void ConfigListsPage::WriteTo(Configuration& config) const {
  const auto name = [](const QTreeWidgetItem* item) {
    return item->text(kNameColumn).toStdString();
  };
  const auto tip = [](const QTreeWidgetItem* item) { return item->text(kTipColumn).toStdString(); };
  const QTreeWidget* gauges = List(kGaugeList);
  // The count is set before the loop so that the indexes 0 to count - 1 exist when the setters use
  // them. Row i becomes index i, so the order seen in the list is the order stored; the blocks
  // below work the same way.
  config.SetUnitGauges(gauges->topLevelItemCount());
  for (int i = 0; i < gauges->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = gauges->topLevelItem(i);
    config.SetUnitGaugeName(i, name(item));
    config.SetUnitGaugeTip(i, tip(item));
    config.SetUnitGaugeColor(i, ColorFrom(item));
  }
  const QTreeWidget* unit = List(kUnitAttributeList);
  config.SetUnitAttributes(unit->topLevelItemCount());
  for (int i = 0; i < unit->topLevelItemCount(); ++i) {
    config.SetUnitAttributeName(i, name(unit->topLevelItem(i)));
    config.SetUnitAttributeTip(i, tip(unit->topLevelItem(i)));
  }
  const QTreeWidget* weapon = List(kWeaponAttributeList);
  config.SetWeaponAttributes(weapon->topLevelItemCount());
  for (int i = 0; i < weapon->topLevelItemCount(); ++i) {
    config.SetWeaponAttributeName(i, name(weapon->topLevelItem(i)));
    config.SetWeaponAttributeTip(i, tip(weapon->topLevelItem(i)));
  }
  const QTreeWidget* map = List(kMapAttributeList);
  config.SetMapAttributes(map->topLevelItemCount());
  for (int i = 0; i < map->topLevelItemCount(); ++i) {
    config.SetMapAttributeName(i, name(map->topLevelItem(i)));
    config.SetMapAttributeTip(i, tip(map->topLevelItem(i)));
  }
}

int ConfigListsPage::CurrentList() const {
  return tabs_->currentIndex();
}

QTreeWidget* ConfigListsPage::Current() const {
  const int list = CurrentList();
  return list >= 0 && list < kConfigListCount ? List(list) : nullptr;
}

// A tree can keep a current item that is not selected, as after clearSelection in SelectRow. Both
// are required, or the boxes would edit an item that is not highlighted.
QTreeWidgetItem* ConfigListsPage::CurrentItem() const {
  QTreeWidget* list = Current();
  if (!list) return nullptr;
  QTreeWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? item : nullptr;
}

int ConfigListsPage::CurrentRow() const {
  QTreeWidgetItem* item = CurrentItem();
  return item ? Current()->indexOfTopLevelItem(item) : -1;
}

// A call with another index only moves the tab; the tab's signal then calls this again with a
// matching index, and that second call does the work. A click on a tab arrives with the index
// already matching.
void ConfigListsPage::SelectList(int list) {
  if (list < 0 || list >= kConfigListCount) return;
  if (tabs_->currentIndex() != list) {
    tabs_->setCurrentIndex(list);  // comes back here
    return;
  }
  stack_->setCurrentIndex(list);
  List(list)->setFocus();
  SelectRow(0);
}

// A row without an item, such as row 0 of an empty list or -1, leaves nothing selected and the
// boxes disabled.
void ConfigListsPage::SelectRow(int row) {
  QTreeWidget* list = Current();
  if (!list) return;
  QTreeWidgetItem* item = list->topLevelItem(row);
  list->clearSelection();
  if (item) {
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
  }
  // Needed besides currentItemChanged, because that signal stays silent when the item was already
  // current or when there is none to select.
  ShowItem();
}

// Sets the boxes, the colour row and Delete from the selection. Insert, Up and Down stay enabled:
// Insert needs no selected item and Move checks its limits itself.
void ConfigListsPage::ShowItem() {
  QTreeWidgetItem* item = CurrentItem();
  txtName_->setEnabled(item != nullptr);
  txtDesc_->setEnabled(item != nullptr);
  txtName_->setText(item ? item->text(kNameColumn) : QString());
  txtDesc_->setText(item ? item->text(kTipColumn) : QString());
  const bool color = item && CurrentList() == kGaugeList;
  lblColor_->setVisible(color);
  cmdColor_->setVisible(color);
  if (color) cmdColor_->SetColor(ColorFrom(item));
  cmdDelete_->setEnabled(item != nullptr);
}

// Appends at the end, whatever row is selected. With three items the new one is numbered 4 and
// sits in row 3, which SelectRow then shows in the boxes.
void ConfigListsPage::Insert() {
  QTreeWidget* list = Current();
  if (!list) return;
  const int count = list->topLevelItemCount() + 1;
  QTreeWidgetItem* item =
      NewItem(Text(kIdNewItemName) + QString::number(count), Text(kIdNewItemTip));
  if (CurrentList() == kGaugeList) item->setText(kColorColumn, ColorOf(0));
  list->addTopLevelItem(item);
  SelectRow(count - 1);
  emit Changed();
}

void ConfigListsPage::Delete() {
  QTreeWidget* list = Current();
  const int row = CurrentRow();
  if (!list || row < 0) return;
  // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
  delete list->takeTopLevelItem(row);
  // Selects the item that moved up into the row, or else the last one: deleting row 2 of 3 gives
  // min(2, 1) = 1. Deleting the only item gives min(0, -1) = -1, which clears the boxes.
  SelectRow(std::min(row, list->topLevelItemCount() - 1));
  emit Changed();
}

void ConfigListsPage::Move(int direction) {
  QTreeWidget* list = Current();
  const int row = CurrentRow();
  if (!list || row < 0 || (direction != -1 && direction != 1)) return;
  const int other = row + direction;
  if (other < 0 || other >= list->topLevelItemCount()) return;
  // The selection follows the entry: Move(1) on row 1 swaps rows 1 and 2 and selects row 2, so
  // repeated clicks carry the same entry further.
  SwapItems(list->topLevelItem(row), list->topLevelItem(other));
  SelectRow(other);
  emit Changed();
}

// Exchanges the texts while the items keep their rows, so nothing is taken out of the tree. Only
// text moves: a check state or other data added to the items would stay behind. In the attribute
// lists the colour text is empty on both sides.
void ConfigListsPage::SwapItems(QTreeWidgetItem* a, QTreeWidgetItem* b) {
  for (int column = kNameColumn; column <= kColorColumn; ++column) {
    const QString text = a->text(column);
    a->setText(column, b->text(column));
    b->setText(column, text);
  }
}

}  // namespace vkn
