// The in-memory settings store, clipboard and cursor.
#include <gtest/gtest.h>

#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"

namespace {

using plat::MemorySettingsStore;

TEST(MemorySettingsStore, MissingKeyReadsAsNothing) {
  MemorySettingsStore store;
  // A missing key gives nullopt, not an empty string, so a caller can tell it from a value stored
  // as empty.
  EXPECT_EQ(store.Read("Vornak", "Settings", "LangID"), std::nullopt);
}

TEST(MemorySettingsStore, ValuesAreAddressedByApplicationSectionAndKey) {
  MemorySettingsStore store;
  store.Write("Vornak", "Settings", "Font", "Arial");
  // The same key in another section or application is a separate entry and must not replace the
  // first.
  store.Write("Vornak", "9001", "Font", "layout");
  store.Write("Other", "Settings", "Font", "other");
  store.Write("Vornak", "Settings", "Font", "Tahoma");  // overwrites
  store.Write("Vornak", "Settings", "Empty", "");       // an empty value still exists
  EXPECT_EQ(store.Read("Vornak", "Settings", "Font"), "Tahoma");
  EXPECT_EQ(store.Read("Vornak", "9001", "Font"), "layout");
  EXPECT_EQ(store.Read("Other", "Settings", "Font"), "other");
  EXPECT_EQ(store.Read("Vornak", "Settings", "Empty"), "");
  // Five writes leave four entries, because the second write to the same application, section and
  // key replaced the first.
  EXPECT_EQ(store.Size(), 4u);
}

TEST(MemorySettingsStore, ListsEraseAndClear) {
  MemorySettingsStore store;
  store.Write("Vornak", "Settings", "B", "2");
  store.Write("Vornak", "Settings", "A", "1");
  std::vector<MemorySettingsStore::Entry> expected{{"Vornak", "Settings", "A", "1"},
                                                   {"Vornak", "Settings", "B", "2"}};
  // B was written before A, yet the entries are expected in key order, so the listing does not
  // depend on the order of writes.
  EXPECT_EQ(store.Entries(), expected);
  EXPECT_TRUE(store.Erase("Vornak", "Settings", "A"));
  // Erase tells whether there was something to remove, so repeating it returns false.
  EXPECT_FALSE(store.Erase("Vornak", "Settings", "A"));
  EXPECT_EQ(store.Size(), 1u);
  store.Clear();
  EXPECT_TRUE(store.Entries().empty());
}

TEST(MemoryClipboard, KeepsTheLastText) {
  plat::MemoryClipboard clipboard;
  EXPECT_EQ(clipboard.GetText(), "");
  clipboard.SetText("Unit1\r\nUnit2");
  EXPECT_EQ(clipboard.GetText(), "Unit1\r\nUnit2");
  // Only SetText counts as a write; the two reads leave the count at 1.
  EXPECT_EQ(clipboard.WriteCount(), 1);
}

TEST(RecordingCursorService, RemembersEveryChange) {
  plat::RecordingCursorService cursor;
  EXPECT_EQ(cursor.Cursor(), plat::CursorShape::Arrow);
  cursor.SetCursor(plat::CursorShape::Wait);
  cursor.SetCursor(plat::CursorShape::Arrow);
  // The history holds the shapes passed to SetCursor, without the Arrow the service starts with.
  EXPECT_EQ(cursor.History(),
            (std::vector<plat::CursorShape>{plat::CursorShape::Wait, plat::CursorShape::Arrow}));
}

}  // namespace
