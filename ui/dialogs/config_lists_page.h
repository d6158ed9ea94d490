// The configuration editor's page of lists: the gauges, unit attributes, weapon attributes and
// map attributes behind a tab strip, each with its names and tips (gauges also their colour), the
// boxes and the colour button that edit the selected item, and the buttons that insert, delete
// and move items.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plat {
class PromptService;
}

namespace vkn {

class ColorButton;
class Configuration;

enum ConfigList : int {
  kGaugeList = 0,
  kUnitAttributeList = 1,
  kWeaponAttributeList = 2,
  kMapAttributeList = 3
};
inline constexpr int kConfigListCount = 4;

class ConfigListsPage : public QWidget {
  Q_OBJECT

 public:
  explicit ConfigListsPage(plat::PromptService* prompts, QWidget* parent = nullptr);

  // Every list cleared and filled in index order; the first tab selected.
  void Fill(const Configuration& config);
  // Each list of config resized to the item count, then every name, tip and gauge colour.
  void WriteTo(Configuration& config) const;

  int CurrentList() const;
  // Shows that list alone, focuses it and selects its first item.
  void SelectList(int list);
  // 0-based; -1 when nothing is selected.
  int CurrentRow() const;
  void SelectRow(int row);

  // --- The buttons' operations on the current list ---
  void Insert();
  void Delete();
  // -1 up, +1 down; nothing at the ends.
  void Move(int direction);

  QTabBar* Tabs() const { return tabs_; }
  QTreeWidget* List(int list) const { return lists_[static_cast<std::size_t>(list)]; }
  QLineEdit* NameBox() const { return txtName_; }
  QLineEdit* TipBox() const { return txtDesc_; }
  ColorButton* ColorChooser() const { return cmdColor_; }
  QLabel* ColorLabel() const { return lblColor_; }
  QToolButton* InsertButton() const { return cmdInsert_; }
  QToolButton* DeleteButton() const { return cmdDelete_; }
  QToolButton* UpButton() const { return cmdUp_; }
  QToolButton* DownButton() const { return cmdDown_; }

 signals:
  // The user changed an item, or the items of a list.
  void Changed();

 private:
  QTreeWidget* MakeList(int list);
  QTreeWidget* Current() const;
  QTreeWidgetItem* CurrentItem() const;
  // The boxes and the colour button show the selected item (disabled and hidden without one).
  void ShowItem();
  void SwapItems(QTreeWidgetItem* a, QTreeWidgetItem* b);

  std::array<QTreeWidget*, kConfigListCount> lists_{};
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtDesc_ = nullptr;
  QLabel* lblColor_ = nullptr;
  ColorButton* cmdColor_ = nullptr;
  QToolButton* cmdInsert_ = nullptr;
  QToolButton* cmdDelete_ = nullptr;
  QToolButton* cmdUp_ = nullptr;
  QToolButton* cmdDown_ = nullptr;
};

}  // namespace vkn
