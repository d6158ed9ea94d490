/*
 * Turns a NUL-separated dialog filter into Qt name filters: the text is split at the NULs, taken
 * two parts at a time, description first, and each pair is rebuilt as one string.
 */
#include "ui/platform/file_filter.h"

namespace plat {
namespace {

// A closing double NUL leaves one empty part at the end, which ToQtNameFilters() drops as half a
// pair.
std::vector<std::string> SplitAtNul(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// "*.vkm;*.xml" -> "*.vkm *.xml"; "*.*" -> "*".
std::string QtPatterns(const std::string& patterns) {
  std::string out;
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find_first_of("; ", start);
    if (end == std::string::npos) end = patterns.size();
    std::string one = patterns.substr(start, end - start);
    if (one == "*.*") one = "*";
    // Empty pieces are skipped, so "*.vkm; *.xml", with two separators in a row, still gives
    // "*.vkm *.xml".
    if (!one.empty()) out += (out.empty() ? "" : " ") + one;
    start = end + 1;
  }
  return out.empty() ? "*" : out;
}

// Descriptions often repeat their patterns, "Maps (*.vkm)"; Qt reads the patterns from the last
// parentheses, so those must be the real ones.
std::string WithoutTrailingPatterns(const std::string& description) {
  std::string d = Trim(description);
  if (d.empty() || d.back() != ')') return d;
  std::size_t open = d.rfind('(');
  // Parentheses without a '*' are ordinary text: "Maps (old)" stays whole, while "Maps (*.vkm)"
  // becomes "Maps".
  if (open == std::string::npos || d.find('*', open) == std::string::npos) return d;
  return Trim(d.substr(0, open));
}

}  // namespace

std::vector<std::string> ToQtNameFilters(const std::string& filter) {
  std::vector<std::string> parts = SplitAtNul(filter);
  std::vector<std::string> filters;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = QtPatterns(parts[i + 1]);
    std::string description = WithoutTrailingPatterns(parts[i]);
    // A description that was nothing but patterns is empty by now: "(*.vkm)" with "*.vkm" ends as
    // "*.vkm (*.vkm)".
    if (description.empty()) description = patterns;
    filters.push_back(description + " (" + patterns + ")");
  }
  return filters;
}

}  // namespace plat
