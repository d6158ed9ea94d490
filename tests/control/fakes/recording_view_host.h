// A view host that keeps the last text of every status panel and logs the other calls by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "document/configuration.h"
#include "document/map_view_host.h"

namespace vkn::test {

// Takes the place of the map's window and keeps what the control tells it, for tests to read
// afterwards. Panel texts go into a map where a later text replaces the earlier one, invalidations
// only raise two counters, and the remaining calls are appended to one ordered log, with their
// arguments where they have them. Nothing is drawn, and the configuration edit is the one call
// with an answer that a test can script.
class RecordingViewHost : public MapViewHost {
 public:
  void BuildEditor(bool startupFileGiven, bool configEditable) override {
    calls.push_back(std::string("BuildEditor ") + (startupFileGiven ? "startup" : "-") + " " +
                    (configEditable ? "config" : "-"));
  }
  void ShowEditor() override { calls.push_back("ShowEditor"); }
  void TearDownEditor() override { calls.push_back("TearDownEditor"); }
  bool EditConfiguration(Configuration& config) override {
    calls.push_back("EditConfiguration");
    // The handler runs before the answer is given, so its changes are made to the passed object
    // even when editAccepts is false.
    if (edit) edit(config);
    return editAccepts;
  }
  void RunModeChanged(int mode) override { calls.push_back("RunMode " + std::to_string(mode)); }
  void InvalidateMapRect(const gdi::RECT&) override { ++invalidatedRects; }
  void InvalidateView() override { ++invalidatedViews; }
  void ShowMapView(bool show) override { calls.push_back(show ? "ShowMapView" : "HideMapView"); }
  void SetPanelText(std::string_view key, const std::string& text) override {
    panels[std::string(key)] = text;
  }
  void MapOpened() override { calls.push_back("MapOpened"); }
  void MapClosing() override { calls.push_back("MapClosing"); }
  void RefreshTree() override { calls.push_back("RefreshTree"); }
  void RefreshToolbox() override { calls.push_back("RefreshToolbox"); }
  void SelectTextureFrames(int left, int top, int right, int bottom) override {
    calls.push_back("SelectTextureFrames " + std::to_string(left) + "," + std::to_string(top) +
                    "," + std::to_string(right) + "," + std::to_string(bottom));
  }

  // A panel that was never set reads as empty text, just like one that was set to empty text.
  std::string Panel(const std::string& key) const {
    auto it = panels.find(key);
    return it == panels.end() ? std::string() : it->second;
  }
  // Compares whole entries, so "BuildEditor" alone does not match "BuildEditor - config".
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::map<std::string, std::string> panels;
  std::vector<std::string> calls;
  int invalidatedRects = 0;
  int invalidatedViews = 0;
  bool editAccepts = false;
  // What the configuration editor does to the copy it is given.
  std::function<void(Configuration&)> edit;
};

}  // namespace vkn::test
