/*
 * Turns selected units into text for the clipboard and makes units from such text again. CopyUnits
 * also stores the first visible cell as the paste origin, and PasteUnitsText moves the new units
 * by the difference to the cell visible now. ReadUnits marks the units it adds as selected, and
 * the selection list is then rebuilt from those marks, so old marks must be cleared first.
 */
#include "document/unit_clipboard.h"

#include <pugixml.hpp>

#include "base/xml_text.h"
#include "document/document_map.h"
#include "document/unit_xml.h"
#include "model/team.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn {
namespace {

CellPoint FirstVisibleCell(DocumentMap& map) {
  // Avoids a division by zero; with cells 32 wide, a ViewX of 130 gives column 4.
  const std::int32_t cw = map.CellWidth() > 0 ? map.CellWidth() : 1;
  const std::int32_t ch = map.CellHeight() > 0 ? map.CellHeight() : 1;
  return {map.State().ViewX / cw, map.State().ViewY / ch};
}

bool PasteAllowed(DocumentMap& map) {
  return map.HasMap() && !map.ReadOnly() && (!map.Running() || map.Paused());
}

void ClearSelection(UnitList& selection) {
  for (const auto& entry : selection) entry.item->SetSelected(false);
  selection.Clear();
}

}  // namespace

std::string UnitClipboardText(const std::vector<UnitPtr>& units) {
  std::string text;
  for (const UnitPtr& unit : units) {
    AppendUnitElement(text, *unit);
    text += kCrLf;
  }
  return text;
}

bool CopyUnits(DocumentMap& map) {
  if (!map.HasMap() || !map.Platform().clipboard) return false;
  std::vector<UnitPtr> units = map.SelectedUnits()->List().Items();
  if (units.empty()) return false;
  map.Platform().clipboard->SetText(UnitClipboardText(units));
  map.SetPasteOrigin(FirstVisibleCell(map));
  return true;
}

int PasteUnitsText(DocumentMap& map, std::string_view text) {
  if (!PasteAllowed(map)) return 0;
  std::string enclosed;
  enclosed.reserve(text.size() + 16);
  // XML allows a single root element, while the copied text is a row of siblings.
  enclosed += "<Units>";
  enclosed += text;
  enclosed += "</Units>";
  pugi::xml_document doc;
  if (!LoadXmlText(doc, enclosed)) return 0;
  const pugi::xml_node units = doc.child("Units");
  if (!units.child("Unit")) return 0;  // nothing to paste: the selection stays as it is

  UnitList& selection = map.SelectionList();
  ClearSelection(selection);
  const int before = map.Units().Count();
  const CellPoint origin = map.PasteOrigin();
  const CellPoint now = FirstVisibleCell(map);
  // Copied at first visible cell (4, 2) and pasted at (10, 2), units move 6 cells right.
  ReadUnits(map, units, ReadUnitsMode::Paste, now.x - origin.x, now.y - origin.y);
  map.ViewHost().SetProgress(0);

  for (const auto& entry : map.Units().List()) {
    // The name is taken from the unit, not the text, because the reader generates another when it
    // is taken.
    if (entry.item->Selected()) selection.Add(entry.item, entry.item->Name());
  }
  map.Refresh(true, false);
  return map.Units().Count() - before;
}

int PasteUnits(DocumentMap& map) {
  if (!map.Platform().clipboard) return 0;
  return PasteUnitsText(map, map.Platform().clipboard->GetText());
}

}  // namespace vkn
