// Accelerators, the rule that only an enabled main-menu item runs, the menu bar's mnemonics, and
// how Qt keys become key codes.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "ui/menus/accelerator_table.h"
#include "ui/menus/keyboard_commands.h"
#include "ui/menus/main_menu_states.h"
#include "ui/menus/virtual_keys.h"

namespace vkn {
namespace {

// Follows a key press to the command it runs. VirtualKeyOf and ShiftStateOf turn Qt's key and
// modifiers into a key code and shift state, AcceleratorTable finds the command for that pair, and
// TranslateAccelerator runs it only if the main menu holds it enabled. Tables and menus are built
// in memory by the small helpers below, so no resource is loaded. Menu bar mnemonics are checked
// separately, from the titles alone.
constexpr std::uint8_t kVirt = Accelerator::kVirtKey | Accelerator::kNoInvert;

Accelerator Accel(std::uint8_t flags, std::uint16_t key, std::uint16_t command) {
  return {flags, key, command};
}

MenuItem Item(int command, const std::string& text = "x", bool grayed = false) {
  MenuItem item;
  item.text = text;
  item.command = command;
  item.grayed = grayed;
  return item;
}

// Popups may be nested in items, which is how the tests build sub-menus.
MenuItem Popup(const std::string& text, std::vector<MenuItem> items) {
  MenuItem popup;
  popup.text = text;
  popup.popup = true;
  popup.items = std::move(items);
  return popup;
}

// A key code with its shift state, and the command Find should return for them.
struct MatchCase {
  int key;
  int shift;
  int command;  // 0: none matches
};

class AcceleratorMatchTest : public ::testing::TestWithParam<MatchCase> {
 protected:
  void SetUp() override {
    // Key 120 is bound twice with different modifiers, so both must be told apart. The order
    // matters too: 57634 has to stay ahead of 57635 for the duplicate Ctrl+C to test that the
    // first entry wins.
    table.Load({Accel(kVirt | Accelerator::kControl, 'C', 57634),
                Accel(kVirt | Accelerator::kShift | Accelerator::kControl, 120, 20051),
                Accel(kVirt, 120, 20050),
                // Without no-invert an entry never matches.
                Accel(Accelerator::kVirtKey | Accelerator::kControl, 'V', 57637),
                Accel(kVirt | Accelerator::kAlt, 'X', 20099),
                // A later entry for the same key loses to the first.
                Accel(kVirt | Accelerator::kControl, 'C', 57635)});
  }
  AcceleratorTable table;
};

// Modifiers must match exactly: Ctrl+Shift+C finds nothing although Ctrl+C is bound, and Ctrl with
// key 120 does not fall back to the plain entry.
TEST_P(AcceleratorMatchTest, MatchesKeyAndExactFlags) {
  EXPECT_EQ(table.Find(GetParam().key, GetParam().shift), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AcceleratorMatchTest,
    ::testing::Values(MatchCase{'C', kCtrlKey, 57634}, MatchCase{'C', kCtrlKey | kShiftKey, 0},
                      MatchCase{'C', 0, 0}, MatchCase{120, kCtrlKey | kShiftKey, 20051},
                      MatchCase{120, kCtrlKey, 0}, MatchCase{120, 0, 20050},
                      MatchCase{120, kShiftKey, 0}, MatchCase{'V', kCtrlKey, 0},
                      MatchCase{'X', kAltKey, 20099}, MatchCase{'X', kAltKey | kCtrlKey, 0},
                      MatchCase{0, 0, 0}));

TEST(AcceleratorTable, WantedFlagsAddModifiersToVirtualKeyAndNoInvert) {
  // With no modifier the result is 3, the virtual-key and no-invert flags. Shift and Ctrl together
  // add 12, which makes 15, and Alt adds 16, which makes 31.
  EXPECT_EQ(AcceleratorTable::WantedFlags(0), 3);
  EXPECT_EQ(AcceleratorTable::WantedFlags(kShiftKey | kCtrlKey), 15);
  EXPECT_EQ(AcceleratorTable::WantedFlags(kShiftKey | kCtrlKey | kAltKey), 31);
}

TEST(AcceleratorTable, KeepsAtMostFiftyEntriesOfFiftyOne) {
  std::vector<Accelerator> many;
  for (int i = 0; i < 60; ++i) {
    // Entry i gets key 112 + i and command 1000 + i, so a found command tells which entry matched.
    many.push_back(Accel(kVirt, static_cast<std::uint16_t>(112 + i), 1000 + i));
  }
  AcceleratorTable table;
  table.Load(many);
  // Of the 60 entries loaded, those at index 0 to 49 are kept. Index 50 exists but stays zero, so
  // key 161 finds 1049 and key 162 finds nothing.
  ASSERT_EQ(table.Entries().size(), 51u);
  EXPECT_EQ(table.Find(112 + 49, 0), 1049);
  EXPECT_EQ(table.Find(112 + 50, 0), 0);
  EXPECT_EQ(table.Entries()[50], Accelerator{});
  // A zero entry is no binding for key 0.
  EXPECT_EQ(table.Find(0, 0), 0);
}

// Four bindings meet a menu in which each stands differently: 57603 is enabled, 57601 is grayed,
// 20010 lies in a nested popup and 20071 is missing.
class TranslateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.Load({Accel(kVirt | Accelerator::kControl, 'S', 57603),
                Accel(kVirt | Accelerator::kControl, 'O', 57601), Accel(kVirt, 46, 20010),
                Accel(kVirt, 116, 20071)});
    menu.Load({Popup("&File", {Item(57603), Item(57601, "Open", true)}),
               Popup("&Edit", {Popup("&More", {Item(20010)})})});
  }
  // Returns whether the key was handled and records the command in ran, so a test can check both
  // that it ran and in what order.
  bool Press(int key, int shift) {
    return TranslateAccelerator(table, menu, key, shift, [this](int id) { ran.push_back(id); });
  }
  AcceleratorTable table;
  MainMenuStates menu;
  std::vector<int> ran;
};

TEST_F(TranslateTest, EnabledMainMenuItemRunsAndIsHandled) {
  EXPECT_TRUE(Press('S', kCtrlKey));
  EXPECT_TRUE(Press(46, 0));  // from a sub-menu of a sub-menu
  EXPECT_EQ(ran, (std::vector<int>{57603, 20010}));
}

TEST_F(TranslateTest, DisabledOrAbsentItemDoesNothingAndTheKeyGoesOn) {
  EXPECT_FALSE(Press('O', kCtrlKey));  // grayed in the resource
  EXPECT_FALSE(Press(116, 0));         // only on a toolbar, not in the main menu
  // An item disabled at run time must block its key just as one grayed from the start does.
  menu.SetEnabled(57603, false);
  EXPECT_FALSE(Press('S', kCtrlKey));
  EXPECT_FALSE(Press('Q', kCtrlKey));  // no binding
  EXPECT_TRUE(ran.empty());
  // Enabling lifts the initial graying, so the key that was refused above now runs its command.
  menu.SetEnabled(57601, true);
  EXPECT_TRUE(Press('O', kCtrlKey));
  EXPECT_EQ(ran, std::vector<int>{57601});
}

TEST(MainMenuStates, AbsentCommandsStayAbsent) {
  MainMenuStates menu;
  menu.Load({Popup("&View", {Item(59392)})});
  // Setting a state must not add the command to the menu; otherwise its accelerator would begin to
  // run.
  menu.SetEnabled(20071, true);
  EXPECT_FALSE(menu.Contains(20071));
  EXPECT_FALSE(menu.Enabled(20071));
  menu.SetChecked(59392, true);
  EXPECT_TRUE(menu.Checked(59392));
}

// A doubled ampersand is a literal one and marks no key, and a trailing one has nothing to mark.
// The key is returned in upper case: "Se&quence" gives 'Q'.
TEST(MenuMnemonics, FindTheButtonOfAKey) {
  const std::vector<std::string> titles{"&File", "&Edit", "Se&quence", "R&&D", "&Help"};
  EXPECT_EQ(MnemonicOf("Se&quence"), 'Q');
  EXPECT_EQ(MnemonicOf("R&&D"), 0);
  EXPECT_EQ(MnemonicOf("Plain"), 0);
  EXPECT_EQ(MnemonicOf("End&"), 0);
  EXPECT_EQ(MenuBarButtonForKey(titles, 'E'), 1);
  EXPECT_EQ(MenuBarButtonForKey(titles, 'Q'), 2);
  // No match is -1 because 0 is the first button's index.
  EXPECT_EQ(MenuBarButtonForKey(titles, 'D'), -1);
  EXPECT_EQ(MenuBarButtonForKey(titles, 'Z'), -1);
  EXPECT_EQ(MenuBarButtonForKey(titles, 112), -1);  // F1 is no mnemonic
}

// Letters and digits map to their ASCII codes and function keys count up from 112. A keypad key
// differs from the same key on the main block, so 7 gives 55 or 103, and a key without a code
// gives 0.
TEST(VirtualKeys, QtKeysBecomeKeyCodes) {
  EXPECT_EQ(VirtualKeyOf(Qt::Key_S), 'S');
  EXPECT_EQ(VirtualKeyOf(Qt::Key_7), '7');
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F1), 112);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F10), 121);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Delete), 46);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Insert), 45);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Left), 37);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Menu), 93);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_7, true), 103);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Plus, true), 107);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Eacute), 0);
  const QKeyEvent event(QEvent::KeyPress, Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(VirtualKeyOf(event), 120);
  EXPECT_EQ(ShiftStateOf(event.modifiers()), kShiftKey | kCtrlKey);
  // The keypad flag is no shift state and must be left out.
  EXPECT_EQ(ShiftStateOf(Qt::AltModifier | Qt::KeypadModifier), kAltKey);
}

}  // namespace
}  // namespace vkn
