// What the command rules read about the control at the moment they run.
#pragma once

namespace vkn {

// The view that has the keyboard focus, as far as commands care.
enum class FocusedView { kOther, kMapView, kObjectTree, kPropertyGrid, kSequenceEditor, kOutput };

class CommandFacts {
 public:
  virtual ~CommandFacts() = default;

  virtual bool ReadOnly() const = 0;
  // AllowedModes not 0, or a changeable configuration.
  virtual bool SimulationTools() const = 0;
  virtual int AllowedModes() const = 0;
  virtual int RunMode() const = 0;
  virtual bool Running() const = 0;
  virtual bool Paused() const = 0;
  virtual bool StartupFileSet() const = 0;
  // Flags bit value 4.
  virtual bool ConfigChangeable() const = 0;
  virtual FocusedView Focus() const = 0;
  virtual bool AnyUnitSelected() const = 0;
  // Whether the command can be carried out by this editor at all: commands whose view or
  // dialog the editor lacks stay disabled, whatever the rules say.
  virtual bool Available(int /*id*/) const { return true; }
};

}  // namespace vkn
