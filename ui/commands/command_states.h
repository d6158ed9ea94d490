// The rules by which the control switches its commands on and off, one operation per moment at
// which the rest of the control calls them. States go to a sink through a filter that keeps the
// commands the editor cannot carry out disabled.
#pragma once

#include <functional>
#include <vector>

#include "ui/commands/command_facts.h"
#include "ui/commands/command_sink.h"

namespace vkn {

// A sink that lets an enable through only for available commands.
class AvailableCommandsFilter : public CommandStateSink {
 public:
  AvailableCommandsFilter(CommandStateSink& target, const CommandFacts& facts)
      : target_(target), facts_(facts) {}
  void EnableCommand(int id, bool enabled) override {
    target_.EnableCommand(id, enabled && facts_.Available(id));
  }
  void CheckCommand(int id, bool checked) override { target_.CheckCommand(id, checked); }

 private:
  CommandStateSink& target_;
  const CommandFacts& facts_;
};

class CommandStates {
 public:
  // Effects of a run-state switch beyond command states.
  struct RunStateEffects {
    std::function<void(int)> doCommand;           // the sequence view switch (20040 / 20041)
    std::function<void(bool)> showActionPalette;  // shown exactly while running
  };

  CommandStates(CommandStateSink& sink, const CommandFacts& facts, RunStateEffects effects = {});

  // The editor UI has been built: configuration editing, the start-up file, the selection and
  // the sequence commands; with the simulation tools on, the run state switched to stopped.
  void Start();
  // Everything the editor cannot carry out is disabled (once, after the menus are built).
  void DisableUnavailable(const std::vector<int>& ids);

  void RunStateSwitched(bool running);
  void PauseStateSwitched(bool paused);
  void RunModeSet(int mode);
  void RunFinished(bool keepUnits);
  void SimulationReset();

  void MapFocused();
  // A rubber-band selection on the map ended; the editing commands go off while the map is
  // read-only or a run goes on unpaused.
  void RubberBandFinished();
  void PropertyGridFocused();
  void ObjectTreeFocused();
  void OutputFocused();
  void SequenceEditorFocused();
  void SequenceEditorBlurred();
  void DeletedOnMap();

  // Cut, Copy, Delete := value; ShowSelection, SelectNone := value while the map has the focus;
  // MakeTemplates likewise and not while running.
  void SelectionRule(bool value);

  CommandStateSink& Sink() { return filter_; }

 private:
  void Enable(int id, bool enabled) { filter_.EnableCommand(id, enabled); }

  AvailableCommandsFilter filter_;
  const CommandFacts& facts_;
  RunStateEffects effects_;
};

}  // namespace vkn
