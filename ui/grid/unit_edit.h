// The property grid (UnitEdit): the properties of what is selected (one unit or template,
// several units, a team, a weapon, a sprite or the map) as rows of label and value, changed in
// place, with a pane of tips below that explains the current row.
//
// Rows come from the table of fixed slots (property_slots.h) and from the configuration: one
// header per unit gauge, which opens on activation into its seven detail rows, and one row per
// attribute. A row offers its editor when it is clicked while the list has the focus; a double
// click, Enter or the keypad's separator activates it (the text editor takes the focus, a list
// steps to its next entry, a dialog opens). A typed value is committed on Enter and when the
// editor loses the focus; Esc puts the value back; scrolling the list drops an edit. PropChanged
// tells the map control that something changed.
//
// Its definitions: unit_edit.cpp (what is shown, rows and values), unit_edit_editors.cpp
// (editors and commits), unit_edit_layout.cpp (look, layout, splitter, tips).
#pragma once

#include <QIcon>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/grid/grid_object.h"
#include "ui/grid/grid_values.h"
#include "ui/grid/row_field.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QAction;

namespace vkn {

class PropertyList;
class VKNMap;
class cTreeMgr;

// String ids of the grid's own texts.
inline constexpr int kIdNoObject = 2120;
inline constexpr int kIdNoTipGiven = 5066;
inline constexpr int kIdShowTips = 2332;
inline constexpr char kFindImageTitle[] = "Find Image";

// Row pictures.
enum RowImage : int { kRowBlank = 1, kRowPlus = 2, kRowMinus = 3 };

class UnitEdit : public QWidget {
  Q_OBJECT

 public:
  explicit UnitEdit(QWidget* parent = nullptr);
  ~UnitEdit() override;

  // --- Binding -------------------------------------------------------------------------------
  // Keeps the map (and its tree manager, which may be 0), sizes the gauges' expanded flags to the
  // configuration's gauges (all closed) and clears the list.
  void Init1(VKNMap& map, cTreeMgr* tree);
  // The look: header, fonts, row pictures, the text for "no object".
  void UIInit();
  // Drops the object shown and every reference; the list is cleared.
  void CleanUp();

  // --- What is shown ---------------------------------------------------------------------------
  const GridObject& SelectedItem() const { return selected_; }
  void SetSelectedItem(const GridObject& object);
  // The same object again (after changes made elsewhere); errors are ignored.
  void Refresh();
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // Until set, resizing does not lay the grid out.
  void SetMapStarted(bool started);
  bool TipsShown() const { return tipsShown_; }
  void SetTipsShown(bool shown);
  bool GaugeExpanded(int gauge) const;

  // --- Parts, for the editor and its tests -------------------------------------------------------
  PropertyList* List() const { return lv1_; }
  QLineEdit* TextEditor() const { return txtPropVal_; }
  QComboBox* ListEditor() const { return cbo1_; }
  QPushButton* ColourButton() const { return cmdColor_; }
  QLabel* EditedLabel() const { return lblPropVal_; }
  QLabel* TipTitle() const { return lblTipTitle_; }
  QLabel* TipText() const { return lblTip_; }
  QWidget* Splitter() const { return imgTipSplitter_; }
  QMenu* PopupMenu() const { return pop1_; }
  // The row of a key, or -1.
  int RowOf(const std::string& key) const;
  std::string KeyAt(int row) const;
  std::string LabelAt(int row) const;
  std::string ValueAt(int row) const;
  int ImageAt(int row) const;
  // The splitter's place from the top of the grid (the tips pane lies below it).
  int SplitterPosition() const { return splitter_; }

 signals:
  void PropChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    std::string key;
    RowField field;
    int slot = -1;  // none for gauge headers
  };

  // Rows and values (unit_edit.cpp).
  void ClearList();
  void BuildRows(GridKind kind);
  void BuildFixedRows(int kindBit);
  void AddGaugeRows(int gauge);
  void AddAttributeRows(int count, bool unitAttributes);
  bool InsertRow(int at, const std::string& key, const std::string& label, int slot, int image);
  void RemoveRow(int row);
  void FillValues();
  void FillRow(int row);
  void SetValueText(int row, const std::string& text);
  void SetImage(int row, int image);
  void ToggleGauge(int row);
  GridTexts Texts() const;
  std::string AttributeName(int index) const;
  std::string AttributeTip(int index) const;

  // Editors and commits (unit_edit_editors.cpp).
  void BuildEditors();
  void OnCurrentRowChanged(int row);
  void OnRowActivated(int row);
  // A row click (placement only) or an activation.
  void OfferEditor(int row, bool activate);
  void HideEditors();
  void PlaceEditedLabel(int row);
  void PlaceOverValue(QWidget* editor, int row, int dx, int dy);
  void ShowTextEditor(int row, bool activate);
  void ShowListEditor(int row, int editor, bool activate);
  void ShowColourButton(int row, bool activate);
  void PickColour();
  void ChooseImageFile(int row);
  void EditImageStrip();
  void PickFrame(int row);
  void ShowTeamUnits();
  void CommitTextEditor();
  void ApplyChoice(int index);
  void AfterChange(int row);
  void ShowCommitError(const std::exception& error);
  std::uint32_t CurrentColour(const Row& row) const;
  bool Editable(int row) const;
  bool TextEditorKey(QKeyEvent* key);
  bool ListEditorKey(QKeyEvent* key);

  // Look, layout and tips (unit_edit_layout.cpp).
  void BuildLook();
  void BuildRowImages();
  void Layout();
  void ShowTip(int row);
  void OpenPopup();
  bool SplitterEvent(QEvent* event);
  int ClampSplitter(int y) const;

  VKNMap* map_ = nullptr;
  cTreeMgr* tree_ = nullptr;
  GridObject selected_;
  std::vector<Row> rows_;
  std::vector<bool> expanded_;
  std::string noObject_;
  bool readOnly_ = false;
  bool mapStarted_ = false;
  bool tipsShown_ = true;
  bool edited_ = false;
  bool dragging_ = false;
  bool filling_ = false;
  int splitter_ = 0;
  int tipsHeight_ = -1;  // -1: the default
  int editRow_ = -1;     // the row the shown editor belongs to

  // The parts are the grid's children and live as long as it does.
  QFrame* shplv_ = nullptr;
  PropertyList* lv1_ = nullptr;
  QLineEdit* txtPropVal_ = nullptr;
  QComboBox* cbo1_ = nullptr;
  QPushButton* cmdColor_ = nullptr;
  QFrame* fraPropVal_ = nullptr;
  QLabel* lblPropVal_ = nullptr;
  QFrame* shpTip_ = nullptr;
  QLabel* lblTipTitle_ = nullptr;
  QLabel* lblTip_ = nullptr;
  QWidget* imgTipSplitter_ = nullptr;
  QFrame* fraSplitter_ = nullptr;
  QMenu* pop1_ = nullptr;
  QAction* mnuShowTips_ = nullptr;
  std::vector<QIcon> imlLV_;
};

}  // namespace vkn
