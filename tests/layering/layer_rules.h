// The layer order of the source tree as docs/layers.txt writes it, and the check of every quoted
// include of the tree against it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vkn::layering {

class LayerRules {
 public:
  // Throws std::runtime_error naming the line of text that cannot be read.
  static LayerRules Parse(std::string_view text);

  // The layers bottom up, each the folders of one line.
  const std::vector<std::vector<std::string>>& Layers() const { return layers_; }
  bool Knows(const std::string& folder) const;
  bool IsSide(const std::string& folder) const { return side_.count(folder) > 0; }
  // Why from may not include to; nothing when it may.
  std::optional<std::string> Refusal(const std::string& from, const std::string& to) const;

 private:
  std::vector<std::vector<std::string>> layers_;
  std::map<std::string, int> rank_;
  // Side folders with the folders they may include; "*" stands for all.
  std::map<std::string, std::set<std::string>> side_;
};

struct Violation {
  std::string file;  // relative to the tree's root, with '/'
  int line = 0;      // 0 for a whole folder
  std::string message;
};

// Every quoted include of the C and C++ files under root (build trees and hidden folders left
// out) that its folder may not make, and every folder with sources that the rules do not name.
std::vector<Violation> CheckTree(const std::filesystem::path& root, const LayerRules& rules);

// The layers drawn in the first fenced block under the heading "## Layers" of the architecture
// page, bottom up: per line, the leading words written as "folder/". Side folders excluded.
std::vector<std::vector<std::string>> DrawnLayers(std::string_view markdown,
                                                  const LayerRules& rules);

}  // namespace vkn::layering
