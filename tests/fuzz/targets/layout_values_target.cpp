#include <array>
#include <string>
#include <vector>

#include "base/settings.h"
#include "platform/memory_settings.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"
#include "ui/menus/toolbar_arrangement.h"
#include "ui/panes/layout_persistence.h"
#include "ui/panes/pane_layout.h"

namespace vkn::fuzz {
namespace {

constexpr std::int32_t kProfile = 9001;

// The values of a profile an input gives, one per line in this order.
std::vector<settings::Slot> ValueSlots() {
  std::vector<settings::Slot> slots;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    slots.push_back(settings::InProfile(settings::Indexed(settings::kPane, pane), kProfile));
  }
  for (const settings::Key* key : {&settings::kDockSites, &settings::kActionKeys,
                                   &settings::kShowStatusbar, &settings::kToolbar}) {
    slots.push_back(settings::InProfile(*key, kProfile));
  }
  return slots;
}

ControlMetrics Metrics(int width, int height, bool statusBar) {
  ControlMetrics metrics;
  metrics.width = width;
  metrics.height = height;
  metrics.rebarHeight = 26;
  metrics.statusBarHeight = 20;
  metrics.statusBarShown = statusBar;
  return metrics;
}

// An editor's layout as the control has it when it restores one: a window of a usual size with
// a status bar and the action palette.
PaneLayout StartedLayout() {
  PaneLayout layout;
  layout.Reset();
  layout.SetEditorState(true, false);
  layout.SetPaneMetrics(18, 4);
  layout.SetActionPalette(PaneRect{600, 80, 96, 160});
  layout.LayoutControl(Metrics(1000, 700, true));
  return layout;
}

std::string Listed(const plat::MemorySettingsStore& store) {
  std::string text;
  for (const auto& entry : store.Entries()) text += entry.key + "=" + entry.value + "\n";
  return text;
}

// The values SaveLayout writes for the layout the store's values restore.
plat::MemorySettingsStore RestoredAndSaved(const plat::MemorySettingsStore& store) {
  PaneLayout layout = StartedLayout();
  bool statusBar = false;
  LayoutRestoreHooks hooks;
  hooks.showStatusBar = [&statusBar](bool shown) { statusBar = shown; };
  RestoreLayout(layout, store, kProfile, hooks);
  // The window shrinks to almost nothing and grows back.
  layout.LayoutControl(Metrics(120, 90, statusBar));
  layout.LayoutControl(Metrics(1000, 700, statusBar));
  plat::MemorySettingsStore saved;
  SaveLayout(layout, saved, kProfile);
  return saved;
}

// The toolbar's buttons as the editor defines them: commands, separators and an empty button.
const ToolbarArrangement& Definition() {
  static const ToolbarArrangement definition = {
      ToolbarEntry::Button(1001), ToolbarEntry::Button(1002),       ToolbarEntry::Separator(),
      ToolbarEntry::Button(1010), ToolbarEntry::Button(1011, true), ToolbarEntry::Placeholder(),
      ToolbarEntry::Button(2001), ToolbarEntry::Separator(),        ToolbarEntry::Button(2002)};
  return definition;
}

}  // namespace

int FuzzLayoutValues(const std::uint8_t* data, std::size_t size) {
  FuzzSession::Instance();  // the language gives the panes' titles
  const std::string_view text = TextOf(data, size);
  static const std::vector<settings::Slot> slots = ValueSlots();
  plat::MemorySettingsStore store;
  std::size_t at = 0;
  std::string toolbar;
  for (const settings::Slot& slot : slots) {
    if (at > text.size()) break;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string value(text.substr(at, end - at));
    settings::WriteText(store, slot, value);
    if (slot.name == settings::kToolbar.name) toolbar = value;
    at = end + 1;
  }

  const plat::MemorySettingsStore first = RestoredAndSaved(store);
  const plat::MemorySettingsStore second = RestoredAndSaved(first);
  const std::string saved1 = Listed(first), saved2 = Listed(second);
  Check(saved1 == saved2, "a saved layout restores to another layout",
        "first saved:\n" + saved1 + "saved again:\n" + saved2);

  const ToolbarArrangement arranged = RestoreArrangement(toolbar, Definition());
  const std::string saved = ArrangementToText(arranged);
  CheckSame(saved, ArrangementToText(RestoreArrangement(saved, Definition())),
            "a saved toolbar arrangement restores to another");
  return 0;
}

}  // namespace vkn::fuzz
