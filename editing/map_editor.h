// The editing operations a map control applies to its map on behalf of the gestures on the map
// picture and of the commands: selecting, removing, copying and pasting units, painting tiles,
// creating units and templates. It works on the control it was made for and keeps no state of
// its own. Each edit becomes a step of the map's edit history (editing/undo/). The views around
// the map (tree, property grid, command states) hear of the changes through MapEditorViews.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/map_resize.h"
#include "engine/vkneng.h"
#include "model/team.h"
#include "model/unit.h"

namespace vkn {

class MapEditorViews;
class EditingMap;

// A rectangle of texture frames: first column, first row, last column + 1, last row + 1.
using FrameRect = VKN_RECT;

class cMapEditor {
 public:
  // views may be 0: nothing is told.
  explicit cMapEditor(EditingMap& map, MapEditorViews* views = nullptr);

  EditingMap& MapCtl() { return map_; }

  // --- The selection ---
  // Every unit of the map becomes the selection, which is returned.
  const TeamPtr& SelectAllUnits();
  void UnselectAll();
  // The units whose cells meet rect (cells, right and bottom exclusive): with replace they become
  // the selection, else their selection is toggled. Disabled units only with includeDisabled.
  // False when toggling would leave nothing selected: the selection then stays as it was.
  bool SelectInRect(const VKN_RECT& rect, bool replace, bool includeDisabled);
  // Deletes the selected units. Refused while a run is in progress (an error box says so, and
  // nothing is removed); returns whether units were removed.
  bool RemoveSelection();
  // The same, named stepNameId in the edit history.
  bool RemoveSelection(int stepNameId);
  // The selected units to the clipboard as text, the view's first visible cell as the paste
  // origin; false (clipboard unchanged) with nothing selected.
  bool CopySelection();

  // --- Tiles and units ---
  // Every cell of rect (clipped to the map): height, wall flag and texture as asked; textures
  // repeat the frames of sel. Refused cell by cell while a run is in progress. Then a refresh.
  void PaintTiles(const VKN_RECT& rect, const FrameRect& sel, bool setZ, std::int32_t z,
                  bool setWall, bool wall, bool setTexture, bool erase);
  // The cells joined to cell by edges through cells of its texture get the textures of sel, laid
  // as painting lays them with sel's top-left frame at cell; walls and heights stay. Refused
  // while a run is in progress. Returns the cells filled, then a refresh.
  std::vector<std::int32_t> FillTiles(CellPoint cell, const FrameRect& sel);
  // A unit of kind (1, 2, 4) covering rect, named by the collection. False, with nothing added,
  // when it would not fit there (cells taken, walls for ground units, outside the map).
  bool AddUnitInRect(const VKN_RECT& rect, std::int32_t kind);
  // A copy of the template named name with its top-left cell at cell (kept within the map); none
  // when there is no such template or the copy would not fit there.
  UnitPtr AddUnitFromTemplate(const std::string& name, CellPoint cell);
  // A template of each selected unit's size, kind, name and properties. A name the templates
  // already hold is reported in an error box and the template is named by the collection.
  void MakeTemplatesFromSelection();

  // The map becomes width x height cells, anchor staying in place (editing/map_resize.h). Units
  // that would not fit are listed in a question first and removed only when the user agrees.
  // False when nothing changed: the same size, a run in progress, a read-only map, a refusal.
  bool ResizeMap(std::int32_t width, std::int32_t height, ResizeAnchor anchor);

  // --- Commands on the map ---
  // Delete: RemoveSelection unless the map is read-only, then the selection rule with false.
  void Delete();
  void Copy() { CopySelection(); }
  void Cut();
  // Pastes the clipboard's units unless the map is read-only; they become the selection.
  // Returns how many were added.
  int Paste();
  // MakeTemplates: the templates, then the property grid and the toolbox anew.
  void MakeTemplates();
  // The edit history one step back or forward; when the step changed the selection (a step may
  // replace the units the views showed), the tree and the grid then show it anew.
  bool Undo();
  bool Redo();

 private:
  bool StepHistory(bool back);
  void DeleteAs(int stepNameId);
  void SelectionToViews();
  bool AnySelected();

  EditingMap& map_;
  MapEditorViews* views_;
};

}  // namespace vkn
