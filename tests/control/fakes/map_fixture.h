// The fixture of the map control's tests: the headless services of a session with scripted
// prompts that fail the test on anything unexpected and the real engine and language libraries
// from the program's folder through a loader that can refuse files, and controls started as
// sessions on those services with a fake container, a recording view host and a recording
// listener. Process-wide state is reset around every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "control/headless_services.h"
#include "control/process_state.h"
#include "control/session.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "tests/control/fakes/fake_container.h"
#include "tests/control/fakes/recording_events.h"
#include "tests/control/fakes/recording_view_host.h"

namespace vkn::test {

// The real libraries, with a count of the files opened and a list of files to refuse.
class CountingLibraryLoader : public plat::LibraryLoader {
 public:
  std::unique_ptr<plat::Library> Open(const std::string& path, std::string* error) override {
    std::string name = std::filesystem::path(path).filename().string();
    ++opened[name];
    if (refused.count(name)) {
      if (error) *error = path + ": refused by the test";
      return nullptr;
    }
    return real_.Open(path, error);
  }
  std::string ProgramFolder() const override { return real_.ProgramFolder(); }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(ProgramFolder()) / name);
  }

  std::map<std::string, int> opened;
  std::set<std::string> refused;

 private:
  plat::PosixLibraryLoader real_;
};

struct TestServices : HeadlessServices {
  TestServices() {
    UsePrompts(prompts);
    UseLibraries(libraries);
  }
  CountingLibraryLoader libraries;
  plat::ScriptedPromptService prompts{[](const std::string& m) { ADD_FAILURE() << m; }};
};

// One control with its host side.
struct ControlUnderTest {
  FakeContainer container;
  RecordingViewHost view;
  RecordingEvents events;
  std::unique_ptr<Session> session;
  VKNMap* map = nullptr;
};

struct ControlOptions {
  std::string configuration = kEmptyConfigurationText;
  std::int32_t flags = 0;
  bool userMode = true;
  std::int32_t locale = 1033;
  std::string startupFile;
  bool load = true;  // Load with stored properties, else InitNew
};

class MapControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Instance().Reset();
    if (!services_.libraries.Exists("vkneng.so")) GTEST_SKIP() << "vkneng.so not built";
  }
  void TearDown() override {
    controls_.clear();
    ProcessState::Instance().Reset();
  }

  // Creates a control and delivers Load (or InitNew) as a host would.
  ControlUnderTest& Start(const ControlOptions& options = {}) {
    auto control = std::make_unique<ControlUnderTest>();
    control->container.userMode = options.userMode;
    control->container.locale = options.locale;
    control->container.properties[kPropConfiguration] = options.configuration;
    control->container.properties[kPropFlags] = std::to_string(options.flags);
    if (!options.startupFile.empty()) {
      control->container.properties[kPropStartupFile] = options.startupFile;
    }
    SessionOptions session;
    session.container = &control->container;
    session.view = &control->view;
    session.events = &control->events;
    session.load = options.load;
    control->session = std::make_unique<Session>(services_, session);
    control->session->Start();
    control->map = &control->session->Map();
    controls_.push_back(std::move(control));
    return *controls_.back();
  }
  VKNMap& StartMap(const ControlOptions& options = {}) { return *Start(options).map; }

  plat::ScriptedPromptService& prompts() { return services_.prompts; }
  plat::MemorySettingsStore& settings() { return services_.settings; }
  CountingLibraryLoader& libraries() { return services_.libraries; }
  plat::Services& services() { return services_.services; }

  TestServices services_;
  std::vector<std::unique_ptr<ControlUnderTest>> controls_;
};

}  // namespace vkn::test
