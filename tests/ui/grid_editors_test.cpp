// Changing values in the property grid: which rows offer an editor, the text editor with its
// commit on Enter and on losing the focus, Esc, the lists that step on activation, colours,
// pictures, frames, the team's units, the read-only grid and the keys of the text editor.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "base/strings.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "tests/ui/grid_fixture.h"
#include "ui/commands/command_ids.h"
#include "ui/grid/grid_dialogs.h"

namespace vkn::test {
namespace {

using GridEditorsTest = GridTest;

TEST_F(GridEditorsTest, AClickOnATextRowPutsTheEditorOverItsValue) {
  OpenGrid();
  Show(GridObject::Of(AddUnit("Tank", 1, 1)));
  ClickRow("Speed");
  QLineEdit* editor = grid().TextEditor();
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text().toStdString(), Value("Speed"));
  // One click shows the editor but does not move the focus into it; typing needs a further step.
  EXPECT_FALSE(editor->hasFocus());
  const QRect cell = list()->CellRect(Row("Speed"), 1);
  // CellRect answers in the list's coordinates while the editor is placed in the grid's, so the
  // corner is mapped before comparing. The editor sits 2 pixels in and 1 down from the corner of
  // the value cell.
  const QPoint value = list()->mapTo(&grid(), cell.topLeft());
  EXPECT_EQ(editor->geometry().left(), value.x() + 2);
  EXPECT_EQ(editor->geometry().top(), value.y() + 1);
  EXPECT_TRUE(grid().EditedLabel()->isVisible());
  EXPECT_EQ(grid().EditedLabel()->text().toStdString(), grid().LabelAt(Row("Speed")));
}

TEST_F(GridEditorsTest, ANumberTypedAndEnteredChangesEveryUnitShown) {
  OpenGrid();
  const UnitPtr a = AddUnit("A", 1, 1);
  const UnitPtr b = AddUnit("B", 3, 1);
  // The rubber band from cell (0,0) to cell (4,2) covers both units, at (1,1) and (3,1), and the
  // grid then shows them together.
  Drag({0, 0}, {4, 2});
  // Adding the units may have marked the map already; cleared here, the mark checked below comes
  // from the edit.
  map().SetDirty(false);
  QSignalSpy changed(&grid(), &UnitEdit::PropChanged);
  TypeInto("Speed", "25");
  EXPECT_EQ(a->Speed(), 25);
  EXPECT_EQ(b->Speed(), 25);
  EXPECT_EQ(Value("Speed"), "25");
  // One commit is one signal, though two units changed.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(QApplication::focusWidget(), list());
}

TEST_F(GridEditorsTest, TextThatIsNotANumberIsRefusedAndTheValueStays) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  const int before = tank->Speed();
  prompts().ExpectMessageBox("", plat::ID_OK);
  TypeInto("Speed", "abc");
  // The bits 0xF0 of a message box style hold its icon, so the buttons and other options do not
  // disturb the comparison.
  EXPECT_EQ(prompts().Shown().back().style & 0xF0, plat::MB_ICONERROR);
  EXPECT_EQ(tank->Speed(), before);
  EXPECT_EQ(Value("Speed"), std::to_string(before));
}

TEST_F(GridEditorsTest, EscPutsTheValueBackAndCommitsNothing) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  QLineEdit* editor = EditRow("Quantity");
  QTest::keyClicks(editor, "9");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(editor->text(), "1");
  EXPECT_EQ(QApplication::focusWidget(), list());
  EXPECT_EQ(tank->Quantity(), 1);
  // Going to another row commits a pending edit. After Esc nothing may be pending, so the 9 must
  // not turn up now.
  ClickRow("Speed");
  EXPECT_EQ(tank->Quantity(), 1);
}

TEST_F(GridEditorsTest, LeavingTheEditorCommitsWhatWasTyped) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  QLineEdit* editor = EditRow("Orientation");
  QTest::keyClicks(editor, "45.5");
  // No Enter is pressed: clicking another row takes the focus away, and that alone commits. 45.5
  // has an exact float form, so the row shows it without rounding.
  ClickRow("Speed");
  EXPECT_FLOAT_EQ(tank->Orientation(), 45.5f);
  EXPECT_EQ(Value("Orientation"), "45.5");
}

// The objects correct what they are given; the grid shows what they kept.
TEST_F(GridEditorsTest, TheRowShowsTheValueTheObjectKept) {
  OpenGrid();
  const WeaponPtr gun = AddWeapon("Gun", 4);
  Show(GridObject::Of(gun));
  TypeInto("MinRange", "9");
  // The expected text is read from the gun, so the check is that row and object agree, whatever
  // limit the gun applied.
  EXPECT_EQ(Value("MinRange"), std::to_string(gun->MinRange()));
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  // The place of an enabled unit cannot be edited, so the unit is disabled before X is typed.
  tank->SetEnabled(false);
  Show(GridObject::Of(tank));
  // A quantity of 0 is raised to 1, and the row must show the 1 and not the typed 0.
  TypeInto("Quantity", "0");
  EXPECT_EQ(Value("Quantity"), "1");
  TypeInto("X", "500");
  EXPECT_EQ(Value("X"), std::to_string(tank->X()));
  EXPECT_LT(tank->X(), map().MapWidth());
}

TEST_F(GridEditorsTest, GaugeAndAttributeRowsChangeTheirGaugeAndAttribute) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  // The rows for maximum, value and interval belong to an opened gauge, so G0 is opened before
  // anything is typed into them.
  DoubleClickRow("G0");
  TypeInto("GaugeMax0", "50");
  EXPECT_EQ(tank->Gauges(0)->Max(), 50);
  // A new maximum also shows in the summary row of the gauge, and may touch its value; both rows
  // are compared with the gauge after the one edit.
  EXPECT_EQ(Value("G0"), tank->Gauges(0)->GetString());
  EXPECT_EQ(Value("GaugeVal0"), std::to_string(tank->Gauges(0)->Value()));
  TypeInto("GaugeInt0", "250");
  EXPECT_EQ(tank->Gauges(0)->Interval(), 250);
  // The number in the key is the index of the attribute: C1 writes Data(1) of the unit, and with
  // the map shown C0 writes Data(0) of the map.
  TypeInto("C1", "17");
  EXPECT_EQ(tank->Data(1), 17);
  Show(GridObject::OfMap(&map()));
  TypeInto("C0", "3");
  EXPECT_EQ(map().Data(0), 3);
}

TEST_F(GridEditorsTest, ANewNameGoesToTheObjectItsNodesAndTheHeader) {
  OpenGrid();
  AddUnit("Tank", 1, 1);
  ExpandNode(Folder(kKeyUnitFolder));
  // The unit has no team, so it stands under the neutral units as well as under all units. Both
  // nodes are opened, and both must take the new name.
  ExpandNode(UnitsChild(kKeyNeutral));
  ExpandNode(UnitsChild(kKeyAllUnits));
  ClickNode(Child(UnitsChild(kKeyAllUnits), "Tank"));
  TypeInto("Name", "Panzer");
  EXPECT_EQ(map().Units().Item(1)->Name(), "Panzer");
  EXPECT_EQ(Texts(UnitsChild(kKeyAllUnits)), std::vector<std::string>{"Panzer"});
  EXPECT_EQ(Texts(UnitsChild(kKeyNeutral)), std::vector<std::string>{"Panzer"});
  EXPECT_EQ(Header(0), "Panzer");
  // A name in use is refused.
  AddUnit("Jeep", 3, 1);
  prompts().ExpectMessageBox("", plat::ID_OK);
  // The name differs from "Jeep" in case alone and is still refused, so names are compared without
  // regard to case.
  TypeInto("Name", "jeep");
  EXPECT_EQ(map().Units().Item(1)->Name(), "Panzer");
  EXPECT_EQ(Value("Name"), "Panzer");
}

TEST_F(GridEditorsTest, DoubleClicksFlipYesNoAndStepTheMovementKind) {
  OpenGrid();
  const UnitPtr jet = AddUnit("Jet", 1, 1, nullptr, nullptr, 1);
  Show(GridObject::Of(jet));
  std::vector<int> kinds;
  for (int i = 0; i < 3; ++i) {
    DoubleClickRow("UnitType");
    kinds.push_back(jet->UnitType());
  }
  // The jet starts as kind 1, and each double click goes one step round the ring 1, 2, 4 and back
  // to 1.
  EXPECT_EQ(kinds, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(Value("UnitType"), "1 - " + LoadString(2211));
  const WeaponPtr gun = AddWeapon("Gun", 2);
  Show(GridObject::Of(gun));
  DoubleClickRow("CanMissTarget");
  EXPECT_TRUE(gun->CanMissTarget());
  EXPECT_EQ(Value("CanMissTarget"), "True");
  DoubleClickRow("CanMissTarget");
  EXPECT_FALSE(gun->CanMissTarget());
}

TEST_F(GridEditorsTest, AListOffersItsEntriesAndAppliesTheOneChosen) {
  OpenGrid();
  const TeamPtr red = map().Teams().Add("Red");
  map().Teams().Add("Blue");
  const WeaponPtr gun = AddWeapon("Gun", 3);
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  ClickRow("Team");
  QComboBox* choices = grid().ListEditor();
  ASSERT_TRUE(choices->isVisible());
  // The neutral entry comes first and the two teams follow, which makes three. A unit without a
  // team stands on entry 0.
  ASSERT_EQ(choices->count(), 3);
  EXPECT_EQ(choices->itemText(0).toStdString(), LoadString(kIdNeutralNode));
  EXPECT_EQ(choices->itemText(1), "Red");
  EXPECT_EQ(choices->currentIndex(), 0);
  choices->setFocus();
  // Moving through the list applies the entry at once; no Enter is needed.
  QTest::keyClick(choices, Qt::Key_Down);
  EXPECT_EQ(tank->GetTeam(), red);
  EXPECT_EQ(Value("Team"), "Red");
  ClickRow("Weapon");
  // The same list widget serves the weapon row with other entries, so the pointer fetched above
  // stays in use.
  EXPECT_EQ(choices->itemText(0).toStdString(), LoadString(kIdNoObject));
  choices->setFocus();
  QTest::keyClick(choices, Qt::Key_Down);
  EXPECT_EQ(tank->GetWeapon(), gun);
  // The neutral entry takes the unit out of its team.
  ClickRow("Team");
  choices->setFocus();
  // Red is entry 1, so one step up reaches the neutral entry 0.
  QTest::keyClick(choices, Qt::Key_Up);
  EXPECT_EQ(tank->GetTeam(), map().Teams().Neutrals());
  EXPECT_EQ(Value("Team"), LoadString(kIdNeutralNode));
  // Enter in the list only hands the focus back.
  choices->setFocus();
  QTest::keyClick(choices, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), list());
}

TEST_F(GridEditorsTest, WhichRowsOfferAnEditor) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  const UnitPtr parked = AddUnit("Parked", 3, 1);
  parked->SetEnabled(false);
  const UnitPtr tmpl = map().Templates().Add(1, 1, 4, "Jet");
  struct Case {
    std::string name;
    GridObject object;
    std::string key;
    bool editable;
  };
  // An enabled unit keeps its place and size, and a disabled one may change them. A template has
  // no team to choose, and the default sprite keeps its name but not its source size.
  const std::vector<Case> cases = {
      {"enabled unit X", GridObject::Of(tank), "X", false},
      {"enabled unit Width", GridObject::Of(tank), "Width", false},
      {"disabled unit X", GridObject::Of(parked), "X", true},
      {"disabled unit Height", GridObject::Of(parked), "Height", true},
      {"template team", GridObject::Of(tmpl), "Team", false},
      {"template speed", GridObject::Of(tmpl), "Speed", true},
      {"template", GridObject::Of(tank), "Template", false},
      {"unit name", GridObject::Of(tank), "Name", true},
      {"unit sprite", GridObject::Of(tank), "Sprite", true},
      {"unit attribute", GridObject::Of(tank), "C0", true},
      {"default sprite name", GridObject::Of(map().Sprites().Item("UnitDefault")), "Name", false},
      {"default sprite source", GridObject::Of(map().Sprites().Item("UnitDefault")), "BMPW", true},
  };
  for (const Case& c : cases) {
    // The trace adds the name of the case to a failure, which would otherwise point at the same
    // line for all of them.
    SCOPED_TRACE(c.name);
    Show(c.object);
    ClickRow(c.key);
    // The label over the row is checked rather than one editor, because the rows use different
    // ones: text, list or button.
    EXPECT_EQ(grid().EditedLabel()->isVisible(), c.editable);
  }
}

TEST_F(GridEditorsTest, SeveralUnitsShareNoNameAndNoPlace) {
  OpenGrid();
  const UnitPtr a = AddUnit("A", 1, 1);
  const UnitPtr b = AddUnit("B", 3, 1);
  // Both are disabled so that X and Y are refused for being shared by several units, and not for
  // belonging to an enabled one.
  a->SetEnabled(false);
  b->SetEnabled(false);
  map().SelectionList().Add(a, "A");
  map().SelectionList().Add(b, "B");
  Show(GridObject::Of(UnitCollection::OfTeam(map().SelectedUnits())));
  for (const char* key : {"Name", "X", "Y"}) {
    ClickRow(key);
    EXPECT_FALSE(grid().EditedLabel()->isVisible()) << key;
  }
  // None of them is enabled: their size may change together.
  ClickRow("Width");
  EXPECT_TRUE(grid().TextEditor()->isVisible());
  // One enabled unit among them keeps every size.
  b->SetEnabled(true);
  ClickRow("Width");
  EXPECT_FALSE(grid().TextEditor()->isVisible());
  // A collection of one unit may take a name.
  map().SelectionList().Remove(2);
  // The selection was changed behind the grid, so it is told to read its objects again before the
  // name row is tried.
  grid().Refresh();
  ClickRow("Name");
  EXPECT_TRUE(grid().TextEditor()->isVisible());
}

TEST_F(GridEditorsTest, ScrollingTheListWhileEditingDropsTheEdit) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  // The window is made low enough that the rows no longer fit; the assertion below stops the test
  // if there is nothing to scroll.
  widget_->resize(1100, 420);
  Settle();
  ASSERT_GT(list()->verticalScrollBar()->maximum(), 0);
  QLineEdit* editor = EditRow("Speed");
  QTest::keyClicks(editor, "77");
  list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
  EXPECT_FALSE(AnyEditorShown());
  EXPECT_FALSE(grid().EditedLabel()->isVisible());
  Settle();
  // Unlike a click on another row, scrolling throws the typed 77 away. Settle comes first so that
  // a late commit would be caught.
  EXPECT_NE(tank->Speed(), 77);
  // An opened gauge brings its last detail row into view.
  list()->verticalScrollBar()->setValue(0);
  DoubleClickRow("G1");
  Settle();
  const QRect last = list()->visualRect(list()->model()->index(Row("GaugeILL1"), 0));
  EXPECT_TRUE(list()->viewport()->rect().contains(last)) << last.y();
}

TEST_F(GridEditorsTest, AReadOnlyGridOffersNoEditorButOpensGaugesAndShowsTips) {
  OpenGrid();
  const UnitPtr tank = AddUnit("Tank", 1, 1);
  Show(GridObject::Of(tank));
  grid().SetReadOnly(true);
  const int speed = tank->Speed();
  for (const char* key : {"Speed", "Enabled", "Team", "Name"}) {
    ClickRow(key);
    EXPECT_FALSE(AnyEditorShown()) << key;
    // The tip still follows the clicked row, although no editor opens there.
    EXPECT_EQ(grid().TipTitle()->text().toStdString(), grid().LabelAt(Row(key)));
    // On an editable grid a double click flips a yes/no row such as Enabled; the checks after the
    // loop make sure that nothing was changed.
    DoubleClickRow(key);
    EXPECT_FALSE(AnyEditorShown()) << key;
  }
  EXPECT_EQ(tank->Speed(), speed);
  EXPECT_TRUE(tank->Enabled());
  // Opening a gauge changes the display and not the unit, so it stays possible.
  DoubleClickRow("G0");
  EXPECT_TRUE(grid().GaugeExpanded(0));
}

TEST_F(GridEditorsTest, ARunMakesTheGridReadOnlyUntilItPauses) {
  OpenGrid();
  const WeaponPtr gun = AddWeapon("Gun", 1);
  AddUnit("A", 1, 1, map().Teams().Add("Red"), gun);
  AddUnit("B", 20, 20, map().Teams().Add("Blue"), gun);
  EXPECT_FALSE(grid().ReadOnly());
  map().Run(false);
  // Without a run under way the read-only checks would prove nothing, so the test stops here.
  ASSERT_TRUE(map().Running());
  EXPECT_TRUE(grid().ReadOnly());
  map().Pause("");
  EXPECT_FALSE(grid().ReadOnly());
  // Abort ends the paused run, and the grid must stay editable through it.
  map().Abort();
  EXPECT_FALSE(grid().ReadOnly());
}

TEST_F(GridEditorsTest, TheColourButtonPicksATeamsColour) {
  OpenGrid();
  const TeamPtr red = map().Teams().Add("Red", 0x0000FF);
  const UnitPtr tank = AddUnit("Tank", 1, 1, red);
  Show(GridObject::Of(red));
  ClickRow("Color");
  QPushButton* button = grid().ColourButton();
  ASSERT_TRUE(button->isVisible());
  // The tip is the colour in hexadecimal without leading zeros: 0x0000FF gives &HFF, and 0x00FF00
  // later gives &HFF00.
  EXPECT_EQ(button->toolTip(), "&HFF");
  prompts().ExpectColor(0x00FF00);
  QTest::mouseClick(button, Qt::LeftButton);
  // The dialog opens on the colour the team had before the choice.
  EXPECT_EQ(prompts().Shown().back().initialColor, 0x0000FFu);
  EXPECT_EQ(red->Color(), 0x00FF00u);
  // The unit takes its colour from its team, so it changes along with it.
  EXPECT_EQ(tank->Color(), 0x00FF00u);
  EXPECT_EQ(Value("Color"), "&HFF00");
  EXPECT_EQ(button->toolTip(), "&HFF00");
}

TEST_F(GridEditorsTest, ASpritesSourceComesFromTheImageDialog) {
  OpenGrid();
  const SpritePtr sprite = map().Sprites().Add("Strip");
  Show(GridObject::Of(sprite));
  prompts().ExpectFileDialog("Find Image", "");
  DoubleClickRow("Source");
  EXPECT_EQ(sprite->Source(), "");
  QTemporaryDir dir;
  const std::string file = dir.filePath("strip.bmp").toStdString();
  // A real picture is written to a temporary folder, so the chosen path names an image that can be
  // loaded.
  QImage strip(64, 32, QImage::Format_RGB32);
  strip.fill(Qt::darkGreen);
  ASSERT_TRUE(strip.save(QString::fromStdString(file), "BMP"));
  // The answer carries blanks on both sides; the sprite must end up with the bare path.
  prompts().ExpectFileDialog("Find Image", "  " + file + " ");
  DoubleClickRow("Source");
  EXPECT_EQ(sprite->Source(), file);
  EXPECT_EQ(Value("Source"), file);
}

// The hooks are shared by the whole program and the tests put lambdas into them that refer to
// their own local variables. Clearing them after each test keeps a later one from calling into
// variables that are gone.
class GridDialogHooksTest : public GridTest {
 protected:
  void TearDown() override {
    GridDialogHooks() = {};
    GridTest::TearDown();
  }
};

TEST_F(GridDialogHooksTest, TheImagesAndFrameRowsOpenTheSpriteDialogs) {
  OpenGrid();
  const SpritePtr sprite = map().Sprites().Add("Strip");
  SpritePtr edited;
  // The hook stands in for the dialog: it changes the sprite itself and returns true, after which
  // the grid must show the new width of 8.
  GridDialogHooks().editImageStrip = [&](QWidget*, const SpritePtr& s) {
    edited = s;
    s->SetImageWidth(8);
    return true;
  };
  Show(GridObject::Of(sprite));
  DoubleClickRow("Images");
  EXPECT_EQ(edited, sprite);
  EXPECT_EQ(Value("BMPW"), "8");

  const UnitPtr tank = AddUnit("Tank", 1, 1);
  GridObject picked;
  // The hook both sets the frame on the unit and returns it. The object it is handed must be the
  // one the grid shows.
  GridDialogHooks().pickFrame = [&](QWidget*, const GridObject& object) {
    picked = object;
    object.unit->SetStaticImage(65538);
    return std::optional<std::int32_t>(65538);
  };
  Show(GridObject::Of(tank));
  DoubleClickRow("StaticImage");
  EXPECT_EQ(picked, GridObject::Of(tank));
  EXPECT_EQ(Value("StaticImage"), "65538");
}

TEST_F(GridEditorsTest, TheTeamUnitsRowShowsTheTeamsUnits) {
  OpenGrid();
  const TeamPtr red = map().Teams().Add("Red");
  AddUnit("Tank", 1, 1, red);
  AddUnit("Jeep", 3, 1, red);
  Show(GridObject::Of(red));
  DoubleClickRow("DispTeamUnits");
  EXPECT_EQ(grid().SelectedItem().kind, GridKind::kUnits);
  EXPECT_EQ(grid().SelectedItem().units.Count(), 2);
  // Both units belong to Red, so the shared row can show that one value.
  EXPECT_EQ(Value("Team"), "Red");
  // An empty team has nothing to show.
  const TeamPtr blue = map().Teams().Add("Blue");
  Show(GridObject::Of(blue));
  DoubleClickRow("DispTeamUnits");
  // The double click leaves the grid on the team itself instead of showing an empty collection.
  EXPECT_EQ(grid().SelectedItem().kind, GridKind::kTeam);
}

// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Delete in the text editor act on its text, not on the
// selected units of the map.
TEST_F(GridEditorsTest, KeysTypedIntoTheTextEditorActOnTheText) {
  OpenGrid();
  AddUnit("Tank", 2, 2);
  AddUnit("Jeep", 4, 2);
  // A unit is selected on the map first, so that a key which slipped past the editor would have
  // something to copy, cut or delete.
  Click({2, 2});
  ASSERT_EQ(Selected(), std::vector<std::string>{"Tank"});
  QLineEdit* editor = EditRow("Tag");
  QTest::keyClicks(editor, "alpha");
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(editor->selectedText(), "alpha");
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha");
  // End drops the selection and puts the cursor last. Pasting over the selected text would leave a
  // single "alpha" and prove nothing.
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "alphaalpha");
  // From the first position Delete removes the letter a, so "alphaalpha" becomes "lphaalpha".
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_EQ(editor->text(), "lphaalpha");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(editor->text(), "");
  // Neither Delete nor Ctrl+X reached the map: both units are there, and Ctrl+A did not widen the
  // selection.
  EXPECT_EQ(map().Units().Count(), 2);
  EXPECT_EQ(Selected(), std::vector<std::string>{"Tank"});
  // The map's clipboard service is separate from Qt's clipboard, which took the text; here nothing
  // may have arrived.
  EXPECT_EQ(services_.clipboard.GetText(), "");
}

}  // namespace
}  // namespace vkn::test
