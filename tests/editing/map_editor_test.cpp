// The map editor's commands on the selection: Delete, Copy, Cut, Paste, templates.
#include <gtest/gtest.h>

#include "control/vknmap.h"
#include "model/templates.h"
#include "model/weapon.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

// Drives the editor's commands and checks what they leave behind in the units, the selection, the
// clipboard, the dirty flag and the calls recorded by the views. A test adds units, selects them
// through the fixture and then runs the command, by key or directly on the controller's editor.
// The clipboard is the fixture's service, so a test can fill it beforehand or read it between Copy
// and Paste. The read-only test is the exception: it builds its own editor over a second map, and
// the recording views are not handed to it.
class MapEditorTest : public EditingTest {
 protected:
  cMapEditor& editor() { return ctl().Editor(); }
  std::string Clipboard() { return services_.clipboard.GetText(); }
};

TEST_F(MapEditorTest, DeleteKeyRemovesTheSelectedUnitsAndMarksTheMapChanged) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  AddUnit("C", 4, 2);
  Select({a, b});
  ctl().KeyPress(kMapKeyDelete, 0);
  ASSERT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(map().Units().Item(1)->Name(), "C");
  EXPECT_TRUE(SelectedNames().empty());
  EXPECT_TRUE(map().IsDirty());
  EXPECT_EQ(views_.Count("UnitRemoved A"), 1);
  EXPECT_EQ(views_.Count("UnitRemoved B"), 1);
  // Last() pins the order: the rule is applied after both UnitRemoved calls, when nothing is
  // selected any more.
  EXPECT_EQ(views_.Last(), "SelectionRule false");
  // Their cells are free again.
  UseTool("GroundUnit");
  // The drag covers both freed cells and adds one unit, so C and the new one make 2.
  Drag({2, 2}, {3, 2});
  EXPECT_EQ(map().Units().Count(), 2);
}

TEST_F(MapEditorTest, DeleteDuringAPausedRunIsRefusedAndKeepsEveryUnit) {
  UnitPtr a = AddUnit("A", 2, 2);
  UnitPtr b = AddUnit("B", 3, 2);
  Select({a, b});
  map().Run(false);
  map().Pause("");
  // The message box has to be expected before Delete raises it.
  prompts().ExpectMessageBox("cannot be removed", plat::ID_OK);
  editor().Delete();
  EXPECT_EQ(map().Units().Count(), 2);
  EXPECT_EQ(SelectedNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(views_.Last(), "SelectionRule true");
}

TEST_F(MapEditorTest, CopyThenPasteWithoutScrollingPutsCopiesOnTheSameCells) {
  UnitPtr a = AddUnit("A", 2, 2, nullptr, nullptr, 4);
  UnitPtr b = AddUnit("B", 5, 3, nullptr, nullptr, 4);
  Select({a, b});
  editor().Copy();
  EXPECT_NE(Clipboard().find("A"), std::string::npos);
  a->SetEnabled(false);  // leaves A's cell free, B's stays taken
  EXPECT_EQ(editor().Paste(), 2);
  ASSERT_EQ(map().Units().Count(), 4);
  // Item counts from 1 and the copies are appended, so A and B stay 1 and 2 while the copies
  // follow as 3 and 4 in selection order.
  const UnitPtr& copyA = map().Units().Item(3);
  const UnitPtr& copyB = map().Units().Item(4);
  EXPECT_EQ(copyA->X(), 2);
  EXPECT_EQ(copyB->X(), 5);
  EXPECT_TRUE(copyA->Enabled());
  EXPECT_FALSE(copyB->Enabled());  // B still stands there
  EXPECT_EQ(SelectedNames().size(), 2u);
  EXPECT_FALSE(a->Selected());
  EXPECT_EQ(views_.Last(), "SelectionRule true");
}

TEST_F(MapEditorTest, CopyWithNothingSelectedLeavesTheClipboard) {
  // Text is put in first so that an untouched clipboard can be told from one that Copy emptied.
  services_.clipboard.SetText("keep");
  editor().Copy();
  EXPECT_EQ(Clipboard(), "keep");
  EXPECT_EQ(editor().Paste(), 0);  // prose pastes nothing
  EXPECT_EQ(map().Units().Count(), 0);
}

TEST_F(MapEditorTest, CutCopiesThenDeletesAndPasteAfterScrollingFollowsTheView) {
  UnitPtr a = AddUnit("A", 2, 2);
  Select({a});
  editor().Cut();
  EXPECT_EQ(map().Units().Count(), 0);
  EXPECT_NE(Clipboard().find("A"), std::string::npos);
  // The copy was made with the view at 0, 0. Scrolling 3 cells right and 1 down shifts the pasted
  // unit by the same amount: 2 + 3 = 5 and 2 + 1 = 3.
  ctl().SetViewPos(3 * 32, 32);
  EXPECT_EQ(editor().Paste(), 1);
  ASSERT_EQ(map().Units().Count(), 1);
  EXPECT_EQ(map().Units().Item(1)->X(), 5);
  EXPECT_EQ(map().Units().Item(1)->Y(), 3);
  EXPECT_EQ(map().Units().Item(1)->Name(), "A");
}

TEST_F(MapEditorTest, ReadOnlyMapsNeitherDeleteNorPaste) {
  VKNMap& ro = StartReadOnly();
  ASSERT_TRUE(ro.ReadOnly());
  ro.Units().Add(2, 2, 1, 1, 2, "A");
  cMapEditor editor(ro);
  // Delete needs a selected unit here; with nothing selected, a count of 1 afterwards would prove
  // nothing.
  editor.SelectAllUnits();
  editor.Copy();
  editor.Delete();
  EXPECT_EQ(ro.Units().Count(), 1);
  EXPECT_EQ(editor.Paste(), 0);
  EXPECT_EQ(ro.Units().Count(), 1);
}

TEST_F(MapEditorTest, MakeTemplatesCopiesSizeKindNameAndProperties) {
  WeaponPtr gun = AddWeapon("Gun", 2);
  UnitPtr tank = AddUnit("Tank", 2, 2, nullptr, gun, 2, 2, 1);
  tank->SetSpeed(12);
  UnitPtr scout = AddUnit("Scout", 6, 6, nullptr, nullptr, 4);
  map().Templates().Add(1, 1, 1, "Scout");  // the name is taken among the templates
  Select({tank, scout});
  // Read after the template was added above, so the + 3 at the end counts only what MakeTemplates
  // causes: two templates and the command itself.
  const int rebuilds = view().Count("RefreshToolbox");
  prompts().ExpectMessageBox("", plat::ID_OK);
  editor().MakeTemplates();
  ASSERT_EQ(map().Templates().Count(), 3);
  const UnitPtr& t = map().Templates().Item("Tank");
  EXPECT_EQ(t->Width(), 2);
  EXPECT_EQ(t->UnitType(), 2);
  EXPECT_EQ(t->Speed(), 12);
  EXPECT_EQ(t->GetWeapon(), gun);
  EXPECT_TRUE(t->IsTemplate());
  EXPECT_FALSE(t->Enabled());
  // One template was there before, so Tank becomes the second and the renamed Scout the third. The
  // toolbox item's tag below is this same index.
  const UnitPtr& renamed = map().Templates().Item(3);
  EXPECT_NE(renamed->Name(), "Scout");
  EXPECT_EQ(renamed->UnitType(), 4);
  // The toolbox offers the new templates after the tools.
  ctl().Tools().Rebuild();
  EXPECT_EQ(ctl().Tools().Items().back().text, renamed->Name());
  EXPECT_EQ(ctl().Tools().Items().back().tag, 3);
  // Each template added, then the command.
  EXPECT_EQ(view().Count("RefreshToolbox"), rebuilds + 3);
}

TEST_F(MapEditorTest, SelectAllMarksEveryUnitAndTellsTheViews) {
  AddUnit("A", 2, 2);
  AddUnit("B", 4, 4);
  const TeamPtr& all = editor().SelectAllUnits();
  EXPECT_EQ(all->Count(), 2);
  EXPECT_TRUE(map().Units().Item(2)->Selected());
  // The recorder writes the size of the team it was given into the call, hence the 2.
  EXPECT_EQ(views_.Count("SelectionChanged 2"), 1);
  editor().UnselectAll();
  EXPECT_FALSE(map().Units().Item(2)->Selected());
  EXPECT_EQ(views_.Count("ClearPropertyGrid"), 1);
}

}  // namespace
}  // namespace vkn::test
