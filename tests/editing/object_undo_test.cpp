// The steps on weapons, teams, sprites, templates and the map's attributes, without the editor:
// what a step keeps, and steps that meet other steps on the way back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "control/vknmap.h"
#include "document/map_file_writer.h"
#include "document/unit_xml.h"
#include "editing/undo/object_deleted.h"
#include "editing/undo/object_edited.h"
#include "editing/undo/undo_names.h"
#include "editing/undo/unit_records.h"
#include "editing/undo/units_changed.h"
#include "model/sprites.h"
#include "model/templates.h"
#include "model/units.h"
#include "model/weapons.h"
#include "tests/editing/editing_fixture.h"

namespace vkn::test {
namespace {

class ObjectStepTest : public EditingTest {
 protected:
  using EditingTest::ctl;
  using EditingTest::Select;

  std::string Text() { return MapFileText(map()); }
  UndoStack& history() { return map().History(); }
};

// However many units a map has, a change of one weapon, team, sprite, template or of the map's
// attributes keeps that one object's values: far less than a unit's worth per unit.
TEST_F(ObjectStepTest, AChangeOfOneObjectKeepsThatObjectAndNotTheMap) {
  const WeaponPtr gun = AddWeapon("Gun", 3);
  const TeamPtr red = map().Teams().Add("Red", 0x0000FF);
  const SpritePtr boat = map().Sprites().Add("Boat");
  const UnitPtr tank = map().Templates().Add(1, 1, 2, "Tank");
  for (int i = 0; i < 400; ++i) AddUnit("U" + std::to_string(i), i % 20, i / 20, red, gun);
  struct Case {
    const char* name;
    std::function<ObjectValues()> values;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"weapon", [&] { return ObjectValues(WeaponValues::Of(*gun)); },
       [&] { gun->SetMaxRange(9); }},
      {"team", [&] { return ObjectValues(TeamValues::Of(*red)); },
       [&] { red->SetColor(0x00FF00); }},
      {"sprite", [&] { return ObjectValues(SpriteValues::Of(*boat)); },
       [&] { boat->SetImageWidth(8); }},
      {"template", [&] { return ObjectValues(TemplateValues::Of(map(), *tank)); },
       [&] { map().Templates().Item("Tank")->SetSpeed(33); }},
  };
  std::string unitText;
  AppendUnitElement(unitText, *map().Units().Item(1));
  for (const Case& c : cases) {
    const std::string before = Text();
    ObjectValues was = c.values();
    c.change();
    const std::string after = Text();
    ASSERT_NE(after, before) << c.name;
    history().Push(
        std::make_unique<ObjectEdited>(kIdUndoChangeProperty, std::move(was), c.values()));
    EXPECT_LT(history().Bytes(), 4 * unitText.size()) << c.name;
    ASSERT_TRUE(history().Undo());
    EXPECT_TRUE(Text() == before) << c.name;
    ASSERT_TRUE(history().Redo());
    EXPECT_TRUE(Text() == after) << c.name;
    history().Clear();
  }
}

// Units taken off the map are kept at the size of their element texts, however the writer of those
// texts grows its buffer.
TEST_F(ObjectStepTest, DeletedUnitsAreKeptAtTheSizeOfTheirTexts) {
  std::vector<UnitPtr> units;
  for (int i = 0; i < 200; ++i) units.push_back(AddUnit("U" + std::to_string(i), i % 20, i / 20));
  std::string unitText;
  AppendUnitElement(unitText, *units.front());
  unitText.shrink_to_fit();
  Select(units);
  ctl().Editor().Delete();
  ASSERT_EQ(map().Units().Count(), 0);
  ASSERT_EQ(history().Count(), 1u);
  EXPECT_LT(history().Bytes(), 2 * units.size() * (unitText.size() + 64));
}

// A unit made anew by a step undone after a sprite was deleted reads the sprite's name, which the
// map no longer has; undoing the delete draws it with that sprite again, as before.
TEST_F(ObjectStepTest, AnUndoneDeleteReachesUnitsThatOtherStepsMadeAnew) {
  const SpritePtr boat = map().Sprites().Add("Boat");
  const UnitPtr bravo = AddUnit("Bravo", 4, 4);
  bravo->SetSprite(boat);
  const WeaponPtr rifle = AddWeapon("Rifle", 2);
  rifle->SetSprite(boat);
  const std::string start = Text();

  auto deleted = std::make_unique<ObjectDeleted>(DeletedObject::kSprite, "Boat");
  ASSERT_TRUE(deleted->Delete(map()));
  history().Push(std::move(deleted));
  // Bravo renamed and back: the rename's undo reads Bravo from its text.
  std::vector<UnitRecord> was = RecordUnits(map(), {map().Units().Item("Bravo")});
  map().Units().Item("Bravo")->SetName("Bruno");
  std::vector<UnitRecord> now = RecordUnits(map(), {map().Units().Item("Bruno")});
  history().Push(
      std::make_unique<UnitsChanged>(kIdUndoRenameObject, std::move(was), std::move(now)));
  ASSERT_TRUE(history().Undo());
  ASSERT_NE(map().Units().Item("Bravo"), bravo) << "the unit was made anew";

  ASSERT_TRUE(history().Undo());
  EXPECT_EQ(map().Sprites().Item("Boat"), boat);
  EXPECT_EQ(map().Units().Item("Bravo")->GetSprite(), boat);
  EXPECT_EQ(rifle->GetSprite(), boat);
  EXPECT_TRUE(Text() == start);
}

// A delete that finds nothing of the name deletes nothing and is no step.
TEST_F(ObjectStepTest, DeletingAnObjectTheMapDoesNotHaveChangesNothing) {
  const std::string start = Text();
  for (DeletedObject kind : {DeletedObject::kWeapon, DeletedObject::kTeam, DeletedObject::kTemplate,
                             DeletedObject::kSprite}) {
    ObjectDeleted step(kind, "Nowhere");
    EXPECT_FALSE(step.Delete(map()));
  }
  EXPECT_TRUE(Text() == start);
}

}  // namespace
}  // namespace vkn::test
