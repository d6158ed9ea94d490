/*
 * Shows the properties of the selected object as rows of the list lv1_ and keeps them up to date.
 * Init1 binds the map and must come before anything can be shown; SetSelectedItem then builds the
 * rows for the object's kind and fills their values, and Refresh repeats this for the current
 * selection. rows_ runs parallel to the list: entry i holds the key, parsed field and slot of list
 * row i, so rows are added and removed only through InsertRow, RemoveRow and ClearList. expanded_
 * remembers which gauges are open and outlasts a change of selection.
 */
#include "ui/grid/unit_edit.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <exception>

#include "base/strings.h"
#include "control/vknmap.h"
#include "model/sprite.h"
#include "model/sprites.h"
#include "model/teams.h"
#include "model/templates.h"
#include "model/weapon.h"
#include "model/weapons.h"
#include "ui/grid/property_list.h"
#include "ui/grid/property_slots.h"
#include "ui/tree/tree_manager.h"

namespace vkn {
namespace {

constexpr int kLabelColumn = 0;
constexpr int kValueColumn = 1;
// The indent becomes part of the label text, so LabelAt returns it too.
constexpr char kDetailIndent[] = "   ";

bool ShowsUnits(GridKind kind) {
  return kind == GridKind::kUnit || kind == GridKind::kUnits;
}

// Find gives a pointer to the stored handle, or null when the name is unknown. The handle is
// returned by value, so the result does not point into the list.
template <class List>
auto NamedIn(const List& list, const std::string& name)
    -> std::decay_t<decltype(*list.Find(name))> {
  const auto* found = list.Find(name);
  return found ? *found : nullptr;
}

// A weapon, team, sprite or template that left its collection (a step undone or made again took
// it away, or put another object of its name in its place) is not edited any more: the object of
// its name is shown in its place, or nothing.
GridObject StillInTheMap(VKNMap& map, const GridObject& object) {
  switch (object.kind) {
    case GridKind::kUnit:
      // A unit that is not a template is kept without looking for an owner.
      if (!object.unit->IsTemplate() || object.unit->Header().owner) return object;
      return GridObject::Of(NamedIn(map.Templates().List(), object.unit->Name()));
    case GridKind::kWeapon:
      if (object.weapon->Header().owner) return object;
      return GridObject::Of(NamedIn(map.Weapons().List(), object.weapon->Name()));
    case GridKind::kTeam:
      // The neutral team is kept even if it has no owner.
      if (object.team->Header().owner || object.team == map.Teams().Neutrals()) return object;
      return GridObject::Of(NamedIn(map.Teams().List(), object.team->Name()));
    case GridKind::kSprite:
      if (object.sprite->Header().owner) return object;
      return GridObject::Of(NamedIn(map.Sprites().List(), object.sprite->Name()));
    default:
      return object;
  }
}

}  // namespace

UnitEdit::UnitEdit(QWidget* parent) : QWidget(parent) {
  setObjectName("UnitEdit1");
  BuildLook();
  BuildEditors();
}

UnitEdit::~UnitEdit() = default;

// --- Binding -------------------------------------------------------------------------------------

void UnitEdit::Init1(VKNMap& map, cTreeMgr* tree) {
  map_ = &map;
  tree_ = tree;
  // Every gauge starts closed. The max guards the cast: a count of -1 would otherwise turn into a
  // huge size.
  expanded_.assign(static_cast<std::size_t>(std::max(0, map.Configuration().UnitGauges())), false);
  HideEditors();
  selected_ = {};
  // An empty list also forces the next SetSelectedItem to build its rows anew, which it would not
  // do for an unchanged kind. A new number of gauges or attributes shows up only after such a
  // rebuild.
  ClearList();
}

void UnitEdit::CleanUp() {
  HideEditors();
  selected_ = {};
  // Without a map, SetSelectedItem leaves the list empty until Init1 is called again.
  map_ = nullptr;
  tree_ = nullptr;
  ClearList();
}

// --- What is shown -------------------------------------------------------------------------------

void UnitEdit::SetSelectedItem(const GridObject& object) {
  HideEditors();
  const GridKind kind = object.kind;
  const GridKind before = selected_.kind;
  // Units and collections of units share their rows: only the values change between them.
  const bool sameRows = kind == before || (ShowsUnits(kind) && ShowsUnits(before));
  // The list may be empty although the kind is unchanged, for instance after an empty collection
  // was shown.
  const bool rebuild = !sameRows || rows_.empty();
  if (rebuild) ClearList();
  // Must be set before BuildRows, because AttributeName chooses the weapon, map or unit names by
  // selected_.kind.
  selected_ = object;
  if (!map_) return ClearList();
  if (rebuild) BuildRows(kind);
  // An empty collection has no first unit to take values from, so it shows no rows at all.
  if (kind == GridKind::kUnits && object.units.Empty()) {
    ClearList();
  } else {
    FillValues();
  }
  const TreeNode* node = tree_ ? tree_->SelectedNode() : nullptr;
  const std::string first = node ? node->Text() : std::string(" ");
  const std::string second(KindName(kind));
  // Comes after every ClearList above, since that blanks the two headers.
  lv1_->setHorizontalHeaderLabels({QString::fromStdString(first.empty() ? " " : first),
                                   QString::fromStdString(second.empty() ? " " : second)});
  // Only a rebuilt list jumps to its first row; going from one unit to another leaves the current
  // row where it was.
  if (rebuild && !rows_.empty()) {
    lv1_->setCurrentCell(0, kLabelColumn);
    OnCurrentRowChanged(0);
  }
}

void UnitEdit::Refresh() {
  try {
    // The lookup by name needs the map's collections, so without a map the selection is shown
    // again as it is.
    SetSelectedItem(map_ && map_->HasMap() ? StillInTheMap(*map_, selected_) : selected_);
  } catch (const std::exception&) {
    // What could not be shown stays as it was.
  }
}

bool UnitEdit::GaugeExpanded(int gauge) const {
  // A gauge beyond the end of expanded_ counts as closed.
  return gauge >= 0 && gauge < static_cast<int>(expanded_.size()) &&
         expanded_[static_cast<std::size_t>(gauge)];
}

// --- Rows ----------------------------------------------------------------------------------------

void UnitEdit::ClearList() {
  // No row is being edited any more. expanded_ is left alone, so a gauge opened for one unit is
  // still open for the next.
  editRow_ = -1;
  rows_.clear();
  lv1_->setRowCount(0);
  lv1_->setHorizontalHeaderLabels({" ", " "});
  lblTipTitle_->clear();
  lblTip_->clear();
}

void UnitEdit::BuildRows(GridKind kind) {
  const Configuration& config = map_->Configuration();
  switch (kind) {
    case GridKind::kUnit:
    case GridKind::kUnits:
      // A unit has 17 fixed rows: slots 0 to 15 and the tag in slot 60. With two closed gauges and
      // three attributes the list has 22 rows, and each open gauge adds 7.
      BuildFixedRows(kShowUnit);
      for (int n = 0; n < config.UnitGauges(); ++n) AddGaugeRows(n);
      AddAttributeRows(config.UnitAttributes(), true);
      break;
    case GridKind::kWeapon:
      BuildFixedRows(kShowWeapon);
      AddAttributeRows(config.WeaponAttributes(), false);
      break;
    case GridKind::kSprite:
      BuildFixedRows(kShowSprite);
      break;
    case GridKind::kTeam:
      BuildFixedRows(kShowTeam);
      break;
    case GridKind::kMap:
      AddAttributeRows(config.MapAttributes(), false);
      break;
    case GridKind::kNone:
      break;
  }
}

void UnitEdit::BuildFixedRows(int kindBit) {
  const auto& table = PropertySlots();
  for (int n = 0; n < kPropertySlotCount; ++n) {
    const PropertySlot& slot = table[static_cast<std::size_t>(n)];
    // Skips unused slots and those of other kinds. The name slot has 30, which is 2 + 4 + 8 + 16,
    // so it passes for each of the four object bits; gauge details have only 32 and never pass
    // here.
    if (slot.key.empty() || (slot.shownFor & kindBit) == 0) continue;
    InsertRow(static_cast<int>(rows_.size()), std::string(slot.key), LoadString(slot.labelId), n,
              kRowBlank);
  }
}

void UnitEdit::AddGaugeRows(int gauge) {
  const bool open = GaugeExpanded(gauge);
  const std::string name = map_->Configuration().UnitGaugeName(gauge);
  // The header has no slot of its own, hence -1. If its key is in the list already, its details
  // are not added either.
  if (!InsertRow(static_cast<int>(rows_.size()), GaugeKey(gauge), name, -1,
                 open ? kRowMinus : kRowPlus)) {
    return;
  }
  if (!open) return;
  for (int slot : kGaugeDetailSlots) {
    const PropertySlot& detail = SlotAt(slot);
    InsertRow(static_cast<int>(rows_.size()), DetailKey(detail.key, gauge),
              kDetailIndent + LoadString(detail.labelId), slot, kRowBlank);
  }
}

void UnitEdit::AddAttributeRows(int count, bool /*unitAttributes*/) {
  for (int n = 0; n < count; ++n) {
    // All attribute rows share one slot; the key, such as "C3", tells them apart.
    InsertRow(static_cast<int>(rows_.size()), AttributeKey(n), AttributeName(n), kAttributeSlot,
              kRowBlank);
  }
}

std::string UnitEdit::AttributeName(int index) const {
  const Configuration& config = map_->Configuration();
  switch (selected_.kind) {
    case GridKind::kWeapon:
      return config.WeaponAttributeName(index);
    case GridKind::kMap:
      return config.MapAttributeName(index);
    default:
      return config.UnitAttributeName(index);
  }
}

std::string UnitEdit::AttributeTip(int index) const {
  const Configuration& config = map_->Configuration();
  switch (selected_.kind) {
    case GridKind::kWeapon:
      return config.WeaponAttributeTip(index);
    case GridKind::kMap:
      return config.MapAttributeTip(index);
    default:
      return config.UnitAttributeTip(index);
  }
}

// A key the list holds already is not added again.
bool UnitEdit::InsertRow(int at, const std::string& key, const std::string& label, int slot,
                         int image) {
  // Keys must stay unique, because RowOf returns the first match and would never reach a second.
  if (RowOf(key) >= 0) return false;
  lv1_->insertRow(at);
  // The table takes ownership of both items through setItem.
  auto* labelItem = new QTableWidgetItem(QString::fromStdString(label));
  labelItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  lv1_->setItem(at, kLabelColumn, labelItem);
  auto* valueItem = new QTableWidgetItem;
  valueItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  lv1_->setItem(at, kValueColumn, valueItem);
  // Inserted at the same index as the list row, so that both keep the same order. at must lie
  // between 0 and the present number of rows.
  rows_.insert(rows_.begin() + at, Row{key, ParseRowKey(key), slot});
  SetImage(at, image);
  return true;
}

void UnitEdit::RemoveRow(int row) {
  lv1_->removeRow(row);
  // Has to follow the list, or every later row would be matched with the wrong key. The row is not
  // tested, so it must exist.
  rows_.erase(rows_.begin() + row);
}

void UnitEdit::SetImage(int row, int image) {
  QTableWidgetItem* item = lv1_->item(row, kLabelColumn);
  if (!item) return;
  // The number is kept with the item because ImageAt cannot get it back from the icon.
  item->setData(Qt::UserRole, image);
  // Picture numbers start at 1, so picture 1 is imlLV_[0]. A number outside the range leaves the
  // icon as it was.
  if (image >= 1 && image <= static_cast<int>(imlLV_.size())) {
    item->setIcon(imlLV_[static_cast<std::size_t>(image - 1)]);
  }
}

int UnitEdit::RowOf(const std::string& key) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

std::string UnitEdit::KeyAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<std::size_t>(row)].key;
}

std::string UnitEdit::LabelAt(int row) const {
  const QTableWidgetItem* item = lv1_->item(row, kLabelColumn);
  return item ? item->text().toStdString() : std::string();
}

std::string UnitEdit::ValueAt(int row) const {
  const QTableWidgetItem* item = lv1_->item(row, kValueColumn);
  return item ? item->text().toStdString() : std::string();
}

int UnitEdit::ImageAt(int row) const {
  const QTableWidgetItem* item = lv1_->item(row, kLabelColumn);
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

// --- Values --------------------------------------------------------------------------------------

GridTexts UnitEdit::Texts() const {
  GridTexts texts;
  texts.noObject = noObject_;
  texts.neutral = LoadString(kIdNeutralNode);
  // Without a map, neutrals stays null and no team is shown as the neutral one.
  if (map_ && map_->HasMap()) texts.neutrals = map_->Teams().Neutrals().get();
  return texts;
}

void UnitEdit::FillValues() {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) FillRow(row);
}

void UnitEdit::FillRow(int row) {
  std::string text;
  try {
    text = ValueText(selected_, rows_[static_cast<std::size_t>(row)].field, Texts());
  } catch (const std::exception&) {
    // A value that cannot be read leaves its row empty.
  }
  // Runs after a failure as well, so the text of the object shown before does not remain in the
  // row.
  SetValueText(row, text);
}

void UnitEdit::SetValueText(int row, const std::string& text) {
  if (QTableWidgetItem* item = lv1_->item(row, kValueColumn)) {
    item->setText(QString::fromStdString(text));
  }
}

// --- Gauges --------------------------------------------------------------------------------------

void UnitEdit::ToggleGauge(int row) {
  // Must be given a gauge header row: attribute and detail rows also carry an index of 0 or more
  // and would pass the test below.
  const int gauge = rows_[static_cast<std::size_t>(row)].field.index;
  if (gauge < 0) return;
  // Needed before the accesses below when the gauge lies past the number known at Init1; gauges
  // added this way start closed.
  if (gauge >= static_cast<int>(expanded_.size())) expanded_.resize(gauge + 1, false);
  if (!expanded_[static_cast<std::size_t>(gauge)]) {
    // at advances only when a row was really inserted. A header in row 20 gets its details in rows
    // 21 to 27, and at ends as 28.
    int at = row + 1;
    for (int slot : kGaugeDetailSlots) {
      const PropertySlot& detail = SlotAt(slot);
      if (InsertRow(at, DetailKey(detail.key, gauge), kDetailIndent + LoadString(detail.labelId),
                    slot, kRowBlank)) {
        // New rows start with an empty value, and only this row needs filling.
        FillRow(at);
        ++at;
      }
    }
    expanded_[static_cast<std::size_t>(gauge)] = true;
    // Brings the last detail into view; if nothing was inserted, at - 1 is still the header and
    // the list does not move.
    if (at - 1 > row) lv1_->ScrollIntoView(at - 1);
  } else {
    for (int slot : kGaugeDetailSlots) {
      // Looked up afresh each time, because every removal shifts the rows below it.
      const int detailRow = RowOf(DetailKey(SlotAt(slot).key, gauge));
      if (detailRow >= 0) RemoveRow(detailRow);
    }
    expanded_[static_cast<std::size_t>(gauge)] = false;
  }
  // Done last, so the plus or minus follows the state just set.
  SetImage(RowOf(GaugeKey(gauge)),
           expanded_[static_cast<std::size_t>(gauge)] ? kRowMinus : kRowPlus);
  FillRow(RowOf(GaugeKey(gauge)));
}

}  // namespace vkn
