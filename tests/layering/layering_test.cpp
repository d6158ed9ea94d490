// The layer order of the tree: the rules as docs/layers.txt writes them, the check of the includes,
// and the tree itself, which must pass it and be drawn as the rules say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "layer_rules.h"

namespace vkn::layering {
namespace {

namespace fs = std::filesystem;

// Copies the whole stream buffer at once. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The macro has to be defined when this file is compiled. The SourceTreeTest cases read the real
// rules and pages below this folder.
const fs::path kSourceDir = VKN_SOURCE_DIR;

// Three layers and two side folders. platform and lang share a line and so are peers; tests may
// include everything, bench only the two folders it names. The comment line and the trailing
// comment must leave no trace in the parsed rules.
constexpr char kSmallRules[] =
    "# comment\n"
    "platform lang\n"
    "base   # trailing comment\n"
    "model\n"
    "side tests *\n"
    "side bench base model\n";

struct IncludeCase {
  const char* from;
  const char* to;
  const char* refusal;  // empty when allowed
};

class RefusalTest : public testing::TestWithParam<IncludeCase> {};

TEST_P(RefusalTest, FollowsTheOrder) {
  const LayerRules rules = LayerRules::Parse(kSmallRules);
  const IncludeCase& c = GetParam();
  // value_or turns "no refusal" into an empty string, so allowed and refused pairs go through the
  // same comparison.
  EXPECT_EQ(rules.Refusal(c.from, c.to).value_or(""), c.refusal);
}

// Going down is allowed across any distance, so model may include lang without passing through
// base, while a peer on the same line is refused like a higher layer. The list of a side folder is
// exact: bench may not include platform even though that is the lowest layer. An unknown folder
// gives the same message whether it includes or is included.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    testing::Values(IncludeCase{"model", "model", ""}, IncludeCase{"model", "base", ""},
                    IncludeCase{"model", "lang", ""}, IncludeCase{"base", "platform", ""},
                    IncludeCase{"base", "model", "model/ is above base/"},
                    IncludeCase{"platform", "lang", "lang/ is a peer of platform/"},
                    IncludeCase{"model", "tests", "tests/ is on the side: no layer includes it"},
                    IncludeCase{"tests", "model", ""}, IncludeCase{"tests", "bench", ""},
                    IncludeCase{"bench", "model", ""},
                    IncludeCase{"bench", "platform", "bench/ may include only base model"},
                    IncludeCase{"ghost", "base", "ghost/ is in no layer"},
                    IncludeCase{"model", "ghost", "ghost/ is in no layer"}));

TEST(LayerRulesTest, ReadsLayersBottomUp) {
  const LayerRules rules = LayerRules::Parse(kSmallRules);
  // Names within one layer keep the order of the text, and the side folders do not appear.
  const std::vector<std::vector<std::string>> expected = {
      {"platform", "lang"}, {"base"}, {"model"}};
  EXPECT_EQ(rules.Layers(), expected);
  EXPECT_TRUE(rules.IsSide("bench"));
  EXPECT_FALSE(rules.IsSide("base"));
}

TEST(LayerRulesTest, RefusesTextThatCannotBeRead) {
  // A repeated name is reported at the line of its second use. The unknown folder in a side line
  // is reported by the side folder's name, without a line number.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"base\nmodel base\n", "line 2: base is named twice"},
      {"base\nside\n", "line 2: a side line names its folder"},
      {"base\nside tests ghost\n", "side folder tests may include unknown ghost"},
      {"base/model\n", "line 1: not a folder: base/model"},
      {"# only a comment\n", "no layers"},
  };
  for (const auto& [text, message] : cases) {
    try {
      LayerRules::Parse(text);
      // Reached only when Parse returns normally. The failure is recorded and the loop goes on
      // with the remaining cases.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message) << text;
    }
  }
}

// Gives each test its own folder on disk, named after the running test so that two tests of the
// fixture do not share files. SetUp also deletes the folder, because a run that was broken off
// never reached TearDown.
class TreeTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vkn_layering_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The parent folders are made first, since an ofstream does not create them. The temporary
  // stream closes at the end of its statement, so the text is on disk before CheckTree reads it.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << text;
  }
  std::vector<std::string> Found() {
    std::vector<std::string> lines;
    for (const Violation& v : CheckTree(root_, LayerRules::Parse(kSmallRules))) {
      lines.push_back(v.file + (v.line ? ":" + std::to_string(v.line) : "") + ": " + v.message);
    }
    return lines;
  }
  fs::path root_;
};

TEST_F(TreeTest, NamesFileAndLineOfEveryRefusedInclude) {
  // The spaces around the # on the third line must not hide the include.
  Write("platform/gdi.h",
        "#pragma once\n#include \"platform/window.h\"\n  #  include \"base/x.h\"\n");
  // The ".." path is resolved from platform/ and so counts as base/. The same header in angle
  // brackets is not a quoted include and gives no finding.
  Write("platform/window.h", "#include \"../base/x.h\"\n#include <base/x.h>\n");
  Write("base/x.h",
        "#include \"platform/gdi.h\"\n#include \"x_local.h\"\n#include \"../lang/abi.h\"\n");
  Write("base/x_local.h", "// #include \"model/m.h\" in a comment is no include\n");
  // x_local.h above is accepted without a folder because it lies beside the file that includes it;
  // nowhere.h exists nowhere and is reported.
  Write("lang/abi.h", "#include \"nowhere.h\"\n");
  // base/sub/deep.h is never written, yet no finding is expected: the first folder of the path
  // decides.
  Write("model/m.cpp", "#include \"tests/fake.h\"\n#include \"base/sub/deep.h\"\n");
  Write("tests/fake.h", "#include \"model/m.h\"\n#include \"elsewhere/thing.h\"\n");
  Write("bench/b.cpp", "#include \"platform/gdi.h\"\n");
  // A folder outside the rules gives one finding for itself and none for its includes.
  Write("stray/s.cpp", "#include \"model/m.h\"\n");
  Write("docs/notes.txt", "#include \"model/m.h\"\n");
  // build/ carries a CMakeCache.txt as a CMake build tree does, and .git is hidden, so the ui/
  // includes below them must not show up.
  Write("build/CMakeCache.txt", "");
  Write("build/gen/moc.cpp", "#include \"ui/widget.h\"\n");
  Write(".git/hook.c", "#include \"ui/widget.h\"\n");

  const std::vector<std::string> expected = {
      "bench/b.cpp:1: \"platform/gdi.h\": bench/ may include only base model",
      "lang/abi.h:1: \"nowhere.h\" is in no folder of the layers",
      "model/m.cpp:1: \"tests/fake.h\": tests/ is on the side: no layer includes it",
      "platform/gdi.h:3: \"base/x.h\": base/ is above platform/",
      "platform/window.h:1: \"../base/x.h\": base/ is above platform/",
      "stray/: stray/ holds sources but is in no layer",
      "tests/fake.h:2: \"elsewhere/thing.h\" is in no folder of the layers",
  };
  std::vector<std::string> found = Found();
  // The test does not depend on the order in which files are visited, so the expected lines must
  // be kept sorted.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST(SourceTreeTest, NoFolderIncludesAFolderItsLayerMayNot) {
  const LayerRules rules = LayerRules::Parse(ReadText(kSourceDir / "docs/layers.txt"));
  for (const Violation& v : CheckTree(kSourceDir, rules)) {
    // Reports the failure at the offending include rather than at this test, once for each
    // violation.
    ADD_FAILURE_AT(v.file.c_str(), v.line) << v.file << ":" << v.line << ": " << v.message;
  }
}

TEST(SourceTreeTest, ArchitecturePageDrawsTheLayersOfTheRules) {
  const LayerRules rules = LayerRules::Parse(ReadText(kSourceDir / "docs/layers.txt"));
  // The comparison is strict about order, so peers listed differently on the page and in the rules
  // fail too.
  EXPECT_EQ(DrawnLayers(ReadText(kSourceDir / "docs/architecture.md"), rules), rules.Layers());
}

TEST(DrawnLayersTest, ReadsTheFirstBlockUnderTheLayersHeadingTopDown) {
  const LayerRules rules = LayerRules::Parse(kSmallRules);
  // Only the block between the first pair of fences after "## Layers" counts: ghost/, "text base/"
  // and later/ are decoys. In the model/ line the word "top," ends the folders, so the second
  // model/ is not read. The line with the bar gives no layer, and the side folders drop out.
  const std::string page =
      "## Other\n```\nghost/\n```\n"
      "## Layers\ntext base/\n```\n"
      "model/           top, not model/ again\n"
      "  |\n"
      "base/            (wide)\n"
      "platform/ lang/  the bottom\n"
      "tests/ bench/    on the side\n"
      "```\n```\nlater/\n```\n";
  const std::vector<std::vector<std::string>> expected = {
      {"platform", "lang"}, {"base"}, {"model"}};
  EXPECT_EQ(DrawnLayers(page, rules), expected);
}

}  // namespace
}  // namespace vkn::layering
