// The property grid's editors: placing them over the row that was clicked, activating them, and
// committing what they hold to the objects shown.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <exception>

#include "base/strings.h"
#include "base/text_number.h"
#include "control/vknmap.h"
#include "model/sprite.h"
#include "model/weapon.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/grid/grid_choices.h"
#include "ui/grid/grid_commit.h"
#include "ui/grid/grid_dialogs.h"
#include "ui/grid/grid_history.h"
#include "ui/grid/grid_rules.h"
#include "ui/grid/property_list.h"
#include "ui/grid/property_slots.h"
#include "ui/grid/unit_edit.h"
#include "ui/tree/tree_manager.h"

namespace vkn {
namespace {

// Turns a click or activation on a list row into the editor that suits its slot, lays that editor
// over the cells, and writes what it yields to the selected objects. Control runs from the list's
// signals through OnCurrentRowChanged or OnRowActivated to OfferEditor, which puts the previous
// editor away first; editRow_ then tells the commit methods which row is meant. Typed text takes a
// longer way: edited_ marks it, and the loss of focus, seen in eventFilter, runs CommitTextEditor.
// A change is made between building a GridChangeRecorder and its Commit, with PropChanged sent
// before the Commit.
constexpr int kIdPictureFilter = 183;
constexpr int kValueColumn = 1;

// The size is raised to at least 1 x 1 because the caller takes a margin off the button's size,
// which may leave nothing. With 0xFF8040 the swatch gets red 0x40, green 0x80 and blue 0xFF.
QPixmap ColourSwatch(QSize size, std::uint32_t colour) {
  QPixmap swatch(size.expandedTo(QSize(1, 1)));
  // Colours are kept with red in the low byte.
  swatch.fill(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  return swatch;
}

}  // namespace

// Needs lv1_ to exist already, because the last connections are made to it. The editors are
// children of the grid, not of the list, so their places have to be mapped from list coordinates.
void UnitEdit::BuildEditors() {
  txtPropVal_ = new QLineEdit(this);
  txtPropVal_->setObjectName("txtPropVal");
  txtPropVal_->setFrame(false);
  txtPropVal_->hide();
  txtPropVal_->installEventFilter(this);
  // textEdited comes from typing only, not from setText, so filling the editor from a row never
  // marks it as edited.
  connect(txtPropVal_, &QLineEdit::textEdited, this, [this] {
    if (txtPropVal_->hasFocus()) edited_ = true;
  });

  cbo1_ = new QComboBox(this);
  cbo1_->setObjectName("cbo1");
  cbo1_->hide();
  cbo1_->installEventFilter(this);
  // activated is sent for the user's choice only; the setCurrentIndex calls below do not come back
  // through here and commit again.
  connect(cbo1_, &QComboBox::activated, this, [this](int index) {
    if (cbo1_->isVisible()) ApplyChoice(index);
  });

  cmdColor_ = new QPushButton(this);
  cmdColor_->setObjectName("cmdColor");
  cmdColor_->hide();
  connect(cmdColor_, &QPushButton::clicked, this, [this] { PickColour(); });

  fraPropVal_ = new QFrame(this);
  fraPropVal_->setObjectName("fraPropVal");
  fraPropVal_->setAutoFillBackground(true);
  QPalette bar = fraPropVal_->palette();
  bar.setColor(QPalette::Window, bar.color(QPalette::Highlight));
  bar.setColor(QPalette::WindowText, bar.color(QPalette::HighlightedText));
  fraPropVal_->setPalette(bar);
  lblPropVal_ = new QLabel(fraPropVal_);
  lblPropVal_->setObjectName("lblPropVal");
  lblPropVal_->setPalette(bar);
  // Only a mark: a click on it (the second of a double click, say) is the list's.
  fraPropVal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblPropVal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  fraPropVal_->hide();

  // A move between the two columns of one row changes the current cell but not the row, and must
  // not put up the editor anew.
  connect(lv1_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) OnCurrentRowChanged(row);
  });
  // A click on the row that is already current sends no currentCellChanged, so this connection is
  // what brings its editor back.
  connect(lv1_, &QTableWidget::cellClicked, this, [this](int row, int) {
    if (lv1_->hasFocus()) OnCurrentRowChanged(row);
  });
  connect(lv1_, &PropertyList::RowActivated, this, [this](int row) { OnRowActivated(row); });
  connect(lv1_, &PropertyList::Scrolled, this, [this] {
    // A scrolled list would leave the editor over another row: the edit is dropped.
    if (fraPropVal_->isVisible()) HideEditors();
  });
}

// The range is checked before rows_ is read, so -1 is allowed and gives false. A row without a key
// has no editor; the remaining decision, read-only state included, is RowEditable's.
bool UnitEdit::Editable(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const Row& r = rows_[static_cast<std::size_t>(row)];
  if (r.key.empty()) return false;
  return RowEditable(selected_, r.field, readOnly_);
}

// --- Offering editors ----------------------------------------------------------------------------

void UnitEdit::OnCurrentRowChanged(int row) {
  // The list reports -1 when it has no current cell. The tip follows the current row even without
  // the focus, while an editor is offered only when the list has it.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  ShowTip(row);
  if (lv1_->hasFocus()) OfferEditor(row, false);
}

void UnitEdit::OnRowActivated(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  OfferEditor(row, true);
}

// Clearing edited_ has to come first: moving the focus below sends FocusOut to the text editor
// while it is still visible, and eventFilter would commit the text if the flag were still set.
void UnitEdit::HideEditors() {
  // Whatever the text editor holds now is dropped, not committed.
  edited_ = false;
  editRow_ = -1;
  for (QWidget* editor : {static_cast<QWidget*>(txtPropVal_), static_cast<QWidget*>(cbo1_),
                          static_cast<QWidget*>(cmdColor_), static_cast<QWidget*>(fraPropVal_)}) {
    if (!editor || editor->isHidden()) continue;
    // The focus goes to the list before the editor is hidden, as Qt would otherwise pass it on to
    // some other widget. The test for descendants catches an editor whose inner widget holds the
    // focus.
    if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) {
      lv1_->setFocus(Qt::OtherFocusReason);
    }
    editor->hide();
  }
}

// The row must be valid, which both callers check. Without activate the editor is only placed and
// the keyboard stays with the list; with it, the editor takes the focus, steps on or opens its
// dialog at once.
void UnitEdit::OfferEditor(int row, bool activate) {
  HideEditors();
  const Row& r = rows_[static_cast<std::size_t>(row)];
  // Gauge headers are dealt with before SlotAt, since their slot is -1. Toggling changes rows_, so
  // r must not be used after it.
  if (r.field.field == Field::kGauge) {
    if (activate) ToggleGauge(row);
    return;
  }
  if (!Editable(row)) return;
  PlaceEditedLabel(row);
  // Set for editors that are only a dialog too; until HideEditors resets it, it names the row a
  // commit belongs to.
  editRow_ = row;
  const int editor = SlotAt(r.slot).editor;
  switch (editor) {
    case kEditText:
    case kEditNumber:
      return ShowTextEditor(row, activate);
    case kEditImageFile:
      if (activate) ChooseImageFile(row);
      return;
    case kEditColour:
      return ShowColourButton(row, activate);
    case kEditImageStrip:
      if (activate) EditImageStrip();
      return;
    case kEditFramePicker:
      if (activate) PickFrame(row);
      return;
    case kEditTeamUnits:
      if (activate) ShowTeamUnits();
      return;
    default:
      // The list editors are taken as one unbroken range, so a new one must lie between these two
      // values. An editor value not handled here leaves just the bar over the label.
      if (editor >= kEditYesNo && editor <= kEditMovementKinds) {
        return ShowListEditor(row, editor, activate);
      }
      return;
  }
}

// The bar over the label cell, from a little right of the row's picture up to the value column.
void UnitEdit::PlaceEditedLabel(int row) {
  const QRect cell = lv1_->CellRect(row, 0);
  const QRect label(lv1_->mapTo(this, cell.topLeft()), cell.size());
  fraPropVal_->setGeometry(label.left() + 13, label.top() + 1, std::max(1, label.width() - 13),
                           std::max(1, label.height() - 1));
  lblPropVal_->setGeometry(0, 0, fraPropVal_->width(), fraPropVal_->height());
  lblPropVal_->setText(QString::fromStdString(LabelAt(row)));
  fraPropVal_->show();
  fraPropVal_->raise();
}

// A list may be taller than its row: with a row of 18 pixels and a size hint of 24, dy = -3 lets
// it stick out 3 pixels above and 3 below. Other editors stay one pixel lower than the cell.
void UnitEdit::PlaceOverValue(QWidget* editor, int row, int dx, int dy) {
  const QRect cell = lv1_->CellRect(row, kValueColumn);
  const QRect value(lv1_->mapTo(this, cell.topLeft()), cell.size());
  const int height =
      editor == cbo1_ ? std::max(editor->sizeHint().height(), value.height()) : value.height() - 1;
  editor->setGeometry(value.left() + dx, value.top() + dy, std::max(1, value.width() - dx),
                      std::max(1, height));
  editor->show();
  editor->raise();
}

void UnitEdit::ShowTextEditor(int row, bool activate) {
  txtPropVal_->setText(QString::fromStdString(ValueAt(row)));
  txtPropVal_->setReadOnly(false);
  PlaceOverValue(txtPropVal_, row, 2, 1);
  edited_ = false;
  // With everything selected, the first key typed replaces the old value.
  if (activate) {
    txtPropVal_->selectAll();
    txtPropVal_->setFocus(Qt::OtherFocusReason);
  }
}

// Activation steps on and commits at once. With three entries, index 2 wraps to 0; a value that is
// not among the entries gives index -1, so the step lands on entry 0. An empty list is skipped,
// which also avoids a remainder by zero.
void UnitEdit::ShowListEditor(int row, int editor, bool activate) {
  const std::vector<std::string> choices = ListChoices(editor, *map_, Texts());
  QStringList entries;
  entries.reserve(static_cast<int>(choices.size()));
  for (const std::string& choice : choices) entries.append(QString::fromStdString(choice));
  cbo1_->clear();
  cbo1_->addItems(entries);
  cbo1_->setCurrentIndex(entries.indexOf(QString::fromStdString(ValueAt(row))));
  PlaceOverValue(cbo1_, row, 3, -3);
  if (activate && cbo1_->count() > 0) {
    const int next = (cbo1_->currentIndex() + 1) % cbo1_->count();
    cbo1_->setCurrentIndex(next);
    // Called by hand, because setCurrentIndex does not send activated.
    ApplyChoice(next);
  }
}

std::uint32_t UnitEdit::CurrentColour(const Row& row) const {
  if (row.field.field == Field::kColor && selected_.kind == GridKind::kTeam) {
    return selected_.team->Color();
  }
  if (row.field.field == Field::kMaskColor && selected_.kind == GridKind::kSprite) {
    return selected_.sprite->MaskColor();
  }
  return 0;
}

void UnitEdit::ShowColourButton(int row, bool activate) {
  const std::uint32_t colour = CurrentColour(rows_[static_cast<std::size_t>(row)]);
  PlaceOverValue(cmdColor_, row, 2, 1);
  // The icon is measured from the button, so the button has to be placed first.
  cmdColor_->setIconSize(cmdColor_->size() - QSize(8, 6));
  cmdColor_->setIcon(ColourSwatch(cmdColor_->iconSize(), colour));
  cmdColor_->setToolTip(QString::fromStdString(ColourValueText(colour)));
  if (activate) PickColour();
}

// Reached from the button's click as well as from activation, hence the row comes from editRow_
// and not from a parameter.
void UnitEdit::PickColour() {
  const int row = editRow_;
  if (row < 0 || !map_) return;
  // A copy, so that it stays usable whatever happens to rows_ while the chooser is open.
  const Row r = rows_[static_cast<std::size_t>(row)];
  const std::uint32_t before = CurrentColour(r);
  const std::uint32_t chosen = vkn::PickColor(map_->Platform().prompts, before);
  // Left before the recorder is built, so choosing the same colour again records no step and sends
  // no PropChanged.
  if (chosen == before) return;
  GridChangeRecorder step(*map_, selected_);
  try {
    if (r.field.field == Field::kColor && selected_.team) selected_.team->SetColor(chosen);
    if (r.field.field == Field::kMaskColor && selected_.sprite) {
      selected_.sprite->SetMaskColor(chosen);
    }
  } catch (const std::exception& error) {
    return ShowCommitError(error);
  }
  cmdColor_->setIcon(ColourSwatch(cmdColor_->iconSize(), chosen));
  cmdColor_->setToolTip(QString::fromStdString(ColourValueText(chosen)));
  AfterChange(row);
  step.Commit();
}

void UnitEdit::ChooseImageFile(int row) {
  if (selected_.kind != GridKind::kSprite || !map_) return;
  const std::string path = FileDialog(map_->Platform().prompts, true, LoadString(kIdPictureFilter),
                                      "bmp", kFindImageTitle, "");
  const std::string trimmed(TrimBlanks(path));
  // An empty or all-blank path leaves the sprite's source as it was.
  if (trimmed.empty()) return;
  GridChangeRecorder step(*map_, selected_);
  selected_.sprite->SetSource(trimmed);
  AfterChange(row);
  step.Commit();
}

void UnitEdit::EditImageStrip() {
  if (selected_.kind != GridKind::kSprite || !map_) return;
  // The recorder is built before the dialog opens, because the dialog works on the sprite itself.
  // The vkn:: below is needed: the plain name would find this method.
  GridChangeRecorder step(*map_, selected_);
  if (!vkn::EditImageStrip(window(), map_->Platform(), selected_.sprite)) return;
  Refresh();
  emit PropChanged();
  step.Commit();
}

void UnitEdit::PickFrame(int row) {
  if (!map_) return;
  GridChangeRecorder step(*map_, selected_);
  if (!vkn::PickFrame(window(), selected_)) return;
  AfterChange(row);
  step.Commit();
}

// Replaces the team in the grid by a collection of its units, so the rows of the team are gone
// afterwards. A team without units stays shown.
void UnitEdit::ShowTeamUnits() {
  if (selected_.kind != GridKind::kTeam || selected_.team->Count() == 0) return;
  SetSelectedItem(GridObject::Of(UnitCollection::OfTeam(selected_.team)));
}

// --- Commits -------------------------------------------------------------------------------------

void UnitEdit::ShowCommitError(const std::exception& error) {
  if (map_) map_->MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
}

// The values are read back from the objects, which may have corrected what they were given.
void UnitEdit::AfterChange(int row) {
  FillValues();
  if (row >= 0 && txtPropVal_->isVisible())
    txtPropVal_->setText(QString::fromStdString(ValueAt(row)));
  emit PropChanged();
}

// Runs when the text editor loses the focus with edited_ set. The old name and the tree node are
// looked up before the commit, as the rename would spoil both comparisons.
void UnitEdit::CommitTextEditor() {
  const int row = editRow_;
  // Reset at once, so that a further loss of focus, for instance to the error message, does not
  // commit the same text twice.
  edited_ = false;
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !map_) return;
  const Row r = rows_[static_cast<std::size_t>(row)];
  const std::string text = txtPropVal_->text().toStdString();
  // The name before, and whether the tree's selected node stands for the object renamed.
  const std::string oldName = r.field.field == Field::kName ? ValueAt(row) : std::string();
  // A collection's node (the selection, a team's units) keeps its own text.
  TreeNode* node = tree_ ? tree_->SelectedNode() : nullptr;
  const bool nodeIsObject =
      node && selected_.kind != GridKind::kUnits && node->Tag().Resolve() == selected_;
  GridChangeRecorder step(*map_, selected_);
  try {
    CommitText(selected_, r.field, SlotAt(r.slot).editor, text);
  } catch (const std::exception& error) {
    // The rows have not been refilled at this point, so this puts back the value from before the
    // typing.
    txtPropVal_->setText(QString::fromStdString(ValueAt(row)));
    return ShowCommitError(error);
  }
  AfterChange(row);
  step.Commit();
  if (r.field.field != Field::kName) return;
  // Read back from the row, not taken from the typed text, so the tree and the header show the
  // name the object really kept.
  const std::string newName = ValueAt(row);
  if (nodeIsObject) node->SetText(newName);
  if (selected_.kind != GridKind::kUnits) {
    lv1_->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromStdString(newName)));
  }
  const UnitPtr unit = selected_.kind == GridKind::kUnit    ? selected_.unit
                       : selected_.kind == GridKind::kUnits ? selected_.units.First()
                                                            : nullptr;
  // Templates are not reported to the tree, nor is a name that came out of the commit unchanged.
  if (unit && !unit->IsTemplate() && tree_ && oldName != newName) {
    tree_->UnitRenamed(oldName, newName);
  }
}

void UnitEdit::ApplyChoice(int index) {
  const int row = editRow_;
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !map_ || index < 0) return;
  const Row r = rows_[static_cast<std::size_t>(row)];
  GridChangeRecorder step(*map_, selected_);
  try {
    CommitChoice(selected_, r.field, index, cbo1_->itemText(index).toStdString(), *map_);
  } catch (const std::exception& error) {
    ShowCommitError(error);
    // The row is read anew first, then the list is set to match it. If the value is not among the
    // entries, findText gives -1 and no entry is selected.
    FillRow(row);
    cbo1_->setCurrentIndex(cbo1_->findText(QString::fromStdString(ValueAt(row))));
    return;
  }
  AfterChange(row);
  step.Commit();
}

// --- Keys of the editors -------------------------------------------------------------------------

bool UnitEdit::TextEditorKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter commits even untouched text: the flag is forced on, and moving the focus then runs
      // CommitTextEditor by way of eventFilter.
      edited_ = true;
      lv1_->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Escape:
      // The flag has to be cleared before the focus moves, or the loss of focus would commit the
      // restored value.
      if (editRow_ >= 0) txtPropVal_->setText(QString::fromStdString(ValueAt(editRow_)));
      edited_ = false;
      lv1_->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

bool UnitEdit::ListEditorKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // While the drop-down is open these keys belong to it. Once it is closed there is nothing
      // left to commit, since a choice is applied as it is made, so they only return to the list.
      if (cbo1_->view() && cbo1_->view()->isVisible()) return false;
      lv1_->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;
  }
}

}  // namespace vkn
