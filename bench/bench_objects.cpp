// The object tree and the property grid of the editor on a map with 10,000 units (255 x 255
// cells, one ground unit of one cell each, the standard configuration's two gauges), in a map
// control shown on the offscreen platform. Every measure lets the toolkit lay out and paint once,
// as a user would wait for it.
//
// BM_ExpandAllUnits: the "All units" folder opened, a node for every unit.
// BM_ShowAllUnitsInGrid: the grid shows a selection of every unit from an empty list (rows built,
//   every value compared across the 10,000 units); BM_RefillAllUnitsInGrid: the same selection
//   shown again, on the rows it has.
// BM_PlainTreeItems: the toolkit's floor, 10,000 plain tree items with a text added in one batch
//   under an open node of a tree view of the same size.
// BM_SelectOneUnit/N: a click's selection of one unit while N units exist and "All units" is
//   open: the map editor selects it, the map is painted, the tree's selection folder and the
//   grid follow it. BM_TreeAndGridFollowOneUnit/N/open: the tree's and the grid's part alone.
// BM_RemoveSelectedUnits/N: N selected units deleted at once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "control/container.h"
#include "control/process_state.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "editing/map_editor.h"
#include "editing/map_view_controller.h"
#include "model/unit.h"
#include "model/units.h"
#include "platform/answering_prompts.h"
#include "platform/bmp_image.h"
#include "platform/fake_cursor.h"
#include "platform/memory_clipboard.h"
#include "platform/memory_settings.h"
#include "platform/posix_library.h"
#include "platform/virtual_clock.h"
#include "ui/grid/property_list.h"
#include "ui/grid/unit_edit.h"
#include "ui/map_control/map_control_widget.h"
#include "ui/map_control/map_view_area.h"
#include "ui/map_control/map_view_input.h"
#include "ui/map_control/object_views.h"
#include "ui/tree/object_tree_view.h"
#include "ui/tree/tree_manager.h"

namespace {

constexpr int kMapCells = 255;
constexpr int kUnits = 10000;

class UserModeContainer : public vkn::Container {
 public:
  bool UserMode() const override { return true; }
  std::int32_t LocaleId() const override { return 1033; }
  std::string ControlName() const override { return "VKNMap1"; }
  std::optional<std::string> ReadProperty(const std::string& name) const override {
    if (name == vkn::kPropConfiguration) return vkn::StandardConfigurationText();
    if (name == vkn::kPropFlags) return "4";
    return std::nullopt;
  }
  void WriteProperty(const std::string&, const std::string&) override {}
  void PropertyChanged(const std::string&) override {}
};

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The editor on a map with `units` ground units spread evenly over its cells.
class Editor {
 public:
  explicit Editor(int units) {
    widget_ = std::make_unique<vkn::MapControlWidget>(services_, &container_);
    widget_->Map().Load();
    widget_->resize(1400, 900);
    widget_->show();
    Settle();
    vkn::VKNMap& map = widget_->Map();
    map.SetDirty(false);
    map.SetupMap(kMapCells, kMapCells, 32, 32, vkn::kRunModeRealTime);
    map.SetBulkPlacement(true);
    const int cells = kMapCells * kMapCells;
    for (int k = 0; k < units; ++k) {
      const int cell = static_cast<int>(static_cast<std::int64_t>(k) * cells / units);
      if (map.Units().Add(cell % kMapCells, cell / kMapCells, 1, 1, 2)->Enabled()) ++enabled_;
    }
    map.SetBulkPlacement(false);
    map.Refresh(true, false);
    Settle();
  }
  ~Editor() {
    widget_.reset();
    vkn::ProcessState::Instance().Reset();
  }

  vkn::VKNMap& Map() { return widget_->Map(); }
  vkn::ObjectViews& Objects() { return *widget_->Objects(); }
  vkn::cTreeMgr& Tree() { return widget_->Objects()->Tree(); }
  vkn::UnitEdit& Grid() { return *widget_->Objects()->Grid(); }
  vkn::ObjectTreeView* TreeView() { return widget_->Objects()->TreeView(); }
  vkn::cMapEditor& MapEditor() { return widget_->MapView()->Input().Controller().Editor(); }
  vkn::TreeNode* AllUnits() {
    vkn::TreeNode* units = Tree().NodeByKey(vkn::kKeyUnitFolder);
    if (!units) return nullptr;
    units->setExpanded(true);
    return Tree().NodeByKey(vkn::kKeyAllUnits, units);
  }
  bool Sound(int units) const { return enabled_ == units && prompts_.MessageCount() == 0; }

 private:
  plat::VirtualClockTimerService timers_;
  plat::MemorySettingsStore settings_;
  plat::PosixLibraryLoader libraries_;
  plat::AnsweringPromptService prompts_{&std::cerr, "unexpected prompt: "};
  plat::MemoryClipboard clipboard_;
  plat::BmpImageLoader images_;
  plat::RecordingCursorService cursor_;
  plat::Services services_{&timers_,    &settings_, &libraries_, &prompts_,
                           &clipboard_, &images_,   &cursor_};
  UserModeContainer container_;
  std::unique_ptr<vkn::MapControlWidget> widget_;
  int enabled_ = 0;
};

void BM_ExpandAllUnits(benchmark::State& state) {
  Editor editor(kUnits);
  vkn::TreeNode* all = editor.AllUnits();
  if (!all || !editor.Sound(kUnits)) return state.SkipWithError("the map could not be set up");
  for (auto _ : state) {
    state.PauseTiming();
    all->setExpanded(false);
    Settle();
    state.ResumeTiming();
    all->setExpanded(true);
    Settle();
  }
  if (all->childCount() != kUnits) state.SkipWithError("not every unit has its node");
  state.counters["nodes"] = all->childCount();
}
BENCHMARK(BM_ExpandAllUnits)->Unit(benchmark::kMillisecond);

void BM_PlainTreeItems(benchmark::State& state) {
  // A tree view of the object tree's size, shown the same way, with nothing of the map behind it.
  Editor editor(0);
  QTreeWidget tree;
  tree.setHeaderHidden(true);
  tree.setUniformRowHeights(true);
  tree.resize(editor.TreeView()->size());
  tree.show();
  auto* parent = new QTreeWidgetItem(&tree, QStringList{"All Units"});
  Settle();
  for (auto _ : state) {
    state.PauseTiming();
    qDeleteAll(parent->takeChildren());
    parent->setExpanded(false);
    Settle();
    state.ResumeTiming();
    QList<QTreeWidgetItem*> items;
    items.reserve(kUnits);
    for (int k = 0; k < kUnits; ++k) {
      items.append(new QTreeWidgetItem(QStringList{QString("Unit%1").arg(k + 1)}));
    }
    parent->addChildren(items);
    parent->setExpanded(true);
    Settle();
  }
  state.counters["nodes"] = parent->childCount();
}
BENCHMARK(BM_PlainTreeItems)->Unit(benchmark::kMillisecond);

void ShowSelectionOfAll(benchmark::State& state, bool fromEmpty) {
  Editor editor(kUnits);
  if (!editor.Sound(kUnits)) return state.SkipWithError("the map could not be set up");
  vkn::VKNMap& map = editor.Map();
  vkn::UnitList& selection = map.SelectionList();
  for (const auto& entry : map.Units()) selection.Add(entry.item, entry.item->Name());
  const vkn::GridObject all = vkn::GridObject::Of(vkn::UnitCollection::OfTeam(map.SelectedUnits()));
  editor.Grid().SetSelectedItem(all);
  for (auto _ : state) {
    if (fromEmpty) {
      state.PauseTiming();
      editor.Grid().SetSelectedItem({});
      Settle();
      state.ResumeTiming();
    }
    editor.Grid().SetSelectedItem(all);
    Settle();
  }
  state.counters["rows"] = editor.Grid().List()->rowCount();
  state.counters["units"] = all.units.Count();
}

void BM_ShowAllUnitsInGrid(benchmark::State& state) {
  ShowSelectionOfAll(state, true);
}
BENCHMARK(BM_ShowAllUnitsInGrid)->Unit(benchmark::kMillisecond);

void BM_RefillAllUnitsInGrid(benchmark::State& state) {
  ShowSelectionOfAll(state, false);
}
BENCHMARK(BM_RefillAllUnitsInGrid)->Unit(benchmark::kMillisecond);

void BM_SelectOneUnit(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  Editor editor(units);
  vkn::TreeNode* all = editor.AllUnits();
  if (!all || !editor.Sound(units)) return state.SkipWithError("the map could not be set up");
  all->setExpanded(true);
  Settle();
  vkn::VKNMap& map = editor.Map();
  int k = 0;
  for (auto _ : state) {
    // A different unit every time, as clicks on the map would choose them.
    const vkn::UnitPtr& unit = map.Units().Item(1 + (k++ * 7919) % units);
    editor.MapEditor().SelectInRect({unit->X(), unit->Y(), unit->X() + 1, unit->Y() + 1}, true,
                                    false);
    Settle();
  }
  if (map.SelectionList().Count() != 1) state.SkipWithError("not one unit selected");
  state.counters["units"] = units;
}
BENCHMARK(BM_SelectOneUnit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The tree's and the grid's part of the same click alone, with "All units" closed (0) or open (1):
// the selection folder is built anew and the grid shows the one unit.
void BM_TreeAndGridFollowOneUnit(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  Editor editor(units);
  vkn::TreeNode* all = editor.AllUnits();
  if (!all || !editor.Sound(units)) return state.SkipWithError("the map could not be set up");
  all->setExpanded(state.range(1) != 0);
  Settle();
  vkn::VKNMap& map = editor.Map();
  vkn::UnitList& selection = map.SelectionList();
  int k = 0;
  for (auto _ : state) {
    const vkn::UnitPtr& unit = map.Units().Item(1 + (k++ * 7919) % units);
    selection.Clear();
    selection.Add(unit, unit->Name());
    editor.Objects().SelectionChanged(map.SelectedUnits());
    Settle();
  }
  state.counters["units"] = units;
}
BENCHMARK(BM_TreeAndGridFollowOneUnit)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// Deleting a selection of N units at once with "All units" open: the map removes them one by one,
// and the tree and the grid follow once at the end.
void BM_RemoveSelectedUnits(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<Editor>(units);
    vkn::TreeNode* all = editor->AllUnits();
    if (!all || !editor->Sound(units)) return state.SkipWithError("the map could not be set up");
    all->setExpanded(true);
    editor->MapEditor().SelectAllUnits();
    Settle();
    state.ResumeTiming();
    editor->MapEditor().RemoveSelection();
    Settle();
    state.PauseTiming();
    if (editor->Map().Units().Count() != 0) state.SkipWithError("units were left");
    editor.reset();
    state.ResumeTiming();
  }
  state.counters["units"] = units;
}
BENCHMARK(BM_RemoveSelectedUnits)->Arg(1000)->Arg(3000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The views need a screen of some kind; the offscreen one needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
