// The options dialog: the user's preferences of the map editor on four pages (display,
// simulation, language and font, browser alerts). The caller fills the values from the map
// control and takes them back after OK; the dialog itself writes every preference to the
// settings store and hands language, font and browser alert choices to the process.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;

namespace plat {
class PromptService;
class SettingsStore;
}  // namespace plat

namespace vkn {

class GaugePreview;
class VKNMap;

// String ids of the dialog.
inline constexpr int kIdOptionsCaption = 1500;
inline constexpr int kIdOptionsPageFirst = 1592;  // 1592-1595: the four pages
inline constexpr char kMsgQuantityNotPositive[] = "The quantity must be strictly positive";

struct GaugeTiming {
  std::string name;
  std::int32_t interval = 100;  // ms
};

// What the dialog exchanges with its caller.
struct OptionsValues {
  bool ShowWalls = false;
  bool ShowDisabledUnits = true;
  bool GaugeTimerEvents = false;
  std::int32_t SleepLimit = 20000;  // ms; 0 or less is off
  std::int32_t GaugeHeight = 6;
  std::int32_t GaugeTopSpacing = 8;
  gdi::COLORREF GaugeBackColor = 0;  // for the preview only
  bool KeepUnits = false;
  std::int32_t TimerIntv = 100;
  std::int32_t UnitTimerIntv = 100;
  // One entry per unit gauge, in gauge order (SetNumGauges, SetGaugeName, GaugeTimerIntv).
  std::vector<GaugeTiming> gauges;
};

class frmOptions : public QDialog {
  Q_OBJECT

 public:
  // settings receives the preferences on OK and prompts shows the error of a bad number (either
  // may be null); languageFolders are searched for language libraries.
  frmOptions(const OptionsValues& in, plat::SettingsStore* settings, plat::PromptService* prompts,
             std::vector<std::string> languageFolders, QWidget* parent = nullptr);
  ~frmOptions() override;

  // The chosen values once Result() is true; the incoming ones otherwise.
  const OptionsValues& Values() const { return values_; }
  bool Result() const { return result_; }

  // The controls, for the callers and tests that drive the dialog.
  QListWidget* PageList() const { return List1_; }
  QWidget* Page(int n) const { return pg_[n]; }
  QLineEdit* GaugeHeightBox() const { return txtGaugeHeight_; }
  QLineEdit* GaugeTopSpacingBox() const { return txtGaugeTopSpacing_; }
  GaugePreview* Preview() const { return preview_; }
  QCheckBox* ShowDisabledCheck() const { return chkShowDisabled_; }
  QCheckBox* ShowWallsCheck() const { return chkShowWalls_; }
  QSlider* TimerSlider() const { return HSTimInterval_; }
  QSlider* UnitTimerSlider() const { return HSUnitTimIntv_; }
  QSlider* GaugeTimerSlider() const { return HSGaugeTimIntv_; }
  QLabel* TimerLabel() const { return lblTimInterval_; }
  QLabel* UnitTimerLabel() const { return lblUnitTimIntv_; }
  QLabel* GaugeTimerLabel() const { return lblGaugeTimIntv_; }
  QComboBox* GaugeList() const { return cboGaugeIntv_; }
  QCheckBox* AutoResetCheck() const { return chkAutoReset_; }
  QCheckBox* GaugeTimerEventsCheck() const { return chkGaugeTimerEvents_; }
  QCheckBox* UseSleepLimitCheck() const { return chkUseSleepLimit_; }
  QLineEdit* SleepLimitBox() const { return txtSleepLimit_; }
  QComboBox* LanguageList() const { return cboLang_; }
  QComboBox* FontList() const { return cboFont_; }
  QComboBox* FontSizeBox() const { return cboFontSize_; }
  QLabel* FontSample() const { return lblFont_; }
  QCheckBox* BrowserAlertCheck(int i) const { return chkIEAlert_[i]; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildDisplayPage();
  QWidget* BuildSimulationPage();
  QWidget* BuildLanguagePage();
  QWidget* BuildBrowserPage();
  QWidget* BuildPageList();
  void Load();
  void LoadFonts();
  void ShowPage(int n);
  void ShowSliderValue(QSlider* slider, QLabel* label);
  void ChooseGauge(int index);
  void ShowFontSample();
  // The check made on leaving a gauge box; false (message shown, focus back) when refused.
  bool CheckGaugeBox(QLineEdit* box);
  bool CheckSleepLimit();
  void WriteSettings() const;

  OptionsValues values_;
  plat::SettingsStore* settings_;
  plat::PromptService* prompts_;
  std::vector<std::string> languageFolders_;
  bool result_ = false;
  bool checking_ = false;

  QListWidget* List1_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* pg_[4] = {};
  QLineEdit* txtGaugeHeight_ = nullptr;
  QLineEdit* txtGaugeTopSpacing_ = nullptr;
  GaugePreview* preview_ = nullptr;
  QCheckBox* chkShowDisabled_ = nullptr;
  QCheckBox* chkShowWalls_ = nullptr;
  QSlider* HSTimInterval_ = nullptr;
  QSlider* HSUnitTimIntv_ = nullptr;
  QSlider* HSGaugeTimIntv_ = nullptr;
  QLabel* lblTimInterval_ = nullptr;
  QLabel* lblUnitTimIntv_ = nullptr;
  QLabel* lblGaugeTimIntv_ = nullptr;
  QComboBox* cboGaugeIntv_ = nullptr;
  QCheckBox* chkAutoReset_ = nullptr;
  QCheckBox* chkGaugeTimerEvents_ = nullptr;
  QCheckBox* chkUseSleepLimit_ = nullptr;
  QLineEdit* txtSleepLimit_ = nullptr;
  QComboBox* cboLang_ = nullptr;
  QComboBox* cboFont_ = nullptr;
  QComboBox* cboFontSize_ = nullptr;
  QLabel* lblFont_ = nullptr;
  QCheckBox* chkIEAlert_[2] = {};
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Command Options: fills the dialog from the map control (its drawing values, its run settings,
// its timers and its configuration's gauges), shows it and, on OK, gives the values back to the
// map, its timers and its run settings, then redraws the map. False when cancelled.
bool OptionsDialog(QWidget* owner, VKNMap& map);

}  // namespace vkn
