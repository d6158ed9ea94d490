/*
 * Checks how a MissileList reuses back stores and how it keeps room for its records. A record gets
 * its store from AttachBackStore before it is appended. Removing the record hands the store to the
 * list's spares, where a later attach of the same size finds it. Reserve sets a capacity that
 * Shrink does not go below, and ReleaseAll gives up both the spares and the room.
 */
#include "simulation/missile_list.h"

#include <gtest/gtest.h>

namespace vkn {
namespace {

MissileState Record(int width, int height) {
  MissileState record{};
  record.ImageWidth = width;
  record.ImageHeight = height;
  return record;
}

// Asks the bitmap itself for its size, so a store of the wrong size is noticed even when the
// record's own fields look right.
int StoreWidth(const MissileState& record) {
  int width = 0, height = 0;
  gdi::GetBitmapSize(static_cast<gdi::HBITMAP>(record.BackBitmap), &width, &height);
  return width;
}

TEST(MissileList, AnEndedRecordsStoreServesTheNextLaunchOfItsSize) {
  MissileList list;
  MissileState first = Record(16, 16);
  list.AttachBackStore(first, nullptr);
  ASSERT_NE(first.BackDC, nullptr);
  const void* dc = first.BackDC;
  list.Append(first, {});
  list.RemoveAt(0);
  EXPECT_EQ(list.SpareStores(), 1);

  MissileState other = Record(8, 16);
  list.AttachBackStore(other, nullptr);
  // The spare is 16 x 16 and must not serve a request for 8 x 16.
  EXPECT_NE(other.BackDC, dc);
  EXPECT_EQ(StoreWidth(other), 8);
  list.Append(other, {});

  MissileState again = Record(16, 16);
  list.AttachBackStore(again, nullptr);
  EXPECT_EQ(again.BackDC, dc);
  EXPECT_EQ(StoreWidth(again), 16);
  EXPECT_EQ(list.SpareStores(), 0);
  list.Append(again, {});
  EXPECT_EQ(list.Count(), 2);
}

TEST(MissileList, KeepsNoMoreStoresThanWereInUseTogether) {
  MissileList list;
  for (int round = 0; round < 50; ++round) {
    for (int k = 0; k < 3; ++k) {
      MissileState record = Record(16, 16);
      list.AttachBackStore(record, nullptr);
      list.Append(record, {});
    }
    while (!list.Empty()) list.RemoveAt(list.Count() - 1);
    // Without reuse the 50 rounds would pile up 150 stores.
    EXPECT_EQ(list.SpareStores(), 3) << round;
  }
  list.ReleaseAll();
  EXPECT_EQ(list.SpareStores(), 0);
}

// A run's start reserves room for a volley; emptying the list between volleys keeps it, room
// grown past it is given back with the records kept, and the run's end gives back everything.
TEST(MissileList, ReservedRoomStaysUntilEverythingIsReleased) {
  MissileList list;
  list.Reserve(500);
  EXPECT_GE(list.Capacity(), 500);
  for (int k = 0; k < 300; ++k) list.Append(Record(0, 0), {});
  while (!list.Empty()) list.RemoveAt(list.Count() - 1);
  list.Shrink();
  EXPECT_GE(list.Capacity(), 500);

  for (int k = 0; k < 3000; ++k) {
    MissileState record = Record(0, 0);
    // The number marks each record, so the check below shows that the first ten survive the move
    // to smaller storage in order.
    record.TargetCellX = k;
    list.Append(record, {});
  }
  while (list.Count() > 10) list.RemoveAt(list.Count() - 1);
  list.Shrink();
  EXPECT_GE(list.Capacity(), 500);
  EXPECT_LT(list.Capacity(), 3000);
  ASSERT_EQ(list.Count(), 10);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(list.At(k).TargetCellX, k);

  list.ReleaseAll();
  EXPECT_EQ(list.Capacity(), 0);
}

}  // namespace
}  // namespace vkn
