// One action of a unit sequence: its text ("UnitAttack: Unit1"), its mark (the small icon of its
// list item) and the view state the lists keep for it.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

inline constexpr std::string_view kActionUnitAttack = "UnitAttack";
inline constexpr std::string_view kActionTeamAttack = "TeamAttack";
inline constexpr std::string_view kActionNextTurn = "NextTurn";

// Marks, with the numbers of the small icons that show them.
enum SequenceMark : int {
  kMarkPlain = 0,
  kMarkBreakpoint = 1,
  kMarkCurrent = 2,
  kMarkDisabled = 3,  // never current, skipped when played
  kMarkCurrentBreakpoint = 4
};

struct SequenceAction {
  std::string text;
  int mark = kMarkPlain;
  bool selected = false;
  bool dragged = false;  // offered by the drag in progress
};

struct ActionParts {
  std::string type;
  std::string key;
};

// type + ": " + key.
std::string ActionText(std::string_view type, std::string_view key);
// Split at the first ":" with blanks trimmed on both sides; without a ":" both parts are the
// whole (trimmed) text.
ActionParts SplitAction(std::string_view text);

bool HasBreakpoint(int mark);
bool IsCurrent(int mark);
// 0 -> 2 and 1 -> 4; other marks stay.
int WithCurrentMark(int mark);
// 2 -> 0 and 4 -> 1; other marks stay.
int WithoutCurrentMark(int mark);
// 0 <-> 1 and 2 <-> 4; a disabled action stays disabled.
int ToggledBreakpoint(int mark);
// The name of the picture a view shows for mark: "", "breakpoint", "current", "disabled",
// "current-breakpoint".
std::string_view MarkIconKey(int mark);

}  // namespace vkn
