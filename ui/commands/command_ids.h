// The numbers of the editor's commands. One number serves a command everywhere: menu items,
// toolbar button keys ("#" + id), accelerators and the tooltip string id.
#pragma once

namespace vkn::cmd {

enum CommandId : int {
  kNewMap = 57600,
  kOpenMap = 57601,
  kSaveMap = 57603,
  kSaveMapAs = 57604,
  // The recently used maps of the File menu, newest first.
  kRecentMapFirst = 57616,
  kRecentMapLast = 57619,
  kExit = 57665,
  kClearOutput = 57633,
  kCopy = 57634,
  kCut = 57635,
  kFind = 57636,
  kPaste = 57637,
  kSelectAll = 57642,
  kUndo = 57643,
  kRedo = 57644,

  kToggleToolbar = 59392,
  kToggleStatusBar = 59393,
  kToggleMenuBar = 59394,

  kMapInfo = 20001,
  kSaveMapPicture = 20002,
  kShowGrid = 20009,
  kDelete = 20010,
  kSelectNone = 20011,
  kMakeTemplates = 20012,
  kFindNext = 20013,
  kShowSelection = 20014,
  kTreeUnselect = 20015,

  // Show pane: object tree, property grid, toolbox, sequence editor, minimap, textures, output.
  kShowTreePane = 20020,
  kShowGridPane = 20021,
  kShowToolboxPane = 20022,
  kShowSequencePane = 20023,
  kShowMiniMapPane = 20024,
  kShowTexturesPane = 20025,
  kShowOutputPane = 20026,

  kAddWeapon = 20031,
  kAddTeam = 20032,
  kAddTemplate = 20033,
  kAddSprite = 20034,
  kMapOptions = 20035,
  kToolbarDropDown = 20036,
  kTreeRefresh = 20037,

  // The sequence editor's commands: 20040-20063 go to its ExecuteCommand.
  kSeqEditView = 20040,
  kSeqRunView = 20041,
  kMakeDefSequence = 20042,
  kMoveItemUp = 20043,
  kMoveItemDown = 20044,
  kToggleBreakPoint = 20050,
  kClearBreakPoints = 20051,
  kBeginTurnBreak = 20052,
  kEndTurnBreak = 20053,
  kEnableDisableItem = 20054,
  kJumpToSelected = 20055,
  kViewModeList = 20056,
  kViewModeDetails = 20057,
  kInsertUnitAttack = 20061,
  kInsertTeamAttack = 20062,
  kInsertNextTurn = 20063,

  kRun = 20071,
  kRunStep = 20072,
  kPause = 20073,
  kAbort = 20074,
  kResetAll = 20075,
  kGo = 20076,
  kStopUnits = 20077,
  kAttack = 20078,
  // MoveStep in direction id - kMoveStepFirst, clockwise from north.
  kMoveStepFirst = 20080,
  kMoveStepLast = 20087,

  // Zoom of the map picture: one step in, one step out, 100 %.
  kZoomIn = 20088,
  kZoomOut = 20089,
  kZoomActual = 20090,

  kEditConfig = 20091,
  kCustomizeToolbar = 20092,
  kOptions = 20093,
  kHomePage = 20095,
  kMailAuthor = 20096,
  kHelpStartPage = 20097,
  kConfigInfo = 20098,
  kAbout = 20099,

  // Open main menu id - kOpenMenuFirst from the menu bar.
  kOpenMenuFirst = 25000,
  kOpenMenuLast = 25009,
};

// The sequence editor takes 20040-20063 (20045-20049 and 20058-20060 do nothing there).
inline constexpr int kSeqEditorFirst = 20040;
inline constexpr int kSeqEditorLast = 20063;

inline constexpr bool IsMoveStep(int id) {
  return id >= kMoveStepFirst && id <= kMoveStepLast;
}
inline constexpr bool IsOpenMenu(int id) {
  return id >= kOpenMenuFirst && id <= kOpenMenuLast;
}
inline constexpr bool IsZoom(int id) {
  return id >= kZoomIn && id <= kZoomActual;
}
inline constexpr bool IsTreeAddItem(int id) {
  return id >= kAddWeapon && id <= kAddSprite;
}

// String ids the commands show.
inline constexpr int kIdFindTitle = 184;
inline constexpr int kIdFindPrompt = 185;
inline constexpr int kIdFilePath = 1409;
inline constexpr int kIdMapInfoTitle = 1481;
inline constexpr int kIdMapTitle = 1482;
inline constexpr int kIdMapDescription = 1483;

}  // namespace vkn::cmd
