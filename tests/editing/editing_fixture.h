// The fixture of the map editing tests: a map control of 32 x 32 cells of 32 x 32 pixels with a
// 320 x 240 view, every run mode allowed, its map view controller, and views that record what
// the editor told them. Gestures are given in cells and land on the cell's middle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/map_editor_views.h"
#include "editing/map_view_controller.h"
#include "tests/simulation/run_fixture.h"

namespace vkn::test {

class RecordingEditorViews : public MapEditorViews {
 public:
  void SelectionChanged(const TeamPtr& selection) override {
    calls.push_back("SelectionChanged " + std::to_string(selection ? selection->Count() : -1));
  }
  void ClearPropertyGrid() override { calls.push_back("ClearPropertyGrid"); }
  void UnitRemoved(const std::string& name) override { calls.push_back("UnitRemoved " + name); }
  void ApplySelectionRule(bool any) override {
    calls.push_back(std::string("SelectionRule ") + (any ? "true" : "false"));
  }
  void DisableEditCommands() override { calls.push_back("DisableEditCommands"); }
  void OrderCommandsUnchecked() override { calls.push_back("OrderCommandsUnchecked"); }
  void ClearTreeSelection() override { calls.push_back("ClearTreeSelection"); }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  std::string Last() const { return calls.empty() ? std::string() : calls.back(); }

  std::vector<std::string> calls;
};

class EditingTest : public RunTest {
 protected:
  static constexpr int kViewWidth = 320;
  static constexpr int kViewHeight = 240;

  void SetUp() override {
    RunTest::SetUp();
    if (IsSkipped()) return;
    Begin();
    map().ResizeView(kViewWidth, kViewHeight);
    map().SetDirty(false);
    controller_ = std::make_unique<MapViewController>(map(), &views_);
    controller_->Tools().Rebuild();
  }
  void TearDown() override {
    if (map().Running()) map().Abort();
    controller_.reset();
    RunTest::TearDown();
  }

  MapViewController& ctl() { return *controller_; }

  // A second control whose map is read-only (the open dialog of its start is cancelled).
  VKNMap& StartReadOnly() {
    prompts().ExpectFileDialog("", "");
    ControlOptions options;
    options.configuration = RunConfiguration(true);
    options.flags = kFlagReadOnly;
    VKNMap& map = StartMap(options);
    map.ResizeView(kViewWidth, kViewHeight);
    return map;
  }

  // The middle of a cell in view pixels, for the view as it is now.
  gdi::POINT Middle(CellPoint cell) {
    const MapState& s = map().State();
    return {cell.x * s.CellWidth + s.CellWidth / 2 - s.ViewX,
            cell.y * s.CellHeight + s.CellHeight / 2 - s.ViewY};
  }
  ViewResponse Press(CellPoint cell, int button = kButtonLeft, int mods = 0) {
    const gdi::POINT p = Middle(cell);
    return ctl().MousePress(p.x, p.y, button, mods);
  }
  ViewResponse MoveTo(CellPoint cell, int mods = 0) {
    const gdi::POINT p = Middle(cell);
    return ctl().MouseMove(p.x, p.y, kButtonLeft, mods);
  }
  ViewResponse Release(CellPoint cell, int button = kButtonLeft, int mods = 0) {
    const gdi::POINT p = Middle(cell);
    return ctl().MouseRelease(p.x, p.y, button, mods);
  }
  // Press on from, move to to, release there.
  ViewResponse Drag(CellPoint from, CellPoint to, int mods = 0) {
    Press(from, kButtonLeft, mods);
    MoveTo(to, mods);
    return Release(to, kButtonLeft, mods);
  }
  ViewResponse Click(CellPoint cell, int mods = 0) {
    Press(cell, kButtonLeft, mods);
    return Release(cell, kButtonLeft, mods);
  }

  // The toolbox position of a tool key or a template's name.
  int ToolAt(const std::string& keyOrText) {
    const auto& items = ctl().Tools().Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].key == keyOrText || (items[i].key.empty() && items[i].text == keyOrText)) {
        return static_cast<int>(i);
      }
    }
    ADD_FAILURE() << "no toolbox item " << keyOrText;
    return -1;
  }
  void UseTool(const std::string& keyOrText) { ctl().Tools().Click(ToolAt(keyOrText)); }

  std::vector<std::uint32_t> Pixels() { return map().ViewBitmap()->pixels; }
  static int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }

  std::vector<std::string> SelectedNames() {
    std::vector<std::string> names;
    for (const auto& entry : map().SelectionList()) names.push_back(entry.item->Name());
    return names;
  }
  void Select(const std::vector<UnitPtr>& units) {
    UnitList& selection = map().SelectionList();
    for (const auto& entry : selection) entry.item->SetSelected(false);
    selection.Clear();
    for (const UnitPtr& unit : units) {
      unit->SetSelected(true);
      selection.Add(unit, unit->Name());
    }
  }

  RecordingEditorViews views_;
  std::unique_ptr<MapViewController> controller_;
};

}  // namespace vkn::test
