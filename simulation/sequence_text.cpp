#include "simulation/sequence_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/text_number.h"

namespace vkn {
namespace {

std::size_t FindPrefix(std::string_view text, std::size_t from) {
  auto equalNoCase = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  if (from >= text.size()) return std::string_view::npos;
  auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                        kStatementPrefix.begin(), kStatementPrefix.end(), equalNoCase);
  return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

bool HasLineBreak(std::string_view part) {
  return part.find_first_of("\r\n") != std::string_view::npos;
}

// The quote that closes a key starting at keyStart: a doubled quote stands for one quote of the
// key. npos when the key is not closed.
std::size_t ClosingQuote(std::string_view text, std::size_t keyStart, std::string* key) {
  std::size_t at = keyStart;
  for (;;) {
    const std::size_t quote = text.find('"', at);
    if (quote == std::string_view::npos) return quote;
    key->append(text.substr(at, quote - at));
    if (quote + 1 >= text.size() || text[quote + 1] != '"') return quote;
    *key += '"';
    at = quote + 2;
  }
}

// The action text type + ": " + key is split at its first colon and trimmed: a type that is blank
// or holds a colon would come back as another action, or as none, once the sequence is saved.
bool SoundType(std::string_view type) {
  return !TrimBlanks(type).empty() && type.find(':') == std::string_view::npos;
}

}  // namespace

std::string StatementLine(std::string_view type, std::string_view key) {
  std::string statement(kStatementPrefix);
  statement += type;
  statement += " \"";
  for (char c : key) {
    statement += c;
    if (c == '"') statement += '"';
  }
  statement += '"';
  return statement;
}

std::string StatementOf(std::string_view actionText) {
  const ActionParts parts = SplitAction(actionText);
  return StatementLine(parts.type, parts.key) + "\r\n";
}

// A statement ends at its line: the blank and quote or the closing quote found only on a later
// line belong to another statement, so the broken one is skipped rather than swallowing it.
std::vector<ActionParts> ParseStatements(std::string_view text) {
  std::vector<ActionParts> found;
  std::size_t at = FindPrefix(text, 0);
  while (at != std::string_view::npos) {
    std::size_t typeStart = at + kStatementPrefix.size();
    std::size_t next = typeStart;  // where the scan goes on when this statement is skipped
    std::size_t open = text.find(" \"", typeStart);
    if (open != std::string_view::npos) {
      std::string_view type = text.substr(typeStart, open - typeStart);
      std::size_t keyStart = open + 2;
      std::string key;
      std::size_t close = ClosingQuote(text, keyStart, &key);
      if (close != std::string_view::npos) {
        bool nested = FindPrefix(text, typeStart) < open;  // the next statement's quote
        if (SoundType(type) && !nested && !HasLineBreak(type) && !HasLineBreak(key)) {
          found.push_back({std::string(type), std::move(key)});
          next = close + 1;
        }
      }
    }
    at = FindPrefix(text, next);
  }
  return found;
}

}  // namespace vkn
