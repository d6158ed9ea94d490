// The text form of a list of actions, as the clipboard, drag and drop and the map file's Sequence
// element carry it: one statement per action,
//   VKNMap1.<type> "<key>"<CR><LF>
// A double quote inside the key is written twice, as the statement language reads it. Marks are
// not part of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulation/sequence_action.h"

namespace vkn {

inline constexpr std::string_view kStatementPrefix = "VKNMap1.";

// The statement of one action text (split into type and key first), with its line end.
std::string StatementOf(std::string_view actionText);
// "VKNMap1." + type + " \"" + key + "\"", a quote in key doubled; no line end.
std::string StatementLine(std::string_view type, std::string_view key);

// The statements found in text, in order. Everything outside them is ignored; the prefix is found
// without regard to letter case. A statement whose type is blank or holds a colon (its action
// text would not split back into it), or that lacks the blank and double quote after its type or
// the closing double quote on its own line, is skipped.
std::vector<ActionParts> ParseStatements(std::string_view text);

}  // namespace vkn
