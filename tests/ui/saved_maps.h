// The maps a test saves with Save As, each into a new file of a folder of the test's own (ctest
// runs the tests of a suite side by side), read back as bytes: the witness of the undo tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/scripted_prompts.h"
#include "ui/commands/command_ids.h"
#include "ui/menus/editor_window.h"

namespace vkn::test {

class SavedMaps {
 public:
  explicit SavedMaps(const std::string& prefix) : folder_(FolderFor(prefix)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~SavedMaps() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SavedMaps(const SavedMaps&) = delete;
  SavedMaps& operator=(const SavedMaps&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

  // The editor's map saved as the next file of the folder, and that file's bytes.
  std::string Save(plat::ScriptedPromptService& prompts, EditorWindow& window) {
    const std::string path = (folder_ / ("map" + std::to_string(++saves_) + ".vkm")).string();
    prompts.ExpectFileDialog("", path);
    window.DoCommand(cmd::kSaveMapAs);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  // A parameterised test's name holds a slash: the folder stays one level, removed whole.
  static std::filesystem::path FolderFor(const std::string& prefix) {
    std::string name = prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::path(::testing::TempDir()) / name;
  }

  std::filesystem::path folder_;
  int saves_ = 0;
};

}  // namespace vkn::test
