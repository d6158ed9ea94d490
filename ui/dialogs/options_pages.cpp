// The four pages of the options dialog and the page list beside them. Captions are string ids
// until the dialog localises itself.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/dialogs/gauge_preview.h"
#include "ui/dialogs/options_dialog.h"

namespace vkn {
namespace {

// The usual range in ms. SetSliderValue raises a slider's maximum when a loaded value lies above
// it.
constexpr int kSliderMax = 1000;
constexpr int kSliderStep = 10;
constexpr int kSliderPage = 100;
constexpr char kFontSampleText[] = "AaBbCcXxYyZz0123456789";

QString Id(int stringId) {
  return QString::number(stringId);
}

QLabel* NewLabel(int stringId, QWidget* parent) {
  return new QLabel(Id(stringId), parent);
}

QCheckBox* NewCheck(const char* name, int stringId, QWidget* parent) {
  auto* check = new QCheckBox(Id(stringId), parent);
  check->setObjectName(name);
  return check;
}

// The box has no validator and accepts any text; the dialog checks the number later, in
// CheckGaugeBox for the gauge boxes and in CheckSleepLimit for the sleep limit.
QLineEdit* NewNumberBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignRight);
  box->setMaximumWidth(60);
  return box;
}

// An etched line: a highlight line over a shadow line, as headings and the button strip use.
QFrame* NewEtchedLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// A page heading: its text in bold, underlined by an etched line.
void AddHeading(QGridLayout* grid, int row, int stringId, QWidget* page) {
  QLabel* heading = NewLabel(stringId, page);
  // Load searches the labels for this property and makes them bold; without it a heading looks
  // like a plain caption.
  heading->setProperty("heading", true);
  auto* box = new QVBoxLayout;
  box->setSpacing(2);
  box->addWidget(heading);
  box->addWidget(NewEtchedLine(page));
  // Spans all three columns of the page grid, so the line runs across the whole page.
  grid->addLayout(box, row, 0, 1, 3);
}

QSlider* NewSlider(const char* name, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(name);
  slider->setRange(0, kSliderMax);
  // Arrow keys move by 10 ms and the page keys by 100 ms, one tick mark. Dragging can still give
  // values between, such as 137.
  slider->setSingleStep(kSliderStep);
  slider->setPageStep(kSliderPage);
  slider->setTickInterval(kSliderPage);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setMinimumWidth(200);
  return slider;
}

// A label for a slider's value, created empty: ShowSliderValue writes the text. The minimum width
// keeps the slider beside it steadier as the text changes between "0 ms" and "1000 ms".
QLabel* NewValueLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setMinimumWidth(60);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QGridLayout* NewPageGrid(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 4, 4, 4);
  // Column 1 takes the spare width, so the sliders placed there grow with the dialog while
  // captions and value labels keep their size.
  grid->setColumnStretch(1, 1);
  return grid;
}

}  // namespace

// Rows 0 to 3 get the ids 1592 to 1595. The row number is also the page index given to ShowPage,
// so rows and pages must keep the same order.
QWidget* frmOptions::BuildPageList() {
  List1_ = new QListWidget(this);
  List1_->setObjectName("List1");
  List1_->setFrameShape(QFrame::NoFrame);
  for (int n = 0; n < 4; ++n) List1_->addItem(Id(kIdOptionsPageFirst + n));
  // The width is fixed only in Load, when the localised captions can be measured.
  List1_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return List1_;
}

QWidget* frmOptions::BuildDisplayPage() {
  // Made without a parent, like the other three pages: the constructor adds it to the stacked
  // widget, which becomes its owner.
  auto* page = new QWidget;
  page->setObjectName("pg0");
  QGridLayout* grid = NewPageGrid(page);
  AddHeading(grid, 0, 1504, page);
  txtGaugeHeight_ = NewNumberBox("txtGaugeHeight", page);
  txtGaugeTopSpacing_ = NewNumberBox("txtGaugeTopSpacing", page);
  grid->addWidget(NewLabel(1505, page), 1, 0);
  grid->addWidget(txtGaugeHeight_, 1, 1, Qt::AlignLeft);
  grid->addWidget(NewLabel(1506, page), 2, 0);
  grid->addWidget(txtGaugeTopSpacing_, 2, 1, Qt::AlignLeft);
  grid->addWidget(NewLabel(1507, page), 3, 0, Qt::AlignTop);
  // Load gives the preview its colour and sizes, and CheckGaugeBox updates it with each accepted
  // number.
  preview_ = new GaugePreview(page);
  grid->addWidget(preview_, 3, 1, Qt::AlignLeft | Qt::AlignTop);
  AddHeading(grid, 4, 1508, page);
  chkShowDisabled_ = NewCheck("chkShowDisabled", 1509, page);
  chkShowWalls_ = NewCheck("chkShowWalls", 1510, page);
  grid->addWidget(chkShowDisabled_, 5, 0, 1, 3);
  grid->addWidget(chkShowWalls_, 6, 0, 1, 3);
  // The empty last row takes the spare height and keeps the controls together at the top. The
  // other pages end the same way.
  grid->setRowStretch(7, 1);
  return page;
}

QWidget* frmOptions::BuildSimulationPage() {
  auto* page = new QWidget;
  page->setObjectName("pg1");
  QGridLayout* grid = NewPageGrid(page);
  AddHeading(grid, 0, 1511, page);
  HSTimInterval_ = NewSlider("HSTimInterval", page);
  lblTimInterval_ = NewValueLabel("lblTimInterval", page);
  HSUnitTimIntv_ = NewSlider("HSUnitTimIntv", page);
  lblUnitTimIntv_ = NewValueLabel("lblUnitTimIntv", page);
  grid->addWidget(NewLabel(1512, page), 1, 0);
  grid->addWidget(HSTimInterval_, 1, 1);
  grid->addWidget(lblTimInterval_, 1, 2);
  grid->addWidget(NewLabel(1513, page), 2, 0);
  grid->addWidget(HSUnitTimIntv_, 2, 1);
  grid->addWidget(lblUnitTimIntv_, 2, 2);

  // One slider serves all the gauges: this list picks whose interval it shows and changes, so the
  // page stays the same size for any number of gauges. Load fills the list and disables both
  // controls when there are no gauges.
  cboGaugeIntv_ = new QComboBox(page);
  cboGaugeIntv_->setObjectName("cboGaugeIntv");
  HSGaugeTimIntv_ = NewSlider("HSGaugeTimIntv", page);
  lblGaugeTimIntv_ = NewValueLabel("lblGaugeTimIntv", page);
  grid->addWidget(NewLabel(1514, page), 3, 0);
  grid->addWidget(cboGaugeIntv_, 4, 0);
  grid->addWidget(HSGaugeTimIntv_, 4, 1);
  grid->addWidget(lblGaugeTimIntv_, 4, 2);

  chkAutoReset_ = NewCheck("chkAutoReset", 1515, page);
  chkGaugeTimerEvents_ = NewCheck("chkGaugeTimerEvents", 1516, page);
  chkUseSleepLimit_ = NewCheck("chkUseSleepLimit", 1517, page);
  txtSleepLimit_ = NewNumberBox("txtSleepLimit", page);
  // In seconds. Load replaces it only when a limit is set, so ticking the box for the first time
  // offers 10 s, which accept stores as 10000 ms.
  txtSleepLimit_->setText("10");
  grid->addWidget(chkAutoReset_, 5, 0, 1, 3);
  grid->addWidget(chkGaugeTimerEvents_, 6, 0, 1, 3);
  auto* sleep = new QHBoxLayout;
  sleep->addWidget(chkUseSleepLimit_);
  sleep->addWidget(txtSleepLimit_);
  sleep->addWidget(NewLabel(1518, page));
  // The stretch keeps the check box, the number and its caption side by side at the left, so they
  // read as one line.
  sleep->addStretch(1);
  grid->addLayout(sleep, 7, 0, 1, 3);
  grid->setRowStretch(8, 1);
  return page;
}

QWidget* frmOptions::BuildLanguagePage() {
  auto* page = new QWidget;
  page->setObjectName("pg2");
  QGridLayout* grid = NewPageGrid(page);
  AddHeading(grid, 0, 1520, page);
  cboLang_ = new QComboBox(page);
  cboLang_->setObjectName("cboLang");
  grid->addWidget(cboLang_, 1, 0, 1, 3);
  cboFont_ = new QComboBox(page);
  cboFont_->setObjectName("cboFont");
  cboFontSize_ = new QComboBox(page);
  cboFontSize_->setObjectName("cboFontSize");
  // Editable so that a size outside the list can be typed. NoInsert keeps typed sizes from being
  // added to the list on Enter.
  cboFontSize_->setEditable(true);
  cboFontSize_->setInsertPolicy(QComboBox::NoInsert);
  grid->addWidget(NewLabel(1522, page), 2, 0);
  grid->addWidget(cboFont_, 3, 0, 1, 2);
  grid->addWidget(NewLabel(1523, page), 2, 2);
  grid->addWidget(cboFontSize_, 3, 2);
  // The same string id labels the gauge preview on the display page, so a change to that text
  // shows in both places.
  grid->addWidget(NewLabel(1507, page), 4, 0);
  // A literal text rather than a string id. ShowFontSample changes only the label's font.
  lblFont_ = new QLabel(kFontSampleText, page);
  lblFont_->setObjectName("lblFont");
  lblFont_->setFrameShape(QFrame::Box);
  lblFont_->setAlignment(Qt::AlignCenter);
  // Leaves room for the larger sizes, so the note below moves less when the font changes.
  lblFont_->setMinimumHeight(48);
  grid->addWidget(lblFont_, 5, 0, 1, 3);
  QLabel* note = NewLabel(1521, page);
  note->setWordWrap(true);
  grid->addWidget(note, 6, 0, 1, 3);
  grid->setRowStretch(7, 1);
  return page;
}

QWidget* frmOptions::BuildBrowserPage() {
  auto* page = new QWidget;
  page->setObjectName("pg3");
  QGridLayout* grid = NewPageGrid(page);
  AddHeading(grid, 0, 1530, page);
  QLabel* explanation = NewLabel(1531, page);
  explanation->setWordWrap(true);
  grid->addWidget(explanation, 1, 0, 1, 3);
  // The array index carries meaning: Load and accept pair box 0 with IetData and box 1 with
  // IetCaller, so swapping the two would exchange the settings.
  chkIEAlert_[0] = NewCheck("chkIEAlert0", 1532, page);
  chkIEAlert_[1] = NewCheck("chkIEAlert1", 1533, page);
  grid->addWidget(chkIEAlert_[0], 2, 0, 1, 3);
  grid->addWidget(chkIEAlert_[1], 3, 0, 1, 3);
  grid->setRowStretch(4, 1);
  return page;
}

}  // namespace vkn
