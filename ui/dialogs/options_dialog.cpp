/*
 * Lets the user edit a copy of the map's options and, on OK, hands the result to the process and
 * the settings store. The constructor builds the pages, connects the signals and calls Load, which
 * localises the captions before filling the controls. While the dialog is open, the gauge boxes
 * and the gauge slider write straight into values_; the other controls are read only in accept.
 * That method checks the number boxes first, then fills values_, updates UiLanguage and
 * ProcessState and calls WriteSettings, which reads all three. The caller must look at Result()
 * before using Values().
 */
#include "ui/dialogs/options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "base/settings.h"
#include "base/strings.h"
#include "base/text_number.h"
#include "control/process_state.h"
#include "platform/services.h"
#include "ui/dialogs/gauge_preview.h"
#include "ui/dialogs/language_list.h"
#include "ui/dialogs/localize_form.h"

namespace vkn {
namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kFontSizeFirst = 6;
constexpr int kFontSizeLast = 12;
// These names are aliases rather than installed families, so LoadFonts adds them to the list
// itself and SampleFont treats them apart.
constexpr const char* kDialogFontAliases[] = {"MS Shell Dlg", "MS Shell Dlg 2"};

QString Id(int stringId) {
  return QString::number(stringId);
}

QString MsText(int ms) {
  return QString::number(ms) + " ms";
}

// A whole number of at least minimum, or nothing.
std::optional<std::int32_t> WholeNumberAtLeast(const QString& text, std::int32_t minimum) {
  std::optional<std::int32_t> value = TextToInt(text.toStdString());
  if (!value || *value < minimum) return std::nullopt;
  return value;
}

// A slider shows values beyond its usual range too, rather than cutting them down on OK.
void SetSliderValue(QSlider* slider, int value) {
  // QSlider clamps setValue to its range. With a maximum of 1000, an interval of 2500 would become
  // 1000 and be stored so on OK; here the maximum grows to 2500 and stays there while the dialog
  // lives.
  if (value > slider->maximum()) slider->setMaximum(value);
  slider->setValue(value);
}

// The seconds of the sleep limit box as milliseconds, when the box holds a number > 0 that fits.
std::optional<std::int32_t> SleepLimitMs(const QString& text) {
  std::optional<float> seconds = TextToSingle(text.toStdString());
  // Written as a negated comparison so that a NaN is refused along with zero and negative numbers.
  if (!seconds || !(*seconds > 0)) return std::nullopt;
  // "2.5" gives 2500 and "0.0004" rounds to 0, which is refused. The upper bound is tested before
  // the cast, as converting a double that does not fit an int32 is undefined.
  const double ms = std::round(static_cast<double>(*seconds) * 1000.0);
  if (ms < 1 || ms > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(ms);
}

// The font as Qt shows it: the Windows dialog-font aliases name the desktop's dialog font.
QFont SampleFont(const QString& name, std::optional<float> size) {
  QFont font = QApplication::font();
  bool alias = false;
  for (const char* a : kDialogFontAliases)
    alias = alias || name.compare(a, Qt::CaseInsensitive) == 0;
  // For an alias the application font's own family is kept.
  if (!alias) font.setFamily(name);
  font.setBold(false);
  font.setItalic(false);
  // Without a usable size the sample keeps the application font's size, since Qt takes only point
  // sizes above 0.
  if (size && *size > 0) font.setPointSizeF(*size);
  return font;
}

}  // namespace

// The order matters: the Build methods create the controls, the connections need those controls,
// and Load comes last so that the values it sets already reach the connected slots.
frmOptions::frmOptions(const OptionsValues& in, plat::SettingsStore* settings,
                       plat::PromptService* prompts, std::vector<std::string> languageFolders,
                       QWidget* parent)
    : QDialog(parent),
      values_(in),
      settings_(settings),
      prompts_(prompts),
      languageFolders_(std::move(languageFolders)) {
  setObjectName("frmOptions");
  pages_ = new QStackedWidget(this);
  pg_[0] = BuildDisplayPage();
  pg_[1] = BuildSimulationPage();
  pg_[2] = BuildLanguagePage();
  pg_[3] = BuildBrowserPage();
  // Pages are added in pg_ order, so a stack index equals the row in the page list, which ShowPage
  // relies on.
  for (QWidget* page : pg_) pages_->addWidget(page);

  cmdOK_ = new QPushButton(Id(kIdOk), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(Id(kIdCancel), this);
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmOptions::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &frmOptions::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(BuildPageList());
  body->addWidget(pages_, 1);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(separator);
  layout->addWidget(buttons);

  connect(List1_, &QListWidget::currentRowChanged, this, &frmOptions::ShowPage);
  for (auto [slider, label] :
       {std::pair{HSTimInterval_, lblTimInterval_}, std::pair{HSUnitTimIntv_, lblUnitTimIntv_},
        std::pair{HSGaugeTimIntv_, lblGaugeTimIntv_}}) {
    connect(slider, &QSlider::valueChanged, this,
            [this, slider, label] { ShowSliderValue(slider, label); });
  }
  // Stores each move under the gauge chosen in the list, so switching gauges loses nothing. When
  // ChooseGauge moves the slider, the list index is already the new one and the gauge gets its own
  // value back.
  connect(HSGaugeTimIntv_, &QSlider::valueChanged, this, [this](int value) {
    const int index = cboGaugeIntv_->currentIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < values_.gauges.size()) {
      values_.gauges[static_cast<std::size_t>(index)].interval = value;
    }
  });
  connect(cboGaugeIntv_, &QComboBox::currentIndexChanged, this, &frmOptions::ChooseGauge);
  connect(cboFont_, &QComboBox::currentIndexChanged, this, &frmOptions::ShowFontSample);
  // Typing updates the sample only while the box has the focus, which leaves out text set by code.
  // A size picked from the list arrives through activated below.
  connect(cboFontSize_, &QComboBox::editTextChanged, this, [this] {
    if (cboFontSize_->hasFocus() || cboFontSize_->lineEdit()->hasFocus()) ShowFontSample();
  });
  connect(cboFontSize_, &QComboBox::activated, this, &frmOptions::ShowFontSample);
  txtGaugeHeight_->installEventFilter(this);
  txtGaugeTopSpacing_->installEventFilter(this);

  Load();
}

frmOptions::~frmOptions() = default;

// --- Opening -------------------------------------------------------------------------------------

void frmOptions::Load() {
  setWindowTitle(QString::fromStdString(LoadString(kIdOptionsCaption)));
  // Localising first: the lists, number boxes and value labels below hold numbers that are not
  // string ids.
  LocalizeForm(this);
  // AddHeading tags its labels with this property. Only the weight changes; the rest of each
  // label's font is kept.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->property("heading").toBool()) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
  }
  QFont listFont = List1_->font();
  listFont.setBold(true);
  List1_->setFont(listFont);
  // Rows are 1.4 times the font height in integer arithmetic: a height of 15 gives 21.
  const int itemHeight = QFontMetrics(listFont).height() * 14 / 10;
  // The widths are measured on the localised, bold captions. Measured before LocalizeForm they
  // would fit the string ids instead.
  int listWidth = 0;
  for (int n = 0; n < List1_->count(); ++n) {
    QListWidgetItem* item = List1_->item(n);
    item->setSizeHint({QFontMetrics(listFont).horizontalAdvance(item->text()) + 16, itemHeight});
    listWidth = std::max(listWidth, item->sizeHint().width());
  }
  List1_->setFixedWidth(listWidth + 8);

  chkGaugeTimerEvents_->setChecked(values_.GaugeTimerEvents);
  chkShowDisabled_->setChecked(values_.ShowDisabledUnits);
  chkShowWalls_->setChecked(values_.ShowWalls);
  // The box means the opposite of KeepUnits; accept turns it round again.
  chkAutoReset_->setChecked(!values_.KeepUnits);
  // Zero or less means no limit. The text box then keeps the default given when the page was
  // built.
  if (values_.SleepLimit <= 0) {
    chkUseSleepLimit_->setChecked(false);
  } else {
    chkUseSleepLimit_->setChecked(true);
    // Milliseconds are shown as seconds: 20000 gives "20" and 1500 gives "1.5".
    txtSleepLimit_->setText(QString::number(values_.SleepLimit / 1000.0, 'g', 12));
  }

  LoadFonts();
  const int boxHeight = cboFont_->sizeHint().height();
  for (QLineEdit* box : {txtGaugeHeight_, txtGaugeTopSpacing_, txtSleepLimit_}) {
    box->setFixedHeight(boxHeight);
  }
  txtGaugeHeight_->setText(QString::number(values_.GaugeHeight));
  txtGaugeTopSpacing_->setText(QString::number(values_.GaugeTopSpacing));
  preview_->SetBackColor(values_.GaugeBackColor);
  preview_->SetGaugeHeight(values_.GaugeHeight);
  preview_->SetGaugeTopSpacing(values_.GaugeTopSpacing);

  SetSliderValue(HSTimInterval_, values_.TimerIntv);
  SetSliderValue(HSUnitTimIntv_, values_.UnitTimerIntv);
  // Called directly because setValue sends no signal when the value stays the same: an interval of
  // 0 on a new slider would leave its label empty.
  ShowSliderValue(HSTimInterval_, lblTimInterval_);
  ShowSliderValue(HSUnitTimIntv_, lblUnitTimIntv_);
  for (const GaugeTiming& gauge : values_.gauges) {
    cboGaugeIntv_->addItem(QString::fromStdString(gauge.name));
  }
  const bool gauges = !values_.gauges.empty();
  cboGaugeIntv_->setEnabled(gauges);
  HSGaugeTimIntv_->setEnabled(gauges);
  if (gauges) {
    // The first item added to an empty list is selected at once, so setCurrentIndex(0) may send no
    // signal; the direct ChooseGauge call makes sure the slider follows.
    cboGaugeIntv_->setCurrentIndex(0);
    ChooseGauge(0);
  }
  ShowSliderValue(HSGaugeTimIntv_, lblGaugeTimIntv_);

  const UiLanguage& language = UiLanguage::Instance();
  // A language already held for saving is preselected over the current one, so reopening the
  // dialog shows the earlier choice. Zero means none is held.
  const std::int32_t chosen =
      language.LanguageIdToSave() ? language.LanguageIdToSave() : CurrentLanguageId();
  FillLanguages(cboLang_, LanguageIdsInFolders(languageFolders_), chosen);

  const ProcessState& process = ProcessState::Instance();
  // The boxes show the inverse of the flags, with index 1 for IetCaller and index 0 for IetData.
  // accept uses the same pairing.
  chkIEAlert_[1]->setChecked(!process.IetCaller());
  chkIEAlert_[0]->setChecked(!process.IetData());

  List1_->setCurrentRow(0);
  ShowPage(0);
}

void frmOptions::LoadFonts() {
  QStringList families = QFontDatabase::families();
  for (const char* alias : kDialogFontAliases) families << alias;
  families.removeDuplicates();
  families.sort(Qt::CaseInsensitive);
  cboFont_->addItems(families);
  for (int size = kFontSizeFirst; size <= kFontSizeLast; ++size) {
    cboFontSize_->addItem(QString::number(size));
  }
  const UiLanguage& language = UiLanguage::Instance();
  // Set after the items are added, because the first item added also fills the edit text. The text
  // may be a size outside the list, such as 8.25.
  cboFontSize_->setEditText(QString::fromStdString(SingleToText(language.FontSize())));
  // Only an exact match is chosen.
  cboFont_->setCurrentIndex(
      cboFont_->findText(QString::fromStdString(language.FontName()), Qt::MatchExactly));
  ShowFontSample();
}

// --- While open ----------------------------------------------------------------------------------

void frmOptions::ShowPage(int n) {
  // QListWidget reports row -1 when no row is current; the page shown then stays.
  if (n < 0 || n >= 4) return;
  pages_->setCurrentIndex(n);
}

void frmOptions::ShowSliderValue(QSlider* slider, QLabel* label) {
  label->setText(MsText(slider->value()));
}

void frmOptions::ChooseGauge(int index) {
  // The list sends -1 when nothing is selected, which must not reach the vector.
  if (index < 0 || static_cast<std::size_t>(index) >= values_.gauges.size()) return;
  SetSliderValue(HSGaugeTimIntv_, values_.gauges[static_cast<std::size_t>(index)].interval);
}

void frmOptions::ShowFontSample() {
  lblFont_->setFont(
      SampleFont(cboFont_->currentText(), TextToSingle(cboFontSize_->currentText().toStdString())));
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
  // checking_ ignores the focus changes that CheckGaugeBox causes itself with its message box and
  // setFocus; otherwise one bad value could start a second check inside the first.
  if (event->type() == QEvent::FocusOut && !checking_ &&
      (watched == txtGaugeHeight_ || watched == txtGaugeTopSpacing_)) {
    // Leaving for Cancel, for another window or for a popup is no leaving of the box: Cancel
    // must stay reachable with a bad value in the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // When FocusOut arrives, focusWidget() already names the widget that gains the focus, so a
    // move to Cancel can be recognised here.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        QApplication::focusWidget() != cmdCancel_) {
      CheckGaugeBox(static_cast<QLineEdit*>(watched));
    }
  }
  // The filter only watches: the event still goes on to the line edit, which needs it for its own
  // focus handling.
  return QDialog::eventFilter(watched, event);
}

// Reads one gauge box: the height must be at least 1, the top spacing at least 0, so "0" is
// refused in the first and accepted in the second. An accepted number goes to values_ and the
// preview at once, before OK.
bool frmOptions::CheckGaugeBox(QLineEdit* box) {
  const bool height = box == txtGaugeHeight_;
  std::optional<std::int32_t> value = WholeNumberAtLeast(box->text(), height ? 1 : 0);
  if (!value) {
    checking_ = true;
    if (prompts_) {
      prompts_->MessageBox(kMsgQuantityNotPositive, plat::MB_OK | plat::MB_ICONERROR,
                           windowTitle().toStdString());
    }
    // The flag is cleared only after the focus is back. After tabbing from a bad height to the
    // spacing box, this call takes the focus from the spacing box, whose FocusOut would otherwise
    // be checked too.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    checking_ = false;
    return false;
  }
  if (height) {
    values_.GaugeHeight = *value;
    preview_->SetGaugeHeight(*value);
  } else {
    values_.GaugeTopSpacing = *value;
    preview_->SetGaugeTopSpacing(*value);
  }
  return true;
}

// Runs only from accept, so a bad limit is reported on OK and not on leaving the box. With the
// limit switched off, the text is not looked at.
bool frmOptions::CheckSleepLimit() {
  if (!chkUseSleepLimit_->isChecked() || SleepLimitMs(txtSleepLimit_->text())) return true;
  if (prompts_) {
    prompts_->MessageBox(kMsgQuantityNotPositive, plat::MB_OK | plat::MB_ICONERROR,
                         windowTitle().toStdString());
  }
  // Row 1 is the simulation page. It must be in front before its box can take the focus visibly.
  List1_->setCurrentRow(1);
  txtSleepLimit_->setFocus(Qt::OtherFocusReason);
  txtSleepLimit_->selectAll();
  return false;
}

// --- OK and Cancel -------------------------------------------------------------------------------

void frmOptions::accept() {
  // Enter reaches OK without leaving a box: the boxes are checked here as well, and a refused
  // value keeps the dialog open rather than storing something the map cannot draw.
  for (QLineEdit* box : {txtGaugeHeight_, txtGaugeTopSpacing_}) {
    // Brings the display page forward before CheckGaugeBox shows its message and sets the focus;
    // the user may have pressed OK on another page.
    if (!WholeNumberAtLeast(box->text(), box == txtGaugeHeight_ ? 1 : 0)) List1_->setCurrentRow(0);
    if (!CheckGaugeBox(box)) return;
  }
  if (!CheckSleepLimit()) return;

  values_.GaugeTimerEvents = chkGaugeTimerEvents_->isChecked();
  values_.ShowDisabledUnits = chkShowDisabled_->isChecked();
  values_.ShowWalls = chkShowWalls_->isChecked();
  values_.KeepUnits = !chkAutoReset_->isChecked();
  // -1 stands for no limit. CheckSleepLimit has already passed a ticked box, so value_or is only a
  // fallback.
  values_.SleepLimit =
      chkUseSleepLimit_->isChecked() ? SleepLimitMs(txtSleepLimit_->text()).value_or(-1) : -1;
  values_.GaugeBackColor = preview_->BackColor();
  values_.UnitTimerIntv = HSUnitTimIntv_->value();
  values_.TimerIntv = HSTimInterval_->value();

  UiLanguage& language = UiLanguage::Instance();
  // With no language selected, the id held for saving stays as it was.
  if (cboLang_->currentIndex() >= 0) {
    language.SetLanguageIdToSave(cboLang_->currentData().toInt());
  }
  // A font the list does not hold, or a size that is no number, keeps the current one.
  std::string fontName = cboFont_->currentText().toStdString();
  if (fontName.empty()) fontName = language.FontName();
  float fontSize = TextToSingleOr(cboFontSize_->currentText().toStdString(), 0);
  // Catches the 0 given for unreadable text as well as negative numbers and NaN.
  if (!(fontSize > 0)) fontSize = language.FontSize();
  language.SetFont(fontName, fontSize);
  ProcessState::Instance().SetIetFlags(!chkIEAlert_[1]->isChecked(), !chkIEAlert_[0]->isChecked());

  result_ = true;
  // Must follow SetFont, SetLanguageIdToSave and SetIetFlags, because it reads those choices back
  // from UiLanguage and ProcessState.
  WriteSettings();
  QDialog::accept();
}

// Escape and the window's close button come here too, as QDialog routes both to reject. Changes
// already made to values_ are not undone; Result() tells the caller to ignore them.
void frmOptions::reject() {
  result_ = false;
  QDialog::reject();
}

void frmOptions::WriteSettings() const {
  // Without a store nothing is saved, but the choices already given to the process stay in force.
  if (!settings_) return;
  plat::SettingsStore& store = *settings_;
  namespace s = settings;
  const UiLanguage& language = UiLanguage::Instance();
  const ProcessState& process = ProcessState::Instance();
  // These two flags are stored as integers, -1 for true and 0 for false, the same form that the
  // map state uses.
  s::WriteInt(store, s::kShowDisabledUnits, values_.ShowDisabledUnits ? -1 : 0);
  s::WriteInt(store, s::kShowWalls, values_.ShowWalls ? -1 : 0);
  s::WriteBool(store, s::kGaugeTimerEvents, values_.GaugeTimerEvents);
  s::WriteInt(store, s::kSleepLimit, values_.SleepLimit);
  s::WriteBool(store, s::kKeepUnits, values_.KeepUnits);
  s::WriteInt(store, s::kGaugeHeight, values_.GaugeHeight);
  s::WriteInt(store, s::kGaugeTopSpacing, values_.GaugeTopSpacing);
  s::WriteInt(store, s::kTimerInterval, values_.TimerIntv);
  s::WriteInt(store, s::kUnitTimerInterval, values_.UnitTimerIntv);
  s::WriteText(store, s::kFont, language.FontName());
  s::WriteSingle(store, s::kFontSize, language.FontSize());
  s::WriteBool(store, s::kIetCaller, process.IetCaller());
  s::WriteBool(store, s::kIetData, process.IetData());
  // Counts down with an unsigned index: the test comes before the decrement, so three gauges give
  // 2, 1, 0 and an empty list writes nothing without wrapping.
  for (std::size_t i = values_.gauges.size(); i-- > 0;) {
    s::WriteInt(store, s::Indexed(s::kGaugeTimerInterval, static_cast<std::int32_t>(i)),
                values_.gauges[i].interval);
  }
  // The language is saved again when the last control ends; written now as well, a choice
  // survives a program that does not end in order.
  if (language.LanguageIdToSave() > 0) s::WriteInt(store, s::kLangId, language.LanguageIdToSave());
}

}  // namespace vkn
