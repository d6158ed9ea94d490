// A map control with its editor Window on a plain widget: the real engine and language library,
// headless services, and a recorder of the addresses the Window opens.
#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "tests/control/fakes/map_fixture.h"
#include "ui/menus/editor_window.h"

namespace vkn::test {

class EditorWindowTest : public MapControlTest {
 protected:
  void TearDown() override {
    window_.reset();
    widget_.reset();
    MapControlTest::TearDown();
  }

  // A started control (Load) and its Window, built as the editor builds it.
  EditorWindow& Make(const ControlOptions& options = {}) {
    map_ = &StartMap(options);
    return MakeWindow();
  }
  EditorWindow& MakeWindow() {
    window_.reset();
    widget_ = std::make_unique<QWidget>();
    widget_->resize(640, 480);
    auto* layout = new QVBoxLayout(widget_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    child_ = new QWidget(widget_.get());
    layout->addWidget(child_, 1);
    EditorViews views = extraViews;
    views.openAddress = [this](const std::string& address) {
      opened.push_back(address);
      return true;
    };
    window_ = std::make_unique<EditorWindow>(*map_, widget_.get(), views);
    window_->Build();
    return *window_;
  }

  VKNMap& map() { return *map_; }
  EditorWindow& window() { return *window_; }

  EditorViews extraViews;
  std::vector<std::string> opened;
  VKNMap* map_ = nullptr;
  std::unique_ptr<QWidget> widget_;
  QWidget* child_ = nullptr;  // a widget inside the control
  std::unique_ptr<EditorWindow> window_;
};

inline constexpr char kRealTimeConfig[] = "<VornakConfig AllowedRunModes=\"1\"/>";

}  // namespace vkn::test
