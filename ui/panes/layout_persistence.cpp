#include "ui/panes/layout_persistence.h"

#include <algorithm>

#include "base/settings.h"
#include "ui/panes/layout_text.h"

namespace vkn {
namespace {

settings::Slot PaneSlot(int pane, std::int32_t profile) {
  return settings::InProfile(settings::Indexed(settings::kPane, pane), profile);
}

// Every stored record is taken before the first pane is shown, so that each side is laid out
// with the neighbours it was saved with: a side laid out with only some of its panes back would
// move the first of them to its start.
void RestorePanes(PaneLayout& layout, const plat::SettingsStore& store, std::int32_t profile) {
  PaneRecord stored[kPaneCount];
  for (int pane = kPaneCount - 1; pane >= 0; --pane) {
    stored[pane] =
        ReadPaneValue(settings::ReadText(store, PaneSlot(pane, profile)), layout.Record(pane));
    PaneRecord& r = layout.MutableRecord(pane);
    r.Align = stored[pane].Align;
    r.Percent = stored[pane].Percent;
    r.Visible = stored[pane].Visible;
    // A pane stored floating must not take room on its side while the others are placed.
    r.Docked = stored[pane].Docked;
    r.X = stored[pane].X;
    r.Y = stored[pane].Y;
    r.W = stored[pane].W;
    r.H = stored[pane].H;
  }
  for (int pane = kPaneCount - 1; pane >= 0; --pane) {
    const PaneRecord& s = stored[pane];
    layout.SetDocked(pane, s.Docked);
    if (s.Docked) {
      // Docking takes a floating pane's rectangle as its floating one; the stored one counts.
      PaneRecord& r = layout.MutableRecord(pane);
      r.X = s.X;
      r.Y = s.Y;
      r.W = s.W;
      r.H = s.H;
    }
    layout.ShowPane(pane, s.Visible);
  }
}

void RestoreDockSites(PaneLayout& layout, const DockSiteSizes& sizes) {
  layout.SetWantedSize(kSideLeft, sizes.left);
  layout.LayoutSite(kSideLeft);
  layout.SetWantedSize(kSideRight, sizes.right);
  layout.LayoutSite(kSideRight);
  layout.SetWantedSize(kSideTop, sizes.top);
  layout.LayoutSite(kSideTop);
  layout.SetWantedSize(kSideBottom, sizes.bottom);
  layout.LayoutSite(kSideBottom);
}

}  // namespace

void SaveLayout(const PaneLayout& layout, plat::SettingsStore& store, std::int32_t profile) {
  if (const auto& palette = layout.ActionPalette()) {
    settings::WriteText(store, settings::InProfile(settings::kActionKeys, profile),
                        ActionKeysText({palette->x, palette->y}));
  }
  DockSiteSizes sizes;
  sizes.left = layout.WantedSize(kSideLeft);
  sizes.top = layout.WantedSize(kSideTop);
  sizes.right = layout.WantedSize(kSideRight);
  sizes.bottom = layout.WantedSize(kSideBottom);
  settings::WriteText(store, settings::InProfile(settings::kDockSites, profile),
                      DockSitesText(sizes));
  for (int pane = kPaneCount - 1; pane >= 0; --pane) {
    PaneRecord r = layout.Record(pane);
    // Panes pushed apart may start past their site's end, where they are shown at the end; that
    // is where they are stored, for a start past the end would not be read back.
    r.Percent = std::min(r.Percent, 1.0f);
    if (!r.Docked) {
      const PaneRect& now = layout.PaneRectOf(pane);
      r.X = now.x;
      r.Y = now.y;
      r.W = now.w;
      r.H = now.h;
    }
    settings::WriteText(store, PaneSlot(pane, profile), PaneValueText(r));
  }
}

void RestoreLayout(PaneLayout& layout, const plat::SettingsStore& store, std::int32_t profile,
                   const LayoutRestoreHooks& hooks) {
  const std::string actionKeys =
      settings::ReadText(store, settings::InProfile(settings::kActionKeys, profile));
  if (const auto& palette = layout.ActionPalette()) {
    if (auto moved = ReadActionKeys(actionKeys, {palette->x, palette->y})) {
      PaneRect rect = *palette;
      rect.x = moved->x;
      rect.y = moved->y;
      layout.SetActionPalette(rect);
    }
  }
  const bool statusBar =
      settings::ReadBool(store, settings::InProfile(settings::kShowStatusbar, profile));
  if (hooks.showStatusBar) hooks.showStatusBar(statusBar);
  if (hooks.mapStarted) hooks.mapStarted();

  RestorePanes(layout, store, profile);
  const std::string sites =
      settings::ReadText(store, settings::InProfile(settings::kDockSites, profile));
  if (auto sizes = ReadDockSites(sites)) RestoreDockSites(layout, *sizes);
  // The right and bottom sites hang from the control's far edges, which only a whole layout
  // puts them against.
  for (std::int32_t side = kSideTop; side <= kSideRight; ++side) layout.LayoutSite(side);
  layout.LayoutControl();
  if (layout.SimulationTools() && hooks.stopRun) hooks.stopRun();
}

}  // namespace vkn
