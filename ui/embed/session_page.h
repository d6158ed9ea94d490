// ppgConfig, the property page "Session" of a map control in a form designer: the Flags as a
// check list, the start-up file with its open dialog, the configuration editor and the about
// box. Apply writes Flags and StartupFile to the control, which tells its container.
#pragma once

#include <QDialog>
#include <cstdint>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat {
class PromptService;
}

namespace vkn {

class VKNMap;

inline constexpr char kSessionPageTitle[] = "Session";
inline constexpr char kStartupFileFilter[] = "Vornakon Maps (*.vkm)\0*.vkm\0";
inline constexpr int kSessionFlagItems = 4;

class ppgConfig : public QDialog {
  Q_OBJECT

 public:
  // map is the first of the selected controls; prompts shows the open dialog.
  ppgConfig(VKNMap& map, plat::PromptService* prompts, QWidget* parent = nullptr);

  // The designer hands the page its selection: the page shows the control's values.
  void SelectionChanged(VKNMap& map);
  // The page holds changes that Apply would write.
  bool Changed() const { return changed_; }
  void Apply();

  QListWidget* FlagList() const { return lstFlags_; }
  QLineEdit* StartupFileBox() const { return txtStartupFile_; }
  QPushButton* StartupFileButton() const { return cmdStartupFile_; }
  QPushButton* EditConfigButton() const { return cmdEditConfig_; }
  QPushButton* AboutButton() const { return cmdAbout_; }
  QPushButton* ApplyButton() const;
  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;

  void accept() override;

 private:
  void SetChanged(bool changed);
  void BrowseStartupFile();
  void EditConfiguration();
  std::int32_t TickedFlags() const;

  VKNMap* map_;
  plat::PromptService* prompts_;
  bool changed_ = false;
  bool loading_ = false;

  QLabel* Label1_ = nullptr;
  QListWidget* lstFlags_ = nullptr;
  QPushButton* cmdEditConfig_ = nullptr;
  QPushButton* cmdAbout_ = nullptr;
  QLabel* Label3_ = nullptr;
  QLineEdit* txtStartupFile_ = nullptr;
  QPushButton* cmdStartupFile_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace vkn
