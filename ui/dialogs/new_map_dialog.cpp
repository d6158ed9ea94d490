/*
 * Asks for the sizes, run mode and contents of a new map and sets it up. NewMapDialog starts the
 * form with the current map's sizes and, after OK, passes the accepted values to SetupMap with a
 * freshly numbered title. In the form, captions start as string ids and Load localises them before
 * the numbers go in. The values handed in stay untouched until all four sizes have passed the
 * check in accept, so a refused OK leaves nothing half changed.
 */
#include "ui/dialogs/new_map_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "control/process_state.h"
#include "control/vknmap.h"
#include "platform/services.h"
#include "ui/dialogs/localize_form.h"
#include "ui/dialogs/run_mode_list.h"

namespace vkn {
namespace {

// Frames and labels: each size frame's caption is followed by its width and height labels.
constexpr int kIdMapSizeFrame = 1101;
constexpr int kIdCellSizeFrame = 1104;
constexpr int kIdSquare = 1107;
constexpr int kIdRunModeLabel = 1108;
constexpr int kIdContentsLabel = 1109;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

QString Id(int stringId) {
  return QString::number(stringId);
}

QComboBox* NewSizeBox(const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  // Enter means OK, not "add the typed size to the list".
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(5);
  return box;
}

void FillSizes(QComboBox* box, int first, int step) {
  // Eight suggestions: 16 and 16 give 16 to 128, 4 and 4 give 4 to 32. The boxes are editable, so
  // other sizes can be typed.
  for (int i = 0; i < 8; ++i) box->addItem(QString::number(first + i * step));
}

// The list entry of that text when there is one, so the drop-down opens on it.
void SetBoxText(QComboBox* box, const QString& text) {
  int index = box->findText(text);
  if (index >= 0) box->setCurrentIndex(index);
  // A size without a list entry, such as 100, appears only as edit text; the current index stays
  // where it was.
  box->setEditText(text);
}

// A size as the map keeps it: 1 to 255.
std::optional<std::uint8_t> SizeOf(const QComboBox* box) {
  // In an editable box currentText is what the edit line shows, so typed sizes count as well as
  // chosen ones.
  std::optional<std::int32_t> value = TextToInt(box->currentText().toStdString());
  // The range is tested before the cast, as 256 would become 0 in a byte.
  if (!value || *value < 1 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

// The string ids must be consecutive: 1104 for the frame makes 1105 the width label and 1106 the
// height label.
QGroupBox* SizeFrame(int firstId, QComboBox* width, QComboBox* height, QCheckBox* square,
                     QWidget* parent) {
  auto* frame = new QGroupBox(Id(firstId), parent);
  auto* form = new QFormLayout(frame);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(Id(firstId + 1), width);
  form->addRow(Id(firstId + 2), height);
  form->addRow(QString(), square);
  return frame;
}

}  // namespace

frmNewMap::frmNewMap(const NewMapValues& in, plat::PromptService* prompts, QWidget* parent)
    : QDialog(parent), values_(in), prompts_(prompts) {
  setObjectName("frmNewMap");
  BuildControls();
  Load();
}

void frmNewMap::BuildControls() {
  cboMap_[0] = NewSizeBox("cboMap0", this);
  cboMap_[1] = NewSizeBox("cboMap1", this);
  cboCell_[0] = NewSizeBox("cboCell0", this);
  cboCell_[1] = NewSizeBox("cboCell1", this);
  chkSqMap_ = new QCheckBox(Id(kIdSquare), this);
  chkSqMap_->setObjectName("chkSqMap");
  chkSqCell_ = new QCheckBox(Id(kIdSquare), this);
  chkSqCell_->setObjectName("chkSqCell");
  cboRunMode_ = new QComboBox(this);
  cboRunMode_->setObjectName("cboRunMode");
  cboGenOptions_ = new QComboBox(this);
  cboGenOptions_->setObjectName("cboGenOptions");
  // The entry's index is what accept stores as GenerateOptions, so the order of these strings must
  // match its values 0, 1 and 2.
  for (int i = 0; i < 3; ++i) cboGenOptions_->addItem(Id(kIdGenerateOptionFirst + i));

  auto* sizes = new QHBoxLayout;
  sizes->addWidget(SizeFrame(kIdMapSizeFrame, cboMap_[0], cboMap_[1], chkSqMap_, this));
  sizes->addWidget(SizeFrame(kIdCellSizeFrame, cboCell_[0], cboCell_[1], chkSqCell_, this));
  auto* modes = new QFormLayout;
  modes->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  modes->addRow(Id(kIdRunModeLabel), cboRunMode_);
  modes->addRow(Id(kIdContentsLabel), cboGenOptions_);

  cmdOK_ = new QPushButton(Id(kIdOk), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(Id(kIdCancel), this);
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmNewMap::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &frmNewMap::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sizes);
  layout->addSpacing(4);
  layout->addLayout(modes);
  layout->addSpacing(8);
  layout->addWidget(buttons);
  // Holds the dialog at its size hint, so it follows the length of the localised captions and
  // cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Both check boxes start unticked, so when Load fills in the sizes, a width is not copied over
  // its height.
  BindSquare(chkSqMap_, cboMap_[0], cboMap_[1]);
  BindSquare(chkSqCell_, cboCell_[0], cboCell_[1]);
}

void frmNewMap::BindSquare(QCheckBox* square, QComboBox* width, QComboBox* height) {
  connect(square, &QCheckBox::toggled, this, [width, height](bool on) {
    // The disabled height keeps its text and is still read by accept. Unticking leaves the last
    // copied value there for editing.
    height->setEnabled(!on);
    if (on) SetBoxText(height, width->currentText());
  });
  // Follows every keystroke: typing 64 sets the height to 6 and then to 64.
  connect(width, &QComboBox::editTextChanged, this, [square, height](const QString& text) {
    if (square->isChecked()) SetBoxText(height, text);
  });
}

void frmNewMap::Load() {
  setWindowTitle(QString::fromStdString(LoadString(kIdNewMapCaption)));
  // The size lists come after the localisation, which would take their numbers for string ids.
  LocalizeForm(this);
  for (QComboBox* box : cboMap_) FillSizes(box, 16, 16);
  for (QComboBox* box : cboCell_) FillSizes(box, 4, 4);
  SetBoxText(cboMap_[0], QString::number(values_.MapW));
  SetBoxText(cboMap_[1], QString::number(values_.MapH));
  SetBoxText(cboCell_[0], QString::number(values_.CellW));
  SetBoxText(cboCell_[1], QString::number(values_.CellH));
  FillRunModes(cboRunMode_, values_.AllowedModes, values_.RunMode);
  // Preset on each opening; the incoming GenerateOptions is not looked at.
  cboGenOptions_->setCurrentIndex(kGenerateRandom);
}

void frmNewMap::accept() {
  QComboBox* boxes[] = {cboMap_[0], cboMap_[1], cboCell_[0], cboCell_[1]};
  std::uint8_t sizes[4] = {};
  // Stops at the first bad size, in the order map width, map height, cell width, cell height. With
  // a square box ticked the height holds the width's text, so a bad size is reported at the width
  // box, which can take the focus.
  for (int i = 0; i < 4; ++i) {
    std::optional<std::uint8_t> size = SizeOf(boxes[i]);
    if (!size) {
      if (prompts_) {
        prompts_->MessageBox(LoadString(kIdInvalidMapSize), plat::MB_OK | plat::MB_ICONERROR,
                             windowTitle().toStdString());
      }
      boxes[i]->setFocus();
      boxes[i]->lineEdit()->selectAll();
      return;
    }
    sizes[i] = *size;
  }
  values_.MapW = sizes[0];
  values_.MapH = sizes[1];
  values_.CellW = sizes[2];
  values_.CellH = sizes[3];
  values_.GenerateOptions = static_cast<std::int16_t>(cboGenOptions_->currentIndex());
  // The mask drops bits the configuration does not allow: a choice of 4 with 3 allowed becomes 0.
  values_.RunMode = SelectedRunMode(cboRunMode_) & values_.AllowedModes;
  result_ = true;
  QDialog::accept();
}

void frmNewMap::reject() {
  result_ = false;
  QDialog::reject();
}

bool NewMapDialog(QWidget* owner, VKNMap& map) {
  NewMapValues in;
  in.MapW = static_cast<std::uint8_t>(map.MapWidth());
  in.MapH = static_cast<std::uint8_t>(map.MapHeight());
  in.CellW = static_cast<std::uint8_t>(map.CellWidth());
  in.CellH = static_cast<std::uint8_t>(map.CellHeight());
  in.RunMode = map.RunMode();
  in.AllowedModes = map.Configuration().AllowedModes();
  frmNewMap dialog(in, map.Platform().prompts, owner);
  // Replaces the caption Load set in the constructor. The message box in accept takes its title
  // from here too.
  dialog.setWindowTitle(
      QString::fromStdString(LoadString(kIdDefaultMapTitle) + " - " + map.Configuration().Name()));
  dialog.exec();
  if (!dialog.Result()) return false;

  const NewMapValues& out = dialog.Values();
  MapIdentity identity;
  // The counter is asked for only after OK, so a cancelled dialog uses up no number.
  identity.title =
      LoadString(kIdDefaultMapTitle) + std::to_string(ProcessState::Instance().NextMapCounter());
  // The title serves as the path too, as no file has been chosen for the new map.
  identity.filePath = identity.title;
  identity.description = LoadString(kIdDefaultMapDescription);
  try {
    map.SetupMap(out.MapW, out.MapH, out.CellW, out.CellH, out.RunMode, out.GenerateOptions,
                 &identity);
  } catch (const VknError& error) {
    // Only a missing engine gets here: the old map is gone and no new one could be made.
    map.MessageBox(error.what(), plat::MB_OK | plat::MB_ICONERROR);
  }
  return true;
}

}  // namespace vkn
