// The fixture of the property grid's tests: the editor with its grid pane under a rule set with
// two gauges and attributes of every kind, and helpers that find rows by key and click, double
// click and type on the real list and editors.
#pragma once

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/tree_fixture.h"
#include "ui/grid/grid_object.h"
#include "ui/grid/property_list.h"
#include "ui/grid/unit_edit.h"

namespace vkn::test {

// Real time; gauges HP and MP (MP without a tip); two unit, one weapon and one map attribute.
inline constexpr char kGridConfig[] =
    "<VornakConfig Name=\"Grid\" AllowedRunModes=\"1\" AutoChooseTarget=\"True\">"
    "<UnitAttr Name=\"Armor\" Tip=\"Protection\" />"
    "<UnitAttr Name=\"Skill\" Tip=\"\" />"
    "<UnitGauge Name=\"HP\" Tip=\"Health points\" Color=\"65280\" />"
    "<UnitGauge Name=\"MP\" Tip=\"\" Color=\"16744576\" />"
    "<WeaponAttr Name=\"Damage\" Tip=\"Points taken\" />"
    "<MapAttr Name=\"Weather\" Tip=\"Map weather\" />"
    "</VornakConfig>";

class GridTest : public TreeTest {
 protected:
  UnitEdit& grid() { return *widget_->Objects()->Grid(); }
  PropertyList* list() { return grid().List(); }

  MapControlWidget& OpenGrid(const std::string& configuration = kGridConfig) {
    return OpenEditor(configuration);
  }
  void Show(const GridObject& object) { grid().SetSelectedItem(object); }

  int Row(const std::string& key) {
    const int row = grid().RowOf(key);
    EXPECT_GE(row, 0) << "no row " << key;
    return row;
  }
  std::string Value(const std::string& key) {
    const int row = grid().RowOf(key);
    return row < 0 ? "<no row>" : grid().ValueAt(row);
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int row = 0; row < list()->rowCount(); ++row) keys.push_back(grid().KeyAt(row));
    return keys;
  }
  std::string Header(int column) {
    const QTableWidgetItem* item = list()->horizontalHeaderItem(column);
    return item ? item->text().toStdString() : std::string();
  }

  QPoint RowPoint(const std::string& key, int column = 0) {
    const int row = Row(key);
    list()->scrollToItem(list()->item(row, 0));
    return list()->visualRect(list()->model()->index(row, column)).center();
  }
  // The widget a mouse at the point of the list's viewport would reach, and the point in it: the
  // editors and marks the grid puts over the list are in the way of a real mouse too.
  std::pair<QWidget*, QPoint> UnderMouse(QPoint inViewport) {
    const QPoint inGrid = list()->viewport()->mapTo(&grid(), inViewport);
    QWidget* target = grid().childAt(inGrid);
    if (!target) target = &grid();
    return {target, target->mapFrom(&grid(), inGrid)};
  }
  // A click on the row's label: the list takes the focus, the row its editor.
  void ClickRow(const std::string& key) {
    const auto [target, at] = UnderMouse(RowPoint(key));
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
  }
  void DoubleClickRow(const std::string& key) {
    const QPoint point = RowPoint(key);
    const auto [first, at] = UnderMouse(point);
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, at);
    const auto [second, again] = UnderMouse(point);
    QTest::mouseDClick(second, Qt::LeftButton, Qt::NoModifier, again);
  }
  // Enter on the row: the text editor takes the focus with its text selected.
  QLineEdit* EditRow(const std::string& key) {
    ClickRow(key);
    QTest::keyClick(list(), Qt::Key_Return);
    return grid().TextEditor();
  }
  // Types text over the editor's text and commits it with Enter.
  void TypeInto(const std::string& key, const std::string& text) {
    QLineEdit* editor = EditRow(key);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  bool AnyEditorShown() {
    return grid().TextEditor()->isVisible() || grid().ListEditor()->isVisible() ||
           grid().ColourButton()->isVisible();
  }
};

}  // namespace vkn::test
