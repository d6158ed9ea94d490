// The configuration editor frmConfig. A front page opens a configuration from a file, saves it to
// one, or turns to the pages that edit it: general settings, the lists of gauges and
// attributes, and how targets are chosen. It works on the configuration it is given (the map
// control hands it a copy); OK writes the pages into it.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace plat {
class PromptService;
}

namespace vkn {

class ColorButton;
class ConfigListsPage;
class Configuration;

inline constexpr int kIdConfigEditorCaption = 1200;
inline constexpr int kIdSaveBeforeOpening = 1237;

enum ConfigPage : int { kGeneralPage = 0, kListsPage = 1, kTargetPage = 2 };

class frmConfig : public QDialog {
  Q_OBJECT

 public:
  // Without prompts Open and Save do nothing.
  frmConfig(Configuration& config, plat::PromptService* prompts, QWidget* parent = nullptr);

  // True once OK was pressed or a configuration was opened from a file; a later Cancel or
  // failed Open does not take that back, as the configuration then holds what was accepted.
  bool Result() const { return result_; }
  bool IsDirty() const { return dirty_; }
  bool Editing() const;
  int Page() const;

  // --- The front page ---
  void Open();
  void Edit();
  void Save();
  // --- The pages ---
  void SelectPage(int page);
  void Ok();
  void Cancel();

  // The controls, for the callers that drive the dialog.
  QPushButton* OpenButton() const { return cmdOpen_; }
  QPushButton* EditButton() const { return cmdEdit_; }
  QPushButton* SaveButton() const { return cmdSave_; }
  QPushButton* CloseButton() const { return cmdClose_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QListWidget* PageList() const { return lstPages_; }
  QLineEdit* NameBox() const { return txtConfigName_; }
  QPlainTextEdit* DescriptionBox() const { return txtConfigDesc_; }
  QListWidget* ModeList() const { return lstAllowedModes_; }
  ColorButton* BackColorButton() const { return cmdBackColor_; }
  ConfigListsPage* Lists() const { return lists_; }
  QRadioButton* ScriptTargetOption() const { return optScriptTarget_; }
  QRadioButton* FirstTargetOption() const { return optFirstTarget_; }

  // Escape is Cancel while the pages show, Close on the front page.
  void reject() override;

 protected:
  // The window's close box closes the editor from the pages too (as Cancel, then Close).
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFront();
  void BuildPages();
  void ConnectEdits();
  void FillPages();
  void ShowFront(bool front);
  void MarkDirty() { dirty_ = true; }

  Configuration& config_;
  plat::PromptService* prompts_;
  bool result_ = false;
  bool dirty_ = false;
  bool filling_ = false;

  QStackedWidget* body_ = nullptr;
  QPushButton* cmdOpen_ = nullptr;
  QPushButton* cmdEdit_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QListWidget* lstPages_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* txtConfigName_ = nullptr;
  QPlainTextEdit* txtConfigDesc_ = nullptr;
  QListWidget* lstAllowedModes_ = nullptr;
  ColorButton* cmdBackColor_ = nullptr;
  ConfigListsPage* lists_ = nullptr;
  QRadioButton* optScriptTarget_ = nullptr;
  QRadioButton* optFirstTarget_ = nullptr;
};

// Shows the editor modally on config; true when config was changed (OK, or opened from a file).
bool EditConfig(QWidget* owner, Configuration& config, plat::PromptService* prompts);

}  // namespace vkn
