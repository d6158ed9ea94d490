/*
 * Holds the fixed table of pane defaults, from which new records are filled and the showing of a
 * pane is decided.
 */
#include "ui/panes/pane_record.h"

namespace vkn {
namespace {

// Rows are in pane number order, as the number is the index. Row 2 starts at 0.25 of the left
// site, so 100 pixels down a site 400 high.
constexpr PaneFacts kFacts[kPaneCount] = {
    {2331, kSideRight, 0.4f, true, false, 20021, PaneNeed::kNothing},
    {20023, kSideBottom, 0.0f, false, false, 20023, PaneNeed::kSimulationTools},
    {20022, kSideLeft, 0.25f, true, true, 20022, PaneNeed::kEditableMap},
    {20024, kSideLeft, 0.8f, true, false, 20024, PaneNeed::kNothing},
    {20026, kSideBottom, 0.5f, true, true, 20026, PaneNeed::kSimulationTools},
    {20025, kSideBottom, 0.0f, true, true, 20025, PaneNeed::kEditableMap},
    {20020, kSideRight, 0.0f, true, true, 20020, PaneNeed::kNothing},
};

}  // namespace

const PaneFacts& PaneFactsOf(int pane) {
  // A number outside 0 to 6 gets the facts of pane 0 instead of reading past the table.
  return kFacts[IsPane(pane) ? pane : 0];
}

bool PaneAllowed(int pane, bool simulationTools, bool readOnly) {
  switch (PaneFactsOf(pane).need) {
    case PaneNeed::kSimulationTools:
      return simulationTools;
    case PaneNeed::kEditableMap:
      return !readOnly;
    case PaneNeed::kNothing:
      break;
  }
  return true;
}

PaneRecord DefaultPaneRecord(int pane) {
  const PaneFacts& facts = PaneFactsOf(pane);
  PaneRecord record;
  record.title = facts.title;
  record.Align = facts.side;
  record.Percent = facts.percent;
  // The need of a pane is checked whenever it is shown, so "visible when allowed" is "visible".
  record.Visible = facts.visible;
  record.Bordered = facts.bordered;
  return record;
}

}  // namespace vkn
