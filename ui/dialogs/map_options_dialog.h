// The map options dialog: the map's title, description, run mode, time step and background
// colour on its first page, its texture set in the image strip editor on the second. It works
// on the copies its caller hands in and gives them back after OK.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "editing/map_resize.h"
#include "platform/gdi.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace plat {
struct Services;
}

namespace vkn {

class ColorButton;
class Sprite;
class SpriteEdit;
class VKNMap;
class cMapEditor;

// String ids of the dialog.
inline constexpr int kIdMapOptionsCaption = 1400;
inline constexpr int kIdInvalidTimeStep = 2308;
inline constexpr int kIdMapOptionsPageFirst = 1491;  // 1491 general, 1492 texture set

// What the dialog exchanges with its caller.
struct MapOptionsValues {
  std::string MapTitle;
  std::string MapDesc;
  std::int32_t MapW = 0;  // the size now; out: the size asked for
  std::int32_t MapH = 0;
  ResizeAnchor Anchor = ResizeAnchor::kTopLeft;  // out: what stays in place when resized
  std::int32_t CellW = 0;
  std::int32_t CellH = 0;
  std::string FileName;  // shown only
  gdi::COLORREF MapBackColor = 0;
  std::int32_t AllowedModes = 0;  // in: the configuration's
  std::int32_t RunMode = 0;       // out: the item data of the chosen entry
  std::int32_t TimeStep = 0;
  // Edited in place by the image strip editor when OK is pressed.
  std::shared_ptr<Sprite> TextureSprite;
  std::int32_t StartPage = 0;  // 1 when the texture palette had the focus
};

class frmMapOptions : public QDialog {
  Q_OBJECT

 public:
  // services gives the messages, the colour chooser and the image strip editor's dialogs.
  frmMapOptions(const MapOptionsValues& in, plat::Services& services, QWidget* parent = nullptr);

  const MapOptionsValues& Values() const { return values_; }
  bool Result() const { return result_; }
  int Page() const;

  // The controls, for the callers that drive the dialog.
  QListWidget* PageList() const { return lstPages_; }
  QLineEdit* TitleBox() const { return txtMapTitle_; }
  QComboBox* RunModeBox() const { return cboRunMode_; }
  QPlainTextEdit* DescriptionBox() const { return txtMapDescription_; }
  QLineEdit* TimeStepBox() const { return txtTimeStep_; }
  ColorButton* BackColorButton() const { return cmdMapBgColor_; }
  QLabel* MapLabel() const { return lblMap_; }
  QSpinBox* WidthBox() const { return txtMapWidth_; }
  QSpinBox* HeightBox() const { return txtMapHeight_; }
  QComboBox* AnchorBox() const { return cboAnchor_; }
  QLabel* FileLabel() const { return lblFile_; }
  SpriteEdit* SpriteEditor() const { return spriteEdit_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

  // A time step that is not a whole number above 0 is refused with string id 2308 and the
  // dialog stays open.
  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Load();
  // False, after the message and with the focus back in the box, for a bad time step.
  bool CheckTimeStep();

  MapOptionsValues values_;
  plat::Services& services_;
  bool result_ = false;
  bool checking_ = false;
  bool pendingCheck_ = false;
  QListWidget* lstPages_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLineEdit* txtMapTitle_ = nullptr;
  QComboBox* cboRunMode_ = nullptr;
  QPlainTextEdit* txtMapDescription_ = nullptr;
  QLineEdit* txtTimeStep_ = nullptr;
  ColorButton* cmdMapBgColor_ = nullptr;
  QLabel* lblMap_ = nullptr;
  QSpinBox* txtMapWidth_ = nullptr;
  QSpinBox* txtMapHeight_ = nullptr;
  QComboBox* cboAnchor_ = nullptr;
  QLabel* lblFile_ = nullptr;
  SpriteEdit* spriteEdit_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Command MapOptions: the dialog over the map's settings and texture set, starting on page
// startPage; after OK the map takes the settings back as one change, then a new size through
// editor (the map's own editor, which tells the views; 0: one without views) as another. Nothing
// on a read-only map or while a run is in progress. True when OK was pressed.
bool MapOptionsDialog(QWidget* owner, VKNMap& map, int startPage, cMapEditor* editor = nullptr);

}  // namespace vkn
