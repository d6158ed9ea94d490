/*
 * Builds and splits the one-line text of an action, and maps its mark with functions that keep no
 * state. A mark holds two facts in one number, a breakpoint and the current position, so the
 * functions that return a mark change one fact and keep the other. They hand kMarkDisabled back
 * unchanged.
 */
#include "simulation/sequence_action.h"

#include "base/text_number.h"

namespace vkn {

std::string ActionText(std::string_view type, std::string_view key) {
  std::string text(type);
  text += ": ";
  text += key;
  return text;
}

ActionParts SplitAction(std::string_view text) {
  // Later colons stay in the key: "UnitAttack: A:B" gives "UnitAttack" and "A:B", while "NextTurn:
  // " gives an empty key.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    std::string whole(TrimBlanks(text));
    return {whole, whole};
  }
  return {std::string(TrimBlanks(text.substr(0, colon))),
          std::string(TrimBlanks(text.substr(colon + 1)))};
}

bool HasBreakpoint(int mark) {
  return mark == kMarkBreakpoint || mark == kMarkCurrentBreakpoint;
}

bool IsCurrent(int mark) {
  return mark == kMarkCurrent || mark == kMarkCurrentBreakpoint;
}

int WithCurrentMark(int mark) {
  if (mark == kMarkPlain) return kMarkCurrent;
  if (mark == kMarkBreakpoint) return kMarkCurrentBreakpoint;
  // Marks that are already current land here, so applying it twice does no harm.
  return mark;
}

int WithoutCurrentMark(int mark) {
  if (mark == kMarkCurrent) return kMarkPlain;
  if (mark == kMarkCurrentBreakpoint) return kMarkBreakpoint;
  return mark;
}

int ToggledBreakpoint(int mark) {
  switch (mark) {
    case kMarkPlain:
      return kMarkBreakpoint;
    case kMarkBreakpoint:
      return kMarkPlain;
    case kMarkCurrent:
      return kMarkCurrentBreakpoint;
    case kMarkCurrentBreakpoint:
      return kMarkCurrent;
    default:
      return mark;
  }
}

std::string_view MarkIconKey(int mark) {
  switch (mark) {
    case kMarkBreakpoint:
      return "breakpoint";
    case kMarkCurrent:
      return "current";
    case kMarkDisabled:
      return "disabled";
    case kMarkCurrentBreakpoint:
      return "current-breakpoint";
    default:
      return "";
  }
}

}  // namespace vkn
