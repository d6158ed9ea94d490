// The new-map dialog: map size in cells, cell size in pixels, a run mode the configuration
// allows and how the new map is filled (empty, at random, by the host program).
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace plat {
class PromptService;
}

namespace vkn {

class VKNMap;

// String ids of the dialog.
inline constexpr int kIdNewMapCaption = 1100;
inline constexpr int kIdGenerateOptionFirst = 1060;  // 1060-1062: empty, random, by the host
inline constexpr int kIdInvalidMapSize = 2308;

// What the dialog exchanges with its caller.
struct NewMapValues {
  std::uint8_t MapW = 32;  // cells
  std::uint8_t MapH = 32;
  std::uint8_t CellW = 32;  // pixels
  std::uint8_t CellH = 32;
  std::int32_t RunMode = 0;          // in: the current mode; out: the chosen one AND AllowedModes
  std::int32_t AllowedModes = 0;     // in: the configuration's
  std::int16_t GenerateOptions = 1;  // out: 0 empty, 1 random, 2 filled by the host
};

class frmNewMap : public QDialog {
  Q_OBJECT

 public:
  // prompts shows the error of a bad size; without it the dialog just stays open.
  frmNewMap(const NewMapValues& in, plat::PromptService* prompts, QWidget* parent = nullptr);

  // The chosen values once Result() is true; the incoming ones otherwise.
  const NewMapValues& Values() const { return values_; }
  // True when closed with OK.
  bool Result() const { return result_; }

  // The controls, for the callers that drive the dialog.
  QComboBox* MapBox(int i) const { return cboMap_[i]; }    // 0 width, 1 height
  QComboBox* CellBox(int i) const { return cboCell_[i]; }  // 0 width, 1 height
  QCheckBox* SquareMapCheck() const { return chkSqMap_; }
  QCheckBox* SquareCellCheck() const { return chkSqCell_; }
  QComboBox* RunModeBox() const { return cboRunMode_; }
  QComboBox* GenOptionsBox() const { return cboGenOptions_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

  // OK checks the four sizes first: a bad one shows string id 2308 and keeps the dialog open.
  void accept() override;
  void reject() override;

 private:
  void BuildControls();
  void Load();
  // Ticking a square box makes the height follow the width.
  void BindSquare(QCheckBox* square, QComboBox* width, QComboBox* height);

  NewMapValues values_;
  plat::PromptService* prompts_;
  bool result_ = false;
  QComboBox* cboMap_[2] = {};
  QComboBox* cboCell_[2] = {};
  QCheckBox* chkSqMap_ = nullptr;
  QCheckBox* chkSqCell_ = nullptr;
  QComboBox* cboRunMode_ = nullptr;
  QComboBox* cboGenOptions_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

// Command NewMap: runs the dialog over the map's current sizes and run mode and, on OK, sets
// up the new map with the chosen values under the next default title. False when the dialog
// was cancelled (nothing changes); true otherwise, also when the user then cancelled closing
// the current map.
bool NewMapDialog(QWidget* owner, VKNMap& map);

}  // namespace vkn
