/*
 * Edits a configuration in a dialog with two faces: a front page to open, edit or save it, and an
 * editor of three pages. Edit copies the configuration into the fields, and Ok copies the fields
 * back; between the two, config_ is not written here. body_ index 0 is the front and 1 the editor,
 * and ShowFront switches the buttons along with it. A successful open or an accepted edit sets
 * result_, which EditConfig reports once the dialog closes.
 */
#include "ui/dialogs/config_editor.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/strings.h"
#include "document/configuration.h"
#include "document/configuration_file.h"
#include "platform/services.h"
#include "ui/dialogs/color_button.h"
#include "ui/dialogs/config_lists_page.h"
#include "ui/dialogs/localize_form.h"

namespace vkn {
namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdClose = 131;
constexpr int kIdNameLabel = 1221;
constexpr int kIdDescriptionLabel = 1222;
constexpr int kIdModesLabel = 1223;
constexpr int kIdBackColorLabel = 1224;
constexpr int kIdOpen = 1231;  // 1231-1236: Open, Edit, Save, each with its explanation
constexpr int kIdTargetLabel = 1241;
constexpr int kIdScriptTarget = 1242;
constexpr int kIdFirstTarget = 1243;
constexpr int kIdPageFirst = 1291;  // 1291-1293
constexpr int kIdRunModeFirst = 1050;
// Indexed by the row in the run-mode list: row 2 stands for bit value 4. The captions are 1050
// plus the bit value, thus 1051, 1052 and 1054.
constexpr int kModeBits[] = {1, 2, 4};

QString Id(int stringId) {
  return QString::number(stringId);
}

// The caption is the string id as a number, to be replaced by LocalizeForm.
QPushButton* Button(int stringId, const char* name, QWidget* parent) {
  auto* button = new QPushButton(Id(stringId), parent);
  button->setObjectName(name);
  return button;
}

// Filling the pages is no edit of the user's.
class Filling {
 public:
  // The destructor sets the flag to false rather than to its earlier value, so two of these must
  // not be nested on one flag.
  explicit Filling(bool& flag) : flag_(flag) { flag_ = true; }
  ~Filling() { flag_ = false; }
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Keeps a reference to the caller's configuration, which therefore has to outlive the dialog; Ok
// writes straight into it.
frmConfig::frmConfig(Configuration& config, plat::PromptService* prompts, QWidget* parent)
    : QDialog(parent), config_(config), prompts_(prompts) {
  setObjectName("frmConfig");
  body_ = new QStackedWidget(this);
  BuildFront();
  BuildPages();
  cmdOK_ = Button(kIdOk, "cmdOK", this);
  cmdCancel_ = Button(kIdCancel, "cmdCancel", this);
  cmdClose_ = Button(kIdClose, "cmdClose", this);
  connect(cmdOK_, &QPushButton::clicked, this, &frmConfig::Ok);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmConfig::Cancel);
  connect(cmdClose_, &QPushButton::clicked, this, [this] { QDialog::accept(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {cmdOK_, cmdCancel_, cmdClose_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addLayout(buttons);

  setWindowTitle(QString::fromStdString(LoadString(kIdConfigEditorCaption)));
  // Runs once all widgets exist, as their captions are still string ids. The edit signals are
  // connected afterwards, and ShowFront then picks the face and buttons to start with.
  LocalizeForm(this);
  ConnectEdits();
  ShowFront(true);
  resize(600, 440);
}

void frmConfig::BuildFront() {
  auto* front = new QWidget(body_);
  auto* grid = new QGridLayout(front);
  // Ids alternate between button and explanation: row 1 has button 1233 and label 1231 + 2 * 1 + 1
  // = 1234.
  cmdOpen_ = Button(kIdOpen, "cmdOpen", front);
  cmdEdit_ = Button(kIdOpen + 2, "cmdEdit", front);
  cmdSave_ = Button(kIdOpen + 4, "cmdSave", front);
  int row = 0;
  for (QPushButton* button : {cmdOpen_, cmdEdit_, cmdSave_}) {
    auto* text = new QLabel(Id(kIdOpen + 2 * row + 1), front);
    text->setWordWrap(true);
    grid->addWidget(button, row, 0, Qt::AlignTop);
    grid->addWidget(text, row, 1);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
  connect(cmdOpen_, &QPushButton::clicked, this, &frmConfig::Open);
  connect(cmdEdit_, &QPushButton::clicked, this, &frmConfig::Edit);
  connect(cmdSave_, &QPushButton::clicked, this, &frmConfig::Save);
  // Has to be the first widget added to body_, as ShowFront and Editing rely on its index 0.
  body_->addWidget(front);
}

void frmConfig::BuildPages() {
  auto* editor = new QWidget(body_);
  lstPages_ = new QListWidget(editor);
  lstPages_->setObjectName("lstPages");
  for (int page = 0; page < 3; ++page) lstPages_->addItem(Id(kIdPageFirst + page));
  lstPages_->setFixedWidth(150);
  pages_ = new QStackedWidget(editor);
  // The row number is used as the page index, so the pages below must be added in the order of the
  // captions 1291 to 1293.
  connect(lstPages_, &QListWidget::currentRowChanged, pages_, &QStackedWidget::setCurrentIndex);

  auto* general = new QWidget(pages_);
  txtConfigName_ = new QLineEdit(general);
  txtConfigName_->setObjectName("txtConfigName");
  txtConfigDesc_ = new QPlainTextEdit(general);
  txtConfigDesc_->setObjectName("txtConfigDesc");
  // Tab moves on to the next field instead of putting a tab character into the description.
  txtConfigDesc_->setTabChangesFocus(true);
  lstAllowedModes_ = new QListWidget(general);
  lstAllowedModes_->setObjectName("lstAllowedModes");
  for (int bit : kModeBits) {
    auto* item = new QListWidgetItem(Id(kIdRunModeFirst + bit), lstAllowedModes_);
    // Checkable but not editable, so the user can tick a mode and not rename it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  lstAllowedModes_->setMaximumHeight(80);
  cmdBackColor_ = new ColorButton(prompts_, general);
  cmdBackColor_->setObjectName("cmdBackColor");
  auto* form = new QFormLayout(general);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(Id(kIdNameLabel), txtConfigName_);
  form->addRow(Id(kIdDescriptionLabel), txtConfigDesc_);
  form->addRow(Id(kIdModesLabel), lstAllowedModes_);
  auto* color = new QHBoxLayout;
  color->addWidget(cmdBackColor_);
  color->addStretch(1);
  form->addRow(Id(kIdBackColorLabel), color);
  pages_->addWidget(general);

  lists_ = new ConfigListsPage(prompts_, pages_);
  pages_->addWidget(lists_);

  auto* target = new QWidget(pages_);
  optScriptTarget_ = new QRadioButton(Id(kIdScriptTarget), target);
  optScriptTarget_->setObjectName("optScriptTarget");
  optFirstTarget_ = new QRadioButton(Id(kIdFirstTarget), target);
  optFirstTarget_->setObjectName("optFirstTarget");
  auto* targetLayout = new QVBoxLayout(target);
  targetLayout->addWidget(new QLabel(Id(kIdTargetLabel), target));
  targetLayout->addWidget(optScriptTarget_);
  targetLayout->addWidget(optFirstTarget_);
  targetLayout->addStretch(1);
  pages_->addWidget(target);

  auto* layout = new QHBoxLayout(editor);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lstPages_);
  layout->addWidget(pages_, 1);
  body_->addWidget(editor);
}

// After the localisation, which rewrites the captions of the run-mode list.
void frmConfig::ConnectEdits() {
  // Any change the user makes is an edit of the configuration.
  connect(txtConfigName_, &QLineEdit::textEdited, this, &frmConfig::MarkDirty);
  // Unlike textEdited on the name, textChanged is also sent when the program sets the text, hence
  // the test of filling_.
  connect(txtConfigDesc_, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) MarkDirty();
  });
  connect(lstAllowedModes_, &QListWidget::itemChanged, this, [this] {
    if (!filling_) MarkDirty();
  });
  // No test of filling_ is needed: SetColor sends no signal, only a choice by the user does.
  connect(cmdBackColor_, &ColorButton::ColorChosen, this, &frmConfig::MarkDirty);
  connect(lists_, &ConfigListsPage::Changed, this, &frmConfig::MarkDirty);
  // The two radio buttons share a parent and exclude each other, so a switch either way toggles
  // this one; listening to both would report it twice.
  connect(optFirstTarget_, &QRadioButton::toggled, this, [this] {
    if (!filling_) MarkDirty();
  });
}

bool frmConfig::Editing() const {
  return body_->currentIndex() == 1;
}

int frmConfig::Page() const {
  return pages_->currentIndex();
}

// The default button changes with the face, so Enter means OK in the editor and Close on the front
// page.
void frmConfig::ShowFront(bool front) {
  body_->setCurrentIndex(front ? 0 : 1);
  cmdOK_->setVisible(!front);
  cmdCancel_->setVisible(!front);
  cmdClose_->setVisible(front);
  cmdOK_->setDefault(!front);
  cmdClose_->setDefault(front);
}

// --- The front page ------------------------------------------------------------------------------

void frmConfig::Open() {
  if (!prompts_) return;
  // Yes goes through a save before the open, No goes straight to the open, and Cancel returns with
  // nothing touched.
  const int answer = prompts_->MessageBox(LoadString(kIdSaveBeforeOpening),
                                          plat::MB_YESNOCANCEL | plat::MB_ICONWARNING,
                                          windowTitle().toStdString());
  if (answer == plat::ID_CANCEL) return;
  if (answer == plat::ID_YES) SaveConfig(config_, true, *prompts_);
  // A file that cannot be read leaves the configuration, and an edit accepted before, as it was.
  if (OpenConfig(config_, *prompts_)) result_ = true;
  dirty_ = false;
}

// Fills the fields anew each time, so values left in them by a cancelled edit do not come back.
// This happens before the editor is shown, which then starts on its general page.
void frmConfig::Edit() {
  FillPages();
  ShowFront(false);
  lists_->SelectList(kGaugeList);
  SelectPage(kGeneralPage);
}

void frmConfig::Save() {
  if (prompts_) SaveConfig(config_, true, *prompts_);
}

// --- The pages -----------------------------------------------------------------------------------

void frmConfig::FillPages() {
  // Covers the whole function: the setters below send their change signals at once, while the flag
  // is still set.
  Filling filling(filling_);
  for (int i = 0; i < lstAllowedModes_->count(); ++i) {
    // Allowed modes of 5 tick rows 0 and 2, since 5 contains the bits 1 and 4.
    const bool allowed = (config_.AllowedModes() & kModeBits[i]) != 0;
    lstAllowedModes_->item(i)->setCheckState(allowed ? Qt::Checked : Qt::Unchecked);
  }
  txtConfigName_->setText(QString::fromStdString(config_.Name()));
  txtConfigDesc_->setPlainText(QString::fromStdString(config_.Description()));
  cmdBackColor_->SetColor(config_.GaugeBackColor());
  (config_.AutoChooseTarget() ? optFirstTarget_ : optScriptTarget_)->setChecked(true);
  lists_->Fill(config_);
}

void frmConfig::SelectPage(int page) {
  lstPages_->setCurrentRow(page);
  // The list's signal comes only when its row changes, so the page is also set directly in case
  // the row was already the current one.
  pages_->setCurrentIndex(page);
}

// Accepts the edit but leaves the dialog open: it returns to the front page, from where the result
// can be saved.
void frmConfig::Ok() {
  int modes = 0;
  for (int i = 0; i < lstAllowedModes_->count(); ++i) {
    // The bits are distinct, so adding them equals combining them: rows 0 and 2 ticked give 1 + 4
    // = 5, and no tick gives 0.
    if (lstAllowedModes_->item(i)->checkState() == Qt::Checked) modes += kModeBits[i];
  }
  config_.SetAllowedModes(modes);
  config_.SetDescription(txtConfigDesc_->toPlainText().toStdString());
  config_.SetName(txtConfigName_->text().toStdString());
  config_.SetGaugeBackColor(cmdBackColor_->Color());
  config_.SetAutoChooseTarget(optFirstTarget_->isChecked());
  lists_->WriteTo(config_);
  // The mark is only ever raised here, not cleared, so OK without an edit does not take away one
  // set earlier.
  if (dirty_) config_.SetConfigModified(true);
  result_ = true;
  ShowFront(true);
}

// Nothing has to be undone, because the fields reach the configuration only through Ok.
void frmConfig::Cancel() {
  ShowFront(true);
}

// QDialog calls this for Escape. In the editor it only leads back to the front page; a second
// Escape there closes the dialog.
void frmConfig::reject() {
  if (Editing()) {
    Cancel();
    return;
  }
  QDialog::reject();
}

void frmConfig::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent calls reject(), which in the editor would just go back to the front page
  // and keep the window open. Leaving the editor first lets the close box really close.
  if (Editing()) Cancel();
  QDialog::closeEvent(event);
}

bool EditConfig(QWidget* owner, Configuration& config, plat::PromptService* prompts) {
  frmConfig dialog(config, prompts, owner);
  dialog.exec();
  // The exec() code is ignored: after an accepted edit, leaving by Escape still has to report the
  // change.
  return dialog.Result();
}

}  // namespace vkn
