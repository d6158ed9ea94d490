// The string ids of the edit history's texts: the Undo and Redo words of the commands, and the
// name of every kind of step.
#pragma once

namespace vkn {

enum UndoStringId : int {
  kIdUndoWord = 4200,  // "&Undo", followed by the step's name
  kIdRedoWord = 4201,  // "&Redo", likewise
  kIdUndoPaintTextures = 4210,
  kIdUndoPaintWalls = 4211,
  kIdUndoErase = 4212,
  kIdUndoFill = 4213,
  kIdUndoCreateUnit = 4214,
  kIdUndoPasteUnits = 4215,
  kIdUndoDeleteUnits = 4216,
  kIdUndoCutUnits = 4217,
  kIdUndoMoveUnits = 4218,
  kIdUndoMakeTemplates = 4219,
  kIdUndoChangeProperty = 4220,
  kIdUndoMapOptions = 4221,
  kIdUndoConfiguration = 4222,
  kIdUndoResizeMap = 4223,
  kIdUndoAddObject = 4224,
  kIdUndoDeleteObject = 4225,
  kIdUndoRenameObject = 4226,
  kIdUndoEditSequence = 4227,
  kIdUndoInsertAction = 4260,
  kIdUndoDeleteActions = 4261,
  kIdUndoCutActions = 4262,
  kIdUndoPasteActions = 4263,
  kIdUndoDragActions = 4264,
  kIdUndoCopyActions = 4265,
  kIdUndoDropActions = 4266,
  kIdUndoMoveActionUp = 4267,
  kIdUndoMoveActionDown = 4268,
  kIdUndoEditAction = 4269,
  kIdUndoDisableAction = 4270,
  kIdUndoEnableAction = 4271,
  kIdUndoMakeDefSequence = 4272,
};

}  // namespace vkn
