// Units through the clipboard: the text of the selection, and pasting it back with the view's
// scroll offset, generated names for taken ones, and the new selection.
#include "document/unit_clipboard.h"

#include <gtest/gtest.h>

#include "document/unit_xml.h"
#include "map_file_fixture.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/weapon.h"

namespace vkn {
namespace {

using testing_support::MapFileTest;

// Copies units of a small map to the clipboard as XML text and pastes them back, checking names,
// cells, links and selection. SetUp places A, B and C, with A linked to a weapon, a team and B as
// its target. Tests choose units with Select, copy, often change the selection or the scroll
// position, and then paste. Items count from 1, so pasted units start at item 4.
class UnitClipboard : public MapFileTest {
 protected:
  void SetUp() override {
    MapFileTest::SetUp();
    ASSERT_TRUE(Map().SetupMap(10, 10, 16, 16, kRunModeRealTime));
    // The view is smaller than the map's 160 by 160 pixels, which leaves room to scroll.
    Map().ResizeView(64, 64);
    Map().Weapons().Add("Gun", 3);
    Map().Teams().Add("Red", 255u);
    a_ = Map().Units().Add(0, 0, 1, 1, 2, "A");
    b_ = Map().Units().Add(2, 1, 1, 1, 2, "B");
    c_ = Map().Units().Add(0, 5, 1, 1, 2, "C");
    a_->SetWeapon(Map().Weapons().Item("Gun"));
    a_->SetTeam(Map().Teams().Item("Red"));
    a_->SetTarget(b_);
    a_->SetData(1, 12);
    // Starts clean, so that a dirty flag seen later comes from the paste.
    Map().SetDirty(false);
  }

  // The selection is kept twice, as a flag on each unit and as a list, so both are reset and
  // filled together.
  void Select(std::initializer_list<UnitPtr> units) {
    for (const auto& entry : Map().Units().List()) entry.item->SetSelected(false);
    Map().SelectionList().Clear();
    for (const UnitPtr& u : units) {
      u->SetSelected(true);
      Map().SelectionList().Add(u, u->Name());
    }
  }

  UnitPtr a_, b_, c_;
};

TEST_F(UnitClipboard, CopyPutsTheUnitElementsOfTheSelectionInOrder) {
  // B goes first although A was added first, so the text must follow the selection's order and not
  // the map's.
  Select({b_, a_});
  ASSERT_TRUE(CopyUnits(Map()));
  std::string expected;
  AppendUnitElement(expected, *b_);
  expected += "\r\n";
  AppendUnitElement(expected, *a_);
  expected += "\r\n";
  EXPECT_EQ(clipboard_.GetText(), expected);
  // The searched text is 11 characters long, so its last occurrence must be the very end of the
  // clipboard text.
  EXPECT_EQ(clipboard_.GetText().rfind("</Unit>\r\n\r\n"), clipboard_.GetText().size() - 11);
}

TEST_F(UnitClipboard, CopyWithNothingSelectedKeepsTheClipboard) {
  clipboard_.SetText("keep me");
  Select({});
  EXPECT_FALSE(CopyUnits(Map()));
  EXPECT_EQ(clipboard_.GetText(), "keep me");
  // The one write counted is the SetText above.
  EXPECT_EQ(clipboard_.WriteCount(), 1);
}

TEST_F(UnitClipboard, PasteOfTwoUnitsSelectsJustThem) {
  Select({a_, b_});
  ASSERT_TRUE(CopyUnits(Map()));
  Select({c_});
  Map().SetViewPos(3 * 16, 2 * 16);  // scrolled by 3 columns and 2 rows since the copy
  ASSERT_EQ(Map().State().ViewX, 48);
  ASSERT_EQ(Map().State().ViewY, 32);

  EXPECT_EQ(PasteUnits(Map()), 2);
  ASSERT_EQ(Map().Units().Count(), 5);
  const UnitPtr& first = Map().Units().Item(4);
  const UnitPtr& second = Map().Units().Item(5);
  EXPECT_EQ(first->Name(), "Unit1");  // "A" is taken
  EXPECT_EQ(second->Name(), "Unit2");
  // The scroll offset in cells, 48 / 16 = 3 and 32 / 16 = 2, is added to the copied places: A goes
  // from (0, 0) to (3, 2) and B from (2, 1) to (5, 3).
  EXPECT_EQ(first->X(), 3);
  EXPECT_EQ(first->Y(), 2);
  EXPECT_EQ(second->X(), 5);
  EXPECT_EQ(second->Y(), 3);
  EXPECT_TRUE(first->Enabled());
  EXPECT_TRUE(second->Enabled());
  // Links by name: weapon, team and the target, which points at the map's unit of the old name.
  EXPECT_EQ(first->GetWeapon(), Map().Weapons().Item("Gun"));
  EXPECT_EQ(first->GetTeam(), Map().Teams().Item("Red"));
  // B was pasted too, but as Unit2, so the name B still leads to the original.
  EXPECT_EQ(first->Target(), b_);
  EXPECT_EQ(first->Data(1), 12);

  EXPECT_FALSE(c_->Selected());
  EXPECT_FALSE(a_->Selected());
  EXPECT_TRUE(first->Selected());
  EXPECT_TRUE(second->Selected());
  ASSERT_EQ(Map().SelectionList().Count(), 2);
  EXPECT_EQ(Map().SelectionList().Item(1), first);
  EXPECT_EQ(Map().SelectionList().Item(2), second);
  EXPECT_EQ(Map().SelectedUnits()->Count(), 2);
  EXPECT_TRUE(Map().IsDirty());
  EXPECT_FALSE(Map().BulkPlacement());
}

TEST_F(UnitClipboard, PasteWithoutScrollingDisablesCopiesOnTakenCells) {
  Select({a_});
  ASSERT_TRUE(CopyUnits(Map()));
  EXPECT_EQ(PasteUnits(Map()), 1);
  const UnitPtr& copy = Map().Units().Item(4);
  EXPECT_EQ(copy->X(), 0);
  EXPECT_EQ(copy->Y(), 0);
  EXPECT_FALSE(copy->Enabled());  // the original stands there
  EXPECT_TRUE(a_->Enabled());
}

TEST_F(UnitClipboard, PasteOfProseChangesNothing) {
  Select({c_});
  // The last text is well-formed XML but holds no unit, and it must leave the selection alone just
  // as the broken ones do.
  for (const char* text : {"just a few words", "a < b & c", "", "<Unit", "<Units></Units>"}) {
    clipboard_.SetText(text);
    EXPECT_EQ(PasteUnits(Map()), 0) << text;
    EXPECT_EQ(Map().Units().Count(), 3);
    EXPECT_TRUE(c_->Selected());
    EXPECT_EQ(Map().SelectionList().Count(), 1);
    EXPECT_FALSE(Map().IsDirty());
  }
}

}  // namespace
}  // namespace vkn
