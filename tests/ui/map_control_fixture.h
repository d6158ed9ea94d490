// The fixture of the map control widget's tests: headless services (virtual clock, settings in
// memory, prompts that fail the test when one is unexpected, the real engine and language
// libraries from the program's folder), process-wide state reset around every test, and helpers
// that let queued layout and paint events run.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "control/process_state.h"
#include "control/vknmap.h"
#include "platform/bmp_image.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/scripted_prompts.h"
#include "platform/virtual_clock.h"
#include "tests/control/fakes/fake_container.h"
#include "ui/map_control/map_control_widget.h"

namespace vkn::test {

struct WidgetServices {
  plat::VirtualClockTimerService timers;
  plat::MemorySettingsStore settings;
  plat::PosixLibraryLoader libraries;
  plat::ScriptedPromptService prompts{[](const std::string& m) { ADD_FAILURE() << m; }};
  plat::MemoryClipboard clipboard;
  plat::BmpImageLoader images;
  plat::RecordingCursorService cursor;
  plat::Services services{&timers, &settings, &libraries, &prompts, &clipboard, &images, &cursor};
};

// Lets queued events (layouts, scroll-bar visibility, paints) run until nothing changes.
inline void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class EngineWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::Instance().Reset();
    const auto folder = std::filesystem::path(services_.libraries.ProgramFolder());
    if (!std::filesystem::exists(folder / "vkneng.so")) GTEST_SKIP() << "vkneng.so not built";
  }
  void TearDown() override { ProcessState::Instance().Reset(); }

  plat::Services& services() { return services_.services; }

  WidgetServices services_;
};

// One map control widget in user mode, loaded with the given configuration and flags, shown at
// the given size.
class MapControlWidgetTest : public EngineWidgetTest {
 protected:
  void TearDown() override {
    widget_.reset();
    EngineWidgetTest::TearDown();
  }

  MapControlWidget& Open(int width = 900, int height = 640,
                         const std::string& configuration = kEmptyConfigurationText,
                         int flags = 0) {
    container_.properties[kPropConfiguration] = configuration;
    container_.properties[kPropFlags] = std::to_string(flags);
    widget_ = std::make_unique<MapControlWidget>(services(), &container_);
    widget_->Map().Load();
    widget_->resize(width, height);
    widget_->show();
    Settle();
    return *widget_;
  }
  VKNMap& map() { return widget_->Map(); }

  FakeContainer container_;
  std::unique_ptr<MapControlWidget> widget_;
};

}  // namespace vkn::test
