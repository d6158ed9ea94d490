/*
 * Edits a copy of the map's settings and turns an accepted result into undoable changes.
 * MapOptionsDialog fills a MapOptionsValues from the map and runs the form; after OK it writes the
 * settings back, records one edit if anything differs, and then asks for a resize. The form
 * creates its controls with string ids as captions, and Load localises them before it fills in the
 * values. The texture set is shared with the map instead of copied, so the state for undo has to
 * be taken before the form opens.
 */
#include "ui/dialogs/map_options_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "base/strings.h"
#include "base/text_number.h"
#include "control/vknmap.h"
#include "editing/map_editor.h"
#include "editing/undo/map_options_edit.h"
#include "model/sprite.h"
#include "platform/services.h"
#include "ui/dialogs/color_button.h"
#include "ui/dialogs/localize_form.h"
#include "ui/dialogs/run_mode_list.h"
#include "ui/dialogs/sprite_edit.h"

namespace vkn {
namespace {

constexpr int kIdTitleLabel = 1401;
constexpr int kIdRunModeLabel = 1402;
constexpr int kIdMapLabel = 1403;
constexpr int kIdCellsLabel = 1404;
constexpr int kIdDescriptionLabel = 1405;
constexpr int kIdTimeStepLabel = 1406;
constexpr int kIdBackColorLabel = 1408;
constexpr int kIdFileLabel = 1409;
constexpr int kIdSizeLabel = 4232;
constexpr int kIdAnchorLabel = 4233;
constexpr int kIdAnchorFirst = 4234;  // 4234 .. 4238 in ResizeAnchor order
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kPageCount = 2;

// The id itself as a caption, which LocalizeForm later replaces with the text; Text below loads
// the string at once.
QString Id(int stringId) {
  return QString::number(stringId);
}

QString Text(int stringId) {
  return QString::fromStdString(LoadString(stringId));
}

// Empty for text that is no number and for 0 or less. CheckTimeStep and accept both read the box
// through this, so they agree on what is valid.
std::optional<std::int32_t> TimeStepOf(const QLineEdit* box) {
  std::optional<std::int32_t> value = TextToInt(box->text().trimmed().toStdString());
  if (!value || *value <= 0) return std::nullopt;
  return value;
}

}  // namespace

frmMapOptions::frmMapOptions(const MapOptionsValues& in, plat::Services& services, QWidget* parent)
    : QDialog(parent), values_(in), services_(services) {
  setObjectName("frmMapOptions");
  BuildControls();
  Load();
}

void frmMapOptions::BuildControls() {
  lstPages_ = new QListWidget(this);
  lstPages_->setObjectName("lstPages");
  for (int page = 0; page < kPageCount; ++page)
    lstPages_->addItem(Id(kIdMapOptionsPageFirst + page));
  lstPages_->setFixedWidth(120);

  auto* general = new QWidget(this);
  txtMapTitle_ = new QLineEdit(general);
  txtMapTitle_->setObjectName("txtMapTitle");
  cboRunMode_ = new QComboBox(general);
  cboRunMode_->setObjectName("cboRunMode");
  txtMapDescription_ = new QPlainTextEdit(general);
  txtMapDescription_->setObjectName("txtMapDescription");
  txtMapDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMapDescription_->setTabChangesFocus(true);
  txtTimeStep_ = new QLineEdit(general);
  txtTimeStep_->setObjectName("txtTimeStep");
  // Lets eventFilter see the box lose the focus.
  txtTimeStep_->installEventFilter(this);
  cmdMapBgColor_ = new ColorButton(services_.prompts, general);
  cmdMapBgColor_->setObjectName("cmdMapBgColor");
  lblMap_ = new QLabel(general);
  lblMap_->setObjectName("lblMap");
  lblFile_ = new QLabel(general);
  lblFile_->setObjectName("lblFile");
  lblFile_->setWordWrap(true);
  txtMapWidth_ = new QSpinBox(general);
  txtMapWidth_->setObjectName("txtMapWidth");
  txtMapHeight_ = new QSpinBox(general);
  txtMapHeight_->setObjectName("txtMapHeight");
  // The same limits as in the new-map dialog, where a size has to fit a byte.
  for (QSpinBox* box : {txtMapWidth_, txtMapHeight_}) box->setRange(1, 255);
  cboAnchor_ = new QComboBox(general);
  cboAnchor_->setObjectName("cboAnchor");
  auto* form = new QFormLayout(general);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(Id(kIdTitleLabel), txtMapTitle_);
  form->addRow(Id(kIdRunModeLabel), cboRunMode_);
  form->addRow(Id(kIdDescriptionLabel), txtMapDescription_);
  form->addRow(Id(kIdTimeStepLabel), txtTimeStep_);
  auto* color = new QHBoxLayout;
  color->addWidget(cmdMapBgColor_);
  color->addStretch(1);
  form->addRow(Id(kIdBackColorLabel), color);
  form->addRow(lblMap_);
  auto* size = new QHBoxLayout;
  size->addWidget(txtMapWidth_);
  size->addWidget(new QLabel("x", general));
  size->addWidget(txtMapHeight_);
  size->addWidget(new QLabel(Id(kIdAnchorLabel), general));
  size->addWidget(cboAnchor_, 1);
  form->addRow(Id(kIdSizeLabel), size);
  form->addRow(lblFile_);

  spriteEdit_ = new SpriteEdit(services_, this);
  spriteEdit_->setObjectName("SpriteEdit1");
  pages_ = new QStackedWidget(this);
  pages_->addWidget(general);
  pages_->addWidget(spriteEdit_);
  // The row number is used directly as the page index, so the pages must be added to the stack in
  // the order of the list's captions.
  connect(lstPages_, &QListWidget::currentRowChanged, pages_, &QStackedWidget::setCurrentIndex);

  cmdOK_ = new QPushButton(Id(kIdOk), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(Id(kIdCancel), this);
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmMapOptions::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &frmMapOptions::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(lstPages_);
  body->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
  resize(560, 400);
}

void frmMapOptions::Load() {
  setWindowTitle(Text(kIdMapOptionsCaption));
  // Comes before the values are filled in, so that only the captions from BuildControls are there
  // to be taken for string ids.
  LocalizeForm(this);
  lblMap_->setText(Text(kIdMapLabel) + ": " + QString::number(values_.MapW) + " x " +
                   QString::number(values_.MapH) + " - " + Text(kIdCellsLabel) + ": " +
                   QString::number(values_.CellW) + " x " + QString::number(values_.CellH));
  lblFile_->setText(Text(kIdFileLabel) + " " + QString::fromStdString(values_.FileName));
  txtMapWidth_->setValue(values_.MapW);
  txtMapHeight_->setValue(values_.MapH);
  cboAnchor_->clear();
  // Relies on kCenter being the last ResizeAnchor value: 0 to 4 take the strings 4234 to 4238.
  // Index, item data and enum value are the same number, which the setCurrentIndex call after the
  // loop needs.
  for (int a = 0; a <= static_cast<int>(ResizeAnchor::kCenter); ++a) {
    cboAnchor_->addItem(Text(kIdAnchorFirst + a), a);
  }
  cboAnchor_->setCurrentIndex(static_cast<int>(values_.Anchor));
  txtMapTitle_->setText(QString::fromStdString(values_.MapTitle));
  txtMapDescription_->setPlainText(QString::fromStdString(values_.MapDesc));
  txtTimeStep_->setText(QString::number(values_.TimeStep));
  cmdMapBgColor_->SetColor(values_.MapBackColor);
  FillRunModes(cboRunMode_, values_.AllowedModes, values_.RunMode);
  spriteEdit_->SetSprite(values_.TextureSprite);
  // A start page outside the list, such as 2 or -1, opens the first page.
  const int page = values_.StartPage >= 0 && values_.StartPage < kPageCount ? values_.StartPage : 0;
  lstPages_->setCurrentRow(page);
  // Also covers the case where the row was already current and the list sends no
  // currentRowChanged.
  pages_->setCurrentIndex(page);
}

int frmMapOptions::Page() const {
  return pages_->currentIndex();
}

bool frmMapOptions::CheckTimeStep() {
  if (TimeStepOf(txtTimeStep_)) return true;
  // The message box and the focus changes below can send FocusOut to the time-step box again;
  // while this is set, eventFilter queues no further check.
  checking_ = true;
  if (plat::PromptService* prompts = services_.prompts) {
    prompts->MessageBox(LoadString(kIdInvalidTimeStep), plat::MB_OK | plat::MB_ICONERROR,
                        windowTitle().toStdString());
  }
  // OK may have been pressed on the texture page, and the box can only take the focus usefully
  // while its own page is showing.
  lstPages_->setCurrentRow(0);
  txtTimeStep_->setFocus();
  txtTimeStep_->selectAll();
  checking_ = false;
  return false;
}

// Leaving the time-step box checks it, unless the focus leaves for Cancel or another window
// (the message box itself) for the while.
bool frmMapOptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtTimeStep_ && event->type() == QEvent::FocusOut && !checking_) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    // Qt has already moved focusWidget() to the receiving control when FocusOut arrives, so a
    // click on Cancel is recognised here before the button handles it.
    if (!away && QApplication::focusWidget() != cmdCancel_) {
      // After the focus has settled, so that putting it back is not undone; OK checks by itself.
      pendingCheck_ = true;
      QTimer::singleShot(0, this, [this] {
        // accept and reject clear the flag, so a check still queued when the dialog closes shows
        // no message. Of several queued checks, the first to run clears it for the others.
        if (!pendingCheck_ || checking_ || !isVisible()) return;
        pendingCheck_ = false;
        CheckTimeStep();
      });
    }
  }
  // The event is only observed, so the box still does its own focus handling.
  return QDialog::eventFilter(watched, event);
}

void frmMapOptions::accept() {
  // This call checks the time step itself; a queued check left standing could show the same
  // message twice.
  pendingCheck_ = false;
  // Must stay ahead of the assignments: a refused time step leaves values_ and the texture set as
  // they were.
  if (!CheckTimeStep()) return;
  values_.MapBackColor = cmdMapBgColor_->Color();
  // With no entry to choose from, the run mode that came in is kept.
  if (cboRunMode_->count() > 0) values_.RunMode = SelectedRunMode(cboRunMode_);
  values_.MapTitle = txtMapTitle_->text().toStdString();
  values_.MapW = txtMapWidth_->value();
  values_.MapH = txtMapHeight_->value();
  values_.Anchor = static_cast<ResizeAnchor>(cboAnchor_->currentData().toInt());
  values_.MapDesc = txtMapDescription_->toPlainText().toStdString();
  // CheckTimeStep has just accepted this text, so the optional holds a value.
  values_.TimeStep = *TimeStepOf(txtTimeStep_);
  // The edits have to be applied while the editor still has the sprite; the next call takes it
  // away.
  spriteEdit_->ApplyChanges();
  spriteEdit_->SetSprite(nullptr);
  result_ = true;
  QDialog::accept();
}

void frmMapOptions::reject() {
  pendingCheck_ = false;
  result_ = false;
  // No ApplyChanges comes before this, so edits pending on the sprite page do not reach the
  // texture set.
  spriteEdit_->SetSprite(nullptr);
  QDialog::reject();
}

bool MapOptionsDialog(QWidget* owner, VKNMap& map, int startPage, cMapEditor* editor) {
  if (!map.HasMap() || map.ReadOnly() || map.Running()) return false;
  MapOptionsValues in;
  const MapSettings settings = map.CurrentMapSettings();
  in.MapTitle = settings.title;
  in.MapDesc = settings.description;
  in.MapW = map.MapWidth();
  in.MapH = map.MapHeight();
  in.CellW = map.CellWidth();
  in.CellH = map.CellHeight();
  in.FileName = map.MapFilePath();
  in.MapBackColor = settings.backColor;
  in.AllowedModes = map.Configuration().AllowedModes();
  in.RunMode = settings.runMode;
  in.TimeStep = settings.timeStep;
  in.TextureSprite = map.Textures();
  in.StartPage = startPage;
  // Taken before the dialog: its sprite page edits the texture set in place.
  MapOptionsState before = MapOptionsState::Of(map);
  frmMapOptions dialog(in, map.Platform(), owner);
  dialog.exec();
  if (!dialog.Result()) return false;

  const MapOptionsValues& out = dialog.Values();
  MapSettings edited;
  edited.title = out.MapTitle;
  edited.description = out.MapDesc;
  edited.runMode = out.RunMode;
  edited.timeStep = out.TimeStep;
  edited.backColor = out.MapBackColor;
  map.ApplyMapSettings(edited);
  // Read back from the map and not from the dialog's values, so it also takes in the texture set
  // edited on the second page.
  MapOptionsState after = MapOptionsState::Of(map);
  // OK without any change adds no undo step.
  if (!(after == before)) {
    map.History().Push(std::make_unique<MapOptionsEdit>(std::move(before), std::move(after)));
  }
  // A step of its own, after the options: the user may still refuse to lose units.
  if (out.MapW != map.MapWidth() || out.MapH != map.MapHeight()) {
    // Used only when the caller passed no editor. On a 32 x 32 map, asking for 40 x 32 leads to
    // ResizeMap(40, 32, anchor), while an unchanged size skips this block.
    cMapEditor plain(map);
    (editor ? *editor : plain).ResizeMap(out.MapW, out.MapH, out.Anchor);
  }
  // Reports that OK was pressed, even if nothing changed or the resize did not take place.
  return true;
}

}  // namespace vkn
