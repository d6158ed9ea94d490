// A map control in user mode with the standard configuration, headless services, scripted
// prompts and a temporary folder, for the map file and unit clipboard tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/strings.h"
#include "control/container.h"
#include "control/process_state.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "document/map_view_host.h"
#include "platform/bmp_image.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "platform/virtual_clock.h"

namespace vkn::testing_support {

// Gives map tests a real map control whose surroundings live in memory or in a temporary folder.
// The fixture hands the control a set of service pointers, a property container and a view, loads
// it, and lets tests drive it and then inspect what those helpers recorded. The process-wide state
// and the current folder are shared between tests, so both are put back around each one. The byte
// helpers write and read the files without any text conversion.
class TestContainer : public Container {
 public:
  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return 1033; }
  std::string ControlName() const override { return "VKNMap1"; }
  // A name never written gives nullopt, which a caller can tell from a property stored as an empty
  // string.
  std::optional<std::string> ReadProperty(const std::string& name) const override {
    auto it = properties.find(name);
    if (it == properties.end()) return std::nullopt;
    return it->second;
  }
  void WriteProperty(const std::string& name, const std::string& value) override {
    properties[name] = value;
  }
  void PropertyChanged(const std::string&) override {}

  std::map<std::string, std::string> properties;
};

// Keeps what the map tells its views about files: progress values and status texts.
class RecordingView : public MapViewHost {
 public:
  void SetProgress(int value) override { progress.push_back(value); }
  // Only the latest text of each panel is kept, while progress keeps every value in order.
  void SetPanelText(std::string_view key, const std::string& text) override {
    panels[std::string(key)] = text;
  }
  void ShowMapView(bool show) override { mapViewShown.push_back(show); }
  void InvalidateView() override { ++viewInvalidations; }

  int viewInvalidations = 0;
  std::vector<int> progress;
  std::map<std::string, std::string> panels;
  std::vector<bool> mapViewShown;
};

// A missing file reads as "", just like an empty one.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A 24-bit bitmap file of one colour.
inline void WriteBmp(const std::filesystem::path& path, int width, int height) {
  // Bitmap rows are padded to a multiple of 4 bytes: width 5 needs 15, and (15 + 3) & ~3 gives 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
  // Header fields not set below stay zero, which includes the compression field, meaning
  // uncompressed.
  std::string bytes(54 + dataSize, '\0');
  auto put32 = [&bytes](size_t at, std::uint32_t v) {
    // Low byte first, whatever the host's byte order: 9216 (0x2400) is stored as 00 24 00 00.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + dataSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  put32(34, dataSize);
  for (std::uint32_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x40);
  WriteBytes(path, bytes);
}

class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Instance().Reset();
    UiLanguage::Instance().Reset();
    // Taken before the first assertion, because TearDown restores it even when SetUp fails.
    previousFolder_ = CurrentFolder();
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/vkn_mapfile_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    services_.timers = &clock_;
    services_.settings = &settings_;
    services_.libraries = &loader_;
    services_.prompts = &prompts_;
    services_.clipboard = &clipboard_;
    services_.images = &images_;
    services_.cursor = &cursor_;
    container_.properties[kPropConfiguration] = StandardConfigurationText();
    map_ = std::make_unique<VKNMap>(services_, &container_, &view_);
    map_->Load();
    ASSERT_TRUE(map_->HasMap()) << "the engine or language library did not load";
  }

  void TearDown() override {
    // The map goes first, while its services, container and view still exist and before the
    // process state is reset.
    map_.reset();
    SetCurrentFolder(previousFolder_);
    std::error_code ec;
    // With the error code a failed removal doesn't throw.
    std::filesystem::remove_all(dir_, ec);
    ProcessState::Instance().Reset();
    UiLanguage::Instance().Reset();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Save As to name (answering the dialog); the map is clean afterwards.
  void SaveAs(const std::string& name) {
    // The answer must be queued before SaveMap asks for it.
    prompts_.ExpectFileDialog("", Path(name));
    map_->SaveMap(true);
  }

  VKNMap& Map() { return *map_; }

  plat::VirtualClockTimerService clock_;
  plat::MemorySettingsStore settings_;
  plat::PosixLibraryLoader loader_;
  // Complaints from the prompt script become non-fatal test failures.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
  plat::MemoryClipboard clipboard_;
  plat::BmpImageLoader images_;
  plat::RecordingCursorService cursor_;
  plat::Services services_;
  TestContainer container_;
  RecordingView view_;
  // Declared after the objects it points to, so it's destroyed before them.
  std::unique_ptr<VKNMap> map_;
  std::filesystem::path dir_;
  std::string previousFolder_;
};

}  // namespace vkn::testing_support
