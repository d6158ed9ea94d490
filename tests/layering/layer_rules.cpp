/*
 * Reads layer rules from a text and holds the quoted includes of a source tree against them. Parse
 * builds the rules first; CheckTree then walks the top folders, and CheckFile maps an include to a
 * folder and asks Refusal whether the including folder may reach it. Broken includes are collected
 * as violations, while bad rules throw. DrawnLayers takes the layers out of a markdown drawing in
 * a form that can be compared with the parsed ones.
 */
#include "layer_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace vkn::layering {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

bool IsSource(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp", ".inc"};
  return kExtensions.count(path.extension().string()) > 0;
}

// A configured build tree inside the sources holds generated files of its own.
bool IsSkipped(const fs::path& dir) {
  const std::string name = dir.filename().string();
  return name.empty() || name[0] == '.' || fs::exists(dir / "CMakeCache.txt");
}

std::string TopFolder(const fs::path& relative) {
  // "base/io/file.h" gives "base"; a file directly in the root gives its own name, which is then
  // looked up like a folder.
  return relative.begin() == relative.end() ? std::string() : relative.begin()->string();
}

// The folder an include names: its first component when that is a folder the rules know, else
// the folder of the file it finds beside the including one. Nothing when neither holds.
std::optional<std::string> IncludedFolder(const std::string& include, const fs::path& root,
                                          const fs::path& file, const LayerRules& rules) {
  const fs::path path(include);
  const std::string first = path.begin()->string();
  // The parent path is required so that a bare file name that equals a folder's name is not taken
  // for that folder. Whether the file exists is not asked here.
  if (path.has_parent_path() && rules.Knows(first)) return first;
  std::error_code error;
  const fs::path beside = fs::weakly_canonical(file.parent_path() / path, error);
  if (error || !fs::exists(beside)) return std::nullopt;
  // Both paths are made canonical first, so that ".." parts and symbolic links do not spoil the
  // comparison. A result that begins with ".." lies outside the root.
  const fs::path relative = beside.lexically_relative(fs::weakly_canonical(root));
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return TopFolder(relative);
}

void CheckFile(const fs::path& root, const fs::path& file, const std::string& folder,
               const LayerRules& rules, std::vector<Violation>& out) {
  // Matches one line at a time and only the quoted form, so includes in angle brackets are not
  // checked.
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::ifstream in(file);
  const std::string name = file.lexically_relative(root).generic_string();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const std::string include = match[1];
    const std::optional<std::string> to = IncludedFolder(include, root, file, rules);
    if (!to) {
      out.push_back({name, number, "\"" + include + "\" is in no folder of the layers"});
    } else if (std::optional<std::string> refusal = rules.Refusal(folder, *to)) {
      out.push_back({name, number, "\"" + include + "\": " + *refusal});
    }
  }
}

}  // namespace

LayerRules LayerRules::Parse(std::string_view text) {
  LayerRules rules;
  std::istringstream in{std::string(text)};
  int number = 0;
  auto fail = [&number](const std::string& why) {
    throw std::runtime_error("line " + std::to_string(number) + ": " + why);
  };
  // Looks in both the layers and the side folders, and must run before the folder is stored, so a
  // repeat within one line is caught too.
  auto claim = [&](const std::string& folder) {
    if (rules.Knows(folder)) fail(folder + " is named twice");
    if (folder == "*" || folder.find('/') != std::string::npos) fail("not a folder: " + folder);
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "side") {
      if (words.size() < 2) fail("a side line names its folder");
      claim(words[1]);
      // The words after the name are what the folder may include: "side tools base" allows base
      // alone, and "side tools" allows nothing but tools itself.
      rules.side_[words[1]] = std::set<std::string>(words.begin() + 2, words.end());
      continue;
    }
    for (const std::string& folder : words) {
      claim(folder);
      // The rank is the number of layers read so far, so the first layer line gets 0 and is the
      // lowest. The line is pushed only after this loop, which gives all its folders the same
      // rank.
      rules.rank_[folder] = static_cast<int>(rules.layers_.size());
    }
    rules.layers_.push_back(words);
  }
  // Waits until all lines are read, since a side line may name a folder that a later line
  // declares.
  for (const auto& [folder, allowed] : rules.side_) {
    for (const std::string& to : allowed) {
      if (to != "*" && !rules.Knows(to)) {
        throw std::runtime_error("side folder " + folder + " may include unknown " + to);
      }
    }
  }
  if (rules.layers_.empty()) throw std::runtime_error("no layers");
  return rules;
}

bool LayerRules::Knows(const std::string& folder) const {
  return rank_.count(folder) > 0 || side_.count(folder) > 0;
}

std::optional<std::string> LayerRules::Refusal(const std::string& from,
                                               const std::string& to) const {
  if (from == to) return std::nullopt;
  // Side folders have no rank, so they are settled by their own list before ranks are compared. A
  // "*" lets them include even a folder the rules do not know.
  if (auto side = side_.find(from); side != side_.end()) {
    if (side->second.count("*") || side->second.count(to)) return std::nullopt;
    return from + "/ may include only " + Join({side->second.begin(), side->second.end()});
  }
  auto fromRank = rank_.find(from);
  if (fromRank == rank_.end()) return from + "/ is in no layer";
  if (side_.count(to)) return to + "/ is on the side: no layer includes it";
  auto toRank = rank_.find(to);
  if (toRank == rank_.end()) return to + "/ is in no layer";
  // Includes may only go down. With "base" on the first line and "model document" on the second,
  // document may include base (0 < 1), but model is its peer and base may not include document.
  if (toRank->second < fromRank->second) return std::nullopt;
  if (toRank->second == fromRank->second) return to + "/ is a peer of " + from + "/";
  return to + "/ is above " + from + "/";
}

std::vector<Violation> CheckTree(const fs::path& root, const LayerRules& rules) {
  std::vector<Violation> out;
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (entry.is_directory() && !IsSkipped(entry.path())) folders.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting folders and files keeps the report the same
  // from run to run.
  std::sort(folders.begin(), folders.end());
  for (const fs::path& dir : folders) {
    const std::string folder = dir.filename().string();
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
      if (it->is_directory() && IsSkipped(it->path())) {
        // Must be called before the iterator advances, or the walk would enter the skipped folder.
        it.disable_recursion_pending();
      } else if (it->is_regular_file() && IsSource(it->path())) {
        files.push_back(it->path());
      }
    }
    std::sort(files.begin(), files.end());
    if (!files.empty() && !rules.Knows(folder)) {
      out.push_back({folder + "/", 0, folder + "/ holds sources but is in no layer"});
      continue;
    }
    for (const fs::path& file : files) CheckFile(root, file, folder, rules, out);
  }
  return out;
}

std::vector<std::vector<std::string>> DrawnLayers(std::string_view markdown,
                                                  const LayerRules& rules) {
  static const std::regex kFolder(R"(^([a-z_]+)/$)");
  std::istringstream in{std::string(markdown)};
  std::vector<std::vector<std::string>> drawn;
  bool underHeading = false, inBlock = false;
  for (std::string line; std::getline(in, line);) {
    // Another "## " heading ends the section, but a "### " one does not, as its third character is
    // no space.
    if (line.rfind("## ", 0) == 0) underHeading = line == "## Layers";
    if (!underHeading) continue;
    if (line.rfind("```", 0) == 0) {
      if (inBlock) break;
      inBlock = true;
      continue;
    }
    if (!inBlock) continue;
    std::vector<std::string> folders;
    for (const std::string& word : Words(line)) {
      std::smatch match;
      // The first word that is not a folder with a trailing slash ends the list, so a description
      // may follow the folders on the line.
      if (!std::regex_match(word, match, kFolder)) break;
      folders.push_back(match[1]);
    }
    const bool side = std::all_of(folders.begin(), folders.end(),
                                  [&rules](const std::string& f) { return rules.IsSide(f); });
    // Inserting at the front turns the drawing over: "ui/" above "base/" comes back as base, then
    // ui, lowest first like the parsed layers. Lines with only side folders are left out.
    if (!folders.empty() && !side) drawn.insert(drawn.begin(), folders);
  }
  return drawn;
}

}  // namespace vkn::layering
