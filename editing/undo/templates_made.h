// Making templates from the selection as a step: the templates made, as their element texts.
// They were added at the end of the templates, where Redo adds them again.
#pragma once

#include <string>
#include <vector>

#include "editing/undo/undo_command.h"
#include "model/unit_list.h"

namespace vkn {

struct TemplateRecord {
  std::string name;
  std::string text;
  // The unit it aims at: reading templates leaves targets out, so Redo sets it.
  std::string target;
};

class TemplatesMade : public UndoCommand {
 public:
  explicit TemplatesMade(std::vector<TemplateRecord> made) : made_(std::move(made)) {}

  int NameId() const override;
  void Undo(EditingMap& map) override;
  void Redo(EditingMap& map) override;
  std::size_t Bytes() const override;

  static std::vector<TemplateRecord> Record(const std::vector<UnitPtr>& templates);

 private:
  std::vector<TemplateRecord> made_;
};

}  // namespace vkn
