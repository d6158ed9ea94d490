#include "model/keyed_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/data_block.h"
#include "model/item_header.h"
#include "model/item_slots.h"
#include "model/key_fold.h"
#include "model/key_index.h"

namespace vkn {
namespace {

struct Thing {
  ItemHeader<Thing> header;
};
using ThingPtr = std::shared_ptr<Thing>;

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VknError& e) {
    return e.Number();
  }
  return 0;
}

ThingPtr AddThing(KeyedList<Thing>& list, const std::string& name) {
  auto t = std::make_shared<Thing>();
  AddItem(t, list, nullptr, t->header, name, "Thing");
  return t;
}

TEST(KeyedList, KeysCollideWithoutRegardToCase) {
  KeyedList<Thing> list;
  list.Add(std::make_shared<Thing>(), "Orc");
  EXPECT_EQ(ErrorOf([&] { list.Add(std::make_shared<Thing>(), "orc"); }), kErrKeyInUse);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.KeyExists("ORC"));
  EXPECT_EQ(list.Item("oRc"), list.Item(1));
}

TEST(KeyedList, FoldsAccentedAndCyrillicLettersToo) {
  EXPECT_EQ(FoldKey("ÄRGER"), FoldKey("ärger"));
  EXPECT_EQ(FoldKey("Ωmega"), FoldKey("ωMEGA"));
  EXPECT_EQ(FoldKey("ТАНК"), FoldKey("танк"));
  EXPECT_NE(FoldKey("Orc1"), FoldKey("Orc2"));
}

// Long ASCII runs are folded a word at a time: the letters next to the capitals must stay, and
// a non-ASCII letter in any place of a word or of the tail must still be folded.
TEST(KeyedList, FoldsEveryPlaceOfLongKeys) {
  const struct {
    std::string key, folded;
  } cases[] = {
      {"@AZ[`az{", "@az[`az{"},
      {"UNIT1234", "unit1234"},
      {"UNIT10000", "unit10000"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"},
      {"\x01\x1F\x7F-_^]~?", "\x01\x1F\x7F-_^]~?"},
      {"ÄBCDEFGHIJ", "äbcdefghij"},
      {"ABCDEFGÄHIJKLMNOP", "abcdefgähijklmnop"},
      {"ABCDEFGHÄ", "abcdefghä"},
      {"PANZER-ТАНК-TANK", "panzer-танк-tank"},
      {"ABCDEFGH\xC3", "abcdefgh\xC3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldKey(c.key), c.folded) << c.key;
}

TEST(KeyedList, ReportsTheNumberedErrors) {
  KeyedList<Thing> list;
  list.Add(std::make_shared<Thing>(), "a");
  EXPECT_EQ(ErrorOf([&] { list.Item("b"); }), kErrKeyNotFound);
  EXPECT_EQ(ErrorOf([&] { list.Item(0); }), kErrOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Item(2); }), kErrOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Remove(2); }), kErrOutOfRange);
  EXPECT_EQ(ErrorOf([&] { list.Remove("zz"); }), kErrKeyNotFound);
  EXPECT_EQ(ErrorOf([&] { list.Item(""); }), kErrKeyNotFound);
}

TEST(KeyedList, InsertsBeforeAPositionAndShiftsOnRemoval) {
  KeyedList<Thing> list;
  auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>(), c = std::make_shared<Thing>();
  list.Add(a, "a");
  list.Add(c, "c");
  list.Add(b, "b", 2);
  EXPECT_EQ(list.Item(2), b);
  list.Remove(1);
  EXPECT_EQ(list.Item(1), b);
  EXPECT_EQ(list.Item(2), c);
  EXPECT_FALSE(list.KeyExists("a"));
  EXPECT_EQ(ErrorOf([&] { list.Add(a, "a", 3); }), kErrOutOfRange);
  EXPECT_EQ(list.Count(), 2);
}

// Removals near the front and near the back take different ways; whichever is taken, the list
// reads as if the entry had been cut out.
TEST(KeyedList, RemovalsAnywhereKeepOrderPositionsAndKeys) {
  KeyedList<Thing> list;
  std::vector<ThingPtr> model;
  for (int i = 0; i < 40; ++i) {
    model.push_back(std::make_shared<Thing>());
    list.Add(model.back(), "k" + std::to_string(i));
  }
  auto remove = [&](int position) {
    list.Remove(position);
    model.erase(model.begin() + (position - 1));
  };
  for (int position : {1, 1, 3, 37, 2, 1, 1, 20, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}) {
    remove(position);
  }
  auto fresh = std::make_shared<Thing>();
  list.Add(fresh, "front", 1);
  model.insert(model.begin(), fresh);
  remove(list.Count());
  ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
  std::vector<ThingPtr> walked;
  for (const auto& entry : list) walked.push_back(entry.item);
  EXPECT_EQ(walked, model);
  EXPECT_EQ(list.Items(), model);
  for (int p = 1; p <= list.Count(); ++p) {
    EXPECT_EQ(list.Item(p), model[static_cast<size_t>(p - 1)]);
    EXPECT_EQ(list.PositionOf(model[static_cast<size_t>(p - 1)].get()), p);
    EXPECT_EQ(list.PositionOfKey(list.KeyAt(p)), p);
  }
  EXPECT_FALSE(list.KeyExists("k0"));
  EXPECT_EQ(list.Item("front"), fresh);
  EXPECT_EQ(ErrorOf([&] { list.Item(list.Count() + 1); }), kErrOutOfRange);
  while (!list.Empty()) list.Remove(1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.begin(), list.end());
  list.Add(fresh, "front");
  EXPECT_EQ(list.Item(1), fresh);
}

TEST(KeyedList, HoldsItemsWithoutKeys) {
  KeyedList<Thing> list;
  auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>();
  list.Add(b);
  list.RemoveItem(b.get());  // the list now finds its items through its table of places
  list.Add(a);
  list.Add(b);
  list.Add(a);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_TRUE(list.RemoveItem(a.get()));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1), b);
  EXPECT_TRUE(list.Contains(a.get()));
  EXPECT_EQ(list.OrderOf(a.get()) > list.OrderOf(b.get()), true);
  EXPECT_TRUE(list.RemoveItem(a.get()));
  EXPECT_FALSE(list.Contains(a.get()));
  EXPECT_FALSE(list.RemoveItem(a.get()));
  EXPECT_EQ(list.Items(), std::vector<ThingPtr>{b});
}

// Removals by item leave gaps that later reads close; whatever comes in between, the list must
// read as if every entry had been cut out at once, and the places it gives must follow the list.
TEST(KeyedList, RemovalsByItemAmongOtherChangesKeepTheList) {
  std::mt19937 random(31);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  KeyedList<Thing> list;
  std::vector<ThingPtr> model;
  std::vector<ThingPtr> gone;
  int made = 0;
  for (int step = 0; step < 4000; ++step) {
    const int action = model.empty() ? 0 : pick(0, 9);
    if (action <= 2) {
      model.push_back(std::make_shared<Thing>());
      list.Add(model.back(), pick(0, 1) ? "t" + std::to_string(++made) : std::string());
    } else if (action <= 6) {
      const std::size_t at = static_cast<std::size_t>(pick(0, static_cast<int>(model.size()) - 1));
      EXPECT_TRUE(list.RemoveItem(model[at].get()));
      gone.push_back(model[at]);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (action == 7) {
      const int position = pick(1, static_cast<int>(model.size()));
      model.insert(model.begin() + (position - 1), std::make_shared<Thing>());
      list.Add(model[static_cast<std::size_t>(position - 1)], {}, position);
    } else if (action == 8) {
      const int position = pick(1, static_cast<int>(model.size()));
      list.Remove(position);
      gone.push_back(model[static_cast<std::size_t>(position - 1)]);
      model.erase(model.begin() + (position - 1));
    } else {
      // Places compared without any read in between, as a search does.
      const ThingPtr& a =
          model[static_cast<std::size_t>(pick(0, static_cast<int>(model.size()) - 1))];
      const ThingPtr& b =
          model[static_cast<std::size_t>(pick(0, static_cast<int>(model.size()) - 1))];
      const std::size_t oa = list.OrderOf(a.get()), ob = list.OrderOf(b.get());
      ASSERT_NE(oa, 0u);
      EXPECT_EQ(list.AtOrder(oa), a);
      const auto ia = std::find(model.begin(), model.end(), a);
      const auto ib = std::find(model.begin(), model.end(), b);
      EXPECT_EQ(oa < ob, ia < ib);
      if (!gone.empty()) EXPECT_EQ(list.OrderOf(gone.back().get()), 0u);
    }
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    if (step % 97 == 0) {
      EXPECT_EQ(list.Items(), model) << step;
      for (const ThingPtr& g : gone) EXPECT_FALSE(list.Contains(g.get()));
    }
  }
  EXPECT_EQ(list.Items(), model);
  for (int p = 1; p <= list.Count(); ++p) {
    EXPECT_EQ(list.PositionOf(model[static_cast<std::size_t>(p - 1)].get()), p);
    if (!list.KeyAt(p).empty()) EXPECT_EQ(list.Item(list.KeyAt(p)), list.Item(p));
  }
}

// A search keeps the places of items while the revision stays: no change of the list, reads that
// close its gaps included, may leave the revision and move a place.
TEST(KeyedList, PlacesMoveOnlyWithTheRevision) {
  std::mt19937 random(47);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  KeyedList<Thing> list;
  std::vector<ThingPtr> all;  // every item ever added
  auto places = [&] {
    std::vector<std::size_t> out;
    for (const ThingPtr& t : all) out.push_back(list.OrderOf(t.get()));
    return out;
  };
  std::vector<std::size_t> before = places();
  std::uint64_t revision = list.StateRevision();
  int unchanged = 0;
  for (int step = 0; step < 3000; ++step) {
    const std::vector<ThingPtr> items = list.Items();
    const int action = items.empty() ? 0 : pick(0, 9);
    if (action <= 2) {
      all.push_back(std::make_shared<Thing>());
      list.Add(all.back(), pick(0, 1) ? "k" + std::to_string(step) : std::string());
    } else if (action == 3) {
      all.push_back(std::make_shared<Thing>());
      list.Add(all.back(), {}, pick(1, list.Count()));
    } else if (action <= 5) {
      list.RemoveItem(items[static_cast<std::size_t>(pick(0, list.Count() - 1))].get());
    } else if (action == 6) {
      list.Remove(pick(1, list.Count()));
    } else if (action == 7) {
      static_cast<void>(list.Item(pick(1, list.Count())));  // a read that closes the gaps
    } else if (action == 8) {
      const int position = pick(1, list.Count());
      if (list.KeyAt(position).empty()) list.Rekey(position, "r" + std::to_string(step));
    } else if (pick(0, 20) == 0) {
      list.Clear();
    }
    const std::vector<std::size_t> after = places();
    if (list.StateRevision() == revision) {
      ++unchanged;
      ASSERT_EQ(after, before) << step;
      ASSERT_EQ(list.Items(), items) << step;
    }
    before = places();  // OrderOf may itself close gaps, which the revision then shows
    revision = list.StateRevision();
  }
  EXPECT_GT(unchanged, 100);  // reads and new keys leave it
  KeyedList<Thing> copy = list;
  EXPECT_NE(copy.StateRevision(), list.StateRevision());
}

// Removals out of long probe runs (the table is kept small and full) must leave every other key
// findable and no removed key behind.
TEST(KeyIndex, AgreesWithAnOrderedMapThroughInsertsAndRemovals) {
  KeyIndex<int> index;
  std::map<std::string, int> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "k" + std::to_string(random() % 300);
    if (random() % 3 == 0) {
      EXPECT_EQ(index.Erase(key), expected.erase(key) == 1);
    } else {
      EXPECT_EQ(index.Insert(key, step), expected.emplace(key, step).second);
    }
    if (step % 997 == 0) {
      for (int k = 0; k < 300; ++k) {
        const std::string probe = "k" + std::to_string(k);
        const int* found = index.Find(probe);
        auto it = expected.find(probe);
        ASSERT_EQ(found != nullptr, it != expected.end()) << probe;
        if (found) {
          EXPECT_EQ(*found, it->second);
        }
      }
    }
  }
  EXPECT_EQ(index.Size(), expected.size());
  index.Clear();
  EXPECT_EQ(index.Find("k1"), nullptr);
  EXPECT_FALSE(index.Erase("k1"));
}

// Keys added without the look-up are found later, removals in between included, and still
// refuse a second entry of the same key.
// Room made ahead, on an empty table or one that holds items already, must keep every item
// findable at its slot, at the sizes where the table would otherwise grow.
TEST(ItemSlots, RoomMadeAheadKeepsEveryItem) {
  struct Case {
    std::size_t before, reserved, after;
  };
  for (const Case& c :
       {Case{0, 0, 1}, Case{0, 12, 12}, Case{0, 13, 13}, Case{5, 1000, 995}, Case{20, 3, 40}}) {
    std::vector<int> things(c.before + c.after);
    ItemSlots slots;
    for (std::size_t i = 0; i < c.before; ++i) ASSERT_TRUE(slots.Insert(&things[i], i));
    slots.Reserve(c.reserved);
    for (std::size_t i = c.before; i < things.size(); ++i) ASSERT_TRUE(slots.Insert(&things[i], i));
    ASSERT_EQ(slots.Size(), things.size());
    for (std::size_t i = 0; i < things.size(); ++i) {
      EXPECT_EQ(slots.Find(&things[i]), i) << c.before << " " << c.reserved << " " << i;
    }
    const int stranger = 0;
    EXPECT_EQ(slots.Find(&stranger), ItemSlots::kNone);
  }
}

TEST(KeyedList, KeysAddedAsKnownUniqueAreFoundAndGuarded) {
  KeyedList<Thing> list;
  auto a = std::make_shared<Thing>();
  auto b = std::make_shared<Thing>();
  auto c = std::make_shared<Thing>();
  list.AddKnownUnique(a, "Alpha");
  list.AddKnownUnique(b, "Beta");
  list.Remove(1);
  list.AddKnownUnique(c, "Gamma");
  EXPECT_FALSE(list.KeyExists("alpha"));
  EXPECT_EQ(list.Item("BETA"), b);
  EXPECT_EQ(list.PositionOfKey("gamma"), 2);
  EXPECT_EQ(ErrorOf([&] { list.Add(a, "beta"); }), kErrKeyInUse);
  list.Add(a, "Alpha");
  list.Remove("beta");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1), c);
  EXPECT_EQ(list.Item("alpha"), a);
}

TEST(Naming, UniqueKeyTakesTheFirstFreeNumber) {
  KeyedList<Thing> list;
  AddThing(list, "Unit1");
  AddThing(list, "unit3");
  EXPECT_EQ(UniqueKey(list, "Unit"), "Unit2");
  EXPECT_EQ(KeyOrUnique(list, "Orc", "Unit"), "Orc");
  EXPECT_EQ(KeyOrUnique(list, "", "Unit"), "Unit2");
}

// Numbers found taken are remembered between calls; a key that leaves (removed or renamed) makes
// its number the first free one again.
TEST(Naming, UniqueKeyFindsNumbersFreedAfterEarlierCalls) {
  KeyedList<Thing> list;
  for (int i = 0; i < 5; ++i) AddThing(list, "");
  EXPECT_EQ(UniqueKey(list, "Thing"), "Thing6");
  list.Remove("thing2");
  EXPECT_EQ(UniqueKey(list, "Thing"), "Thing2");
  AddThing(list, "");
  EXPECT_EQ(UniqueKey(list, "Thing"), "Thing6");
  ThingPtr third = list.Item("Thing3");
  Rename(third.get(), third->header, "Orc");
  EXPECT_EQ(UniqueKey(list, "Thing"), "Thing3");
  AddThing(list, "Thing3");
  AddThing(list, "Thing6");
  EXPECT_EQ(UniqueKey(list, "Thing"), "Thing7");
}

TEST(Naming, AddItemFillsTheHeader) {
  KeyedList<Thing> list;
  AddThing(list, "");
  ThingPtr t = AddThing(list, "");
  EXPECT_EQ(t->header.name, "Thing2");
  EXPECT_EQ(t->header.index, 2);
  EXPECT_EQ(t->header.owner, &list);
}

TEST(Naming, RenameKeepsThePosition) {
  KeyedList<Thing> list;
  AddThing(list, "a");
  ThingPtr b = AddThing(list, "b");
  AddThing(list, "c");
  Rename(b.get(), b->header, "beta");
  EXPECT_EQ(list.Item(2), b);
  EXPECT_EQ(list.Item("BETA"), b);
  EXPECT_FALSE(list.KeyExists("b"));
  EXPECT_EQ(b->header.name, "beta");
}

TEST(Naming, BadRenamesChangeNothing) {
  KeyedList<Thing> list;
  AddThing(list, "a");
  ThingPtr b = AddThing(list, "b");
  EXPECT_EQ(ErrorOf([&] { Rename(b.get(), b->header, ""); }), kErrInvalidValue);
  EXPECT_EQ(ErrorOf([&] { Rename(b.get(), b->header, "A"); }), kErrKeyInUse);
  EXPECT_EQ(b->header.name, "b");
  EXPECT_EQ(list.Item("b"), b);
}

TEST(Naming, RenameToItsOwnNameInAnotherCaseIsAccepted) {
  KeyedList<Thing> list;
  ThingPtr orc = AddThing(list, "orc");
  Rename(orc.get(), orc->header, "Orc");
  EXPECT_EQ(orc->header.name, "Orc");
  EXPECT_EQ(list.KeyAt(1), "Orc");
}

TEST(DataBlock, SizingKeepsValuesAndDefineFillsByPosition) {
  DataBlock block;
  block.Size(2);
  block.Set(0, 7);
  block.Define({1.0, 2.0, 3.0});
  EXPECT_EQ(block.Get(0), 1);
  EXPECT_EQ(block.Get(1), 2);
  EXPECT_EQ(ErrorOf([&] { block.Get(2); }), kErrOutOfRange);
  block.Define({9.0});
  EXPECT_EQ(block.Get(0), 9);
  EXPECT_EQ(block.Get(1), 2);  // no value given: kept
  block.Size(3);
  EXPECT_EQ(block.Get(1), 2);
  EXPECT_EQ(block.Get(2), 0);
  // Across the few values kept inside the block and back.
  block.Size(7);
  block.Set(6, 8);
  EXPECT_EQ(block.Values(), (std::vector<std::int32_t>{9, 2, 0, 0, 0, 0, 8}));
  block.Size(2);
  block.Size(5);
  EXPECT_EQ(block.Values(), (std::vector<std::int32_t>{9, 2, 0, 0, 0}));
  block.Size(-1);
  EXPECT_EQ(block.Count(), 0);
}

TEST(DataBlock, ConversionRoundsHalvesToEvenAndRejectsOverflowWhole) {
  DataBlock block;
  block.Size(3);
  block.Define({2.5, 3.5, -2.5});
  EXPECT_EQ(block.Values(), (std::vector<std::int32_t>{2, 4, -2}));
  EXPECT_EQ(ErrorOf([&] { block.Define({1.0, 5e12}); }), kErrOverflow);
  EXPECT_EQ(block.Get(0), 2);  // nothing stored from the bad call
}

TEST(DataBlock, SaveAndRestore) {
  DataBlock block;
  block.Size(2);
  block.Set(1, 5);
  block.Save();
  block.Set(1, 6);
  block.Restore();
  EXPECT_EQ(block.Get(1), 5);
  block.Size(3);  // the saved copy grows with the block
  block.Set(2, 7);
  block.Restore();
  EXPECT_EQ(block.Get(1), 5);
  EXPECT_EQ(block.Get(2), 0);
  block.Size(6);
  block.Set(5, 3);
  block.Save();
  block.Set(5, 4);
  block.Size(2);
  block.Size(6);  // what was saved beyond the smaller size is gone
  block.Restore();
  EXPECT_EQ(block.Values(), (std::vector<std::int32_t>{0, 5, 0, 0, 0, 0}));
}

TEST(DataBlock, RestoreWithoutSaveGivesZeros) {
  DataBlock block;
  block.Size(2);
  block.Set(0, 4);
  block.Restore();
  EXPECT_EQ(block.Get(0), 0);
  EXPECT_EQ(block.Count(), 2);
}

}  // namespace
}  // namespace vkn
