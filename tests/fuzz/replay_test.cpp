// Every kept input of every fuzz target (its seed corpus and the findings it once failed on) fed
// to the target's entry function, so that a fault found once stays found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

struct KeptInput {
  const vkn::fuzz::Target* target;
  fs::path file;
};

// The file's path in test listings, in place of the bytes of the struct.
void PrintTo(const KeptInput& input, std::ostream* os) {
  *os << input.file.string();
}

std::vector<KeptInput> KeptInputs() {
  std::vector<KeptInput> inputs;
  for (const vkn::fuzz::Target& target : vkn::fuzz::kTargets) {
    for (const char* kind : {"corpus", "regressions"}) {
      const fs::path folder = fs::path(VKN_FUZZ_DIR) / kind / target.name;
      if (!fs::is_directory(folder)) continue;
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(folder)) {
        // Dot files keep an empty folder in the repository.
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
          files.push_back(entry.path());
        }
      }
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) inputs.push_back({&target, file});
    }
  }
  return inputs;
}

std::string CaseName(const testing::TestParamInfo<KeptInput>& info) {
  const std::string kind = info.param.file.parent_path().parent_path().filename().string();
  std::string name =
      std::string(info.param.target->name) + "_" + kind + "_" + info.param.file.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class FuzzReplay : public testing::TestWithParam<KeptInput> {};

TEST_P(FuzzReplay, RunsCleanly) {
  std::ifstream in(GetParam().file, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().file;
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  // The entry functions abort on a failed check; the sanitizers stop the process on a fault.
  EXPECT_EQ(
      GetParam().target->entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
      0);
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzReplay, testing::ValuesIn(KeptInputs()), CaseName);

// Every target has inputs to start from.
TEST(FuzzCorpus, EveryTargetHasSeeds) {
  for (const vkn::fuzz::Target& target : vkn::fuzz::kTargets) {
    const fs::path folder = fs::path(VKN_FUZZ_DIR) / "corpus" / target.name;
    EXPECT_TRUE(fs::is_directory(folder) && !fs::is_empty(folder)) << folder;
    EXPECT_TRUE(
        fs::is_regular_file(fs::path(VKN_FUZZ_DIR) / "dict" / (std::string(target.name) + ".dict")))
        << target.name;
  }
}

}  // namespace
