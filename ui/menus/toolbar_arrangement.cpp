/*
 * Converts a toolbar arrangement to and from its settings text and reconciles a saved one with the
 * current definition. RestoreArrangement parses the text through ParseText and ParseEntry, filters
 * the result against the definition, then appends the buttons still missing. Bad tokens are
 * dropped one at a time, so the rest of the text still counts.
 */
#include "ui/menus/toolbar_arrangement.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vkn {
namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<ToolbarEntry> ParseEntry(std::string_view token) {
  token = Trim(token);
  if (token == "|") return ToolbarEntry::Separator();
  if (token == "_") return ToolbarEntry::Placeholder();
  bool hidden = false;
  if (!token.empty() && token.front() == '!') {
    hidden = true;
    token.remove_prefix(1);
  }
  if (token.size() < 2 || token.front() != '#') return std::nullopt;
  int id = 0;
  const char* first = token.data() + 1;
  const char* last = token.data() + token.size();
  auto [end, error] = std::from_chars(first, last, id);
  // The number must fill the token: "#12x", "#-5" and a value too big for int are rejected.
  if (error != std::errc() || end != last || id <= 0) return std::nullopt;
  return ToolbarEntry::Button(id, hidden);
}

std::vector<ToolbarEntry> ParseText(std::string_view text) {
  std::vector<ToolbarEntry> entries;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    if (auto entry = ParseEntry(text.substr(0, comma))) entries.push_back(*entry);
    // With no comma left, substr has already taken the last entry whole, so the loop ends here.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return entries;
}

bool Offers(const ToolbarArrangement& definition, int command) {
  return std::any_of(definition.begin(), definition.end(), [command](const ToolbarEntry& e) {
    return e.kind == ToolbarEntry::Kind::kButton && e.command == command;
  });
}

}  // namespace

std::string ArrangementToText(const ToolbarArrangement& arrangement) {
  std::string text;
  for (const ToolbarEntry& entry : arrangement) {
    // Works as a first-entry test because each kind appends at least one character.
    if (!text.empty()) text += ',';
    switch (entry.kind) {
      case ToolbarEntry::Kind::kSeparator:
        text += '|';
        break;
      case ToolbarEntry::Kind::kPlaceholder:
        text += '_';
        break;
      case ToolbarEntry::Kind::kButton:
        if (entry.hidden) text += '!';
        text += '#' + std::to_string(entry.command);
        break;
    }
  }
  return text;
}

// With buttons 1, 2, 3 defined, "#3,|,!#1,#3,#9" becomes "#3,|,!#1,#2": the second 3 is a repeat,
// 9 is not offered, and 2 is added at the end.
ToolbarArrangement RestoreArrangement(std::string_view text, const ToolbarArrangement& definition) {
  const std::vector<ToolbarEntry> saved = ParseText(text);
  ToolbarArrangement result;
  std::vector<int> placed;
  for (const ToolbarEntry& entry : saved) {
    if (entry.kind == ToolbarEntry::Kind::kButton) {
      if (!Offers(definition, entry.command)) continue;
      if (std::find(placed.begin(), placed.end(), entry.command) != placed.end()) continue;
      placed.push_back(entry.command);
    }
    result.push_back(entry);
  }
  // Judged by buttons, so a readable text without a usable one, such as "|,_", also yields the
  // definition.
  if (placed.empty()) return definition;
  for (const ToolbarEntry& entry : definition) {
    if (entry.kind != ToolbarEntry::Kind::kButton) continue;
    if (std::find(placed.begin(), placed.end(), entry.command) == placed.end()) {
      result.push_back(ToolbarEntry::Button(entry.command));
    }
  }
  return result;
}

}  // namespace vkn
