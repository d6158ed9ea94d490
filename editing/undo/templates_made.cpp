/*
 * Keeps templates as element texts so that a batch can be removed and read in again. Record takes
 * the texts after the templates are made; Undo removes them by name; Redo reads them all in one
 * pass and then sets their targets.
 */
#include "editing/undo/templates_made.h"

#include <pugixml.hpp>

#include "base/xml_text.h"
#include "document/unit_xml.h"
#include "editing/editing_map.h"
#include "editing/undo/undo_names.h"
#include "model/templates.h"
#include "model/unit.h"
#include "model/units.h"

namespace vkn {

int TemplatesMade::NameId() const {
  return kIdUndoMakeTemplates;
}

std::size_t TemplatesMade::Bytes() const {
  std::size_t bytes = made_.capacity() * sizeof(TemplateRecord);
  for (const TemplateRecord& r : made_) bytes += r.name.capacity() + r.text.capacity();
  return bytes;
}

std::vector<TemplateRecord> TemplatesMade::Record(const std::vector<UnitPtr>& templates) {
  std::vector<TemplateRecord> records;
  records.reserve(templates.size());
  // The element writer grows its text in long steps: each record keeps a copy of its own size.
  std::string text;
  for (const UnitPtr& unit : templates) {
    TemplateRecord record{unit->Name(), {}, unit->Target() ? unit->Target()->Name() : ""};
    text.clear();
    AppendUnitElement(text, *unit);
    record.text = text;
    records.push_back(std::move(record));
  }
  return records;
}

void TemplatesMade::Undo(EditingMap& map) {
  if (!map.HasMap()) return;
  Templates& templates = map.Templates();
  for (const TemplateRecord& record : made_) {
    // Removal goes by name, so it does not matter where the template stands now, and one already
    // gone is skipped.
    if (templates.List().KeyExists(record.name)) templates.Remove(record.name);
  }
  map.ViewHost().RefreshGrid();
  map.ViewHost().RefreshToolbox();
}

void TemplatesMade::Redo(EditingMap& map) {
  if (!map.HasMap() || made_.empty()) return;
  std::string text = "<Units>";
  // The texts are joined in recorded order, which the positions below depend on.
  for (const TemplateRecord& record : made_) text += record.text;
  text += "</Units>";
  pugi::xml_document doc;
  if (!LoadXmlText(doc, text)) return;
  Templates& templates = map.Templates();
  const int before = templates.Count();
  ReadUnits(map, doc.child("Units"), ReadUnitsMode::Template);
  map.ViewHost().SetProgress(0);
  for (std::size_t i = 0; i < made_.size(); ++i) {
    // New templates follow the existing ones: with 3 there before, record 0 is item 4 and record 1
    // is item 5. A position past the end is skipped.
    const int position = before + 1 + static_cast<int>(i);
    if (made_[i].target.empty() || position > templates.Count()) continue;
    if (const UnitPtr* target = map.Units().List().Find(made_[i].target)) {
      templates.Item(position)->SetTarget(*target);
    }
  }
  map.ViewHost().RefreshGrid();
  map.ViewHost().RefreshToolbox();
}

}  // namespace vkn
