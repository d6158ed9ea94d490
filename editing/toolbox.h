// The toolbox: the list of tools and unit templates from which a left-button gesture on the map
// takes its meaning, with the current item and whether it stays selected after creating a unit.
// The list view shows Items() with the icons of ToolboxIcon (toolbox_icons.h) and forwards its
// clicks, double clicks and the Escape key here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vkn {

class EditingMap;

enum class ToolKind { Pointer, Terrain, UnitKind, Template };

struct ToolboxItem {
  std::string key;   // empty for a template
  std::string text;  // shown; a template's name
  std::string icon;  // key of the icon
  int tag = 0;       // a template's Index
};

// What a terrain tool does to each cell it paints (heights are always reset to 0).
struct TerrainPaint {
  bool setWall = false;
  bool wall = false;
  bool setTexture = false;
  bool erase = false;  // with setTexture: texture 0 instead of the texture selection
};

// The fill tool's key: it fills the cells joined to the clicked one by the same texture.
inline constexpr char kFillToolKey[] = "TFill";

// The painting of a terrain tool key; false for any other key (the fill tool included).
bool TerrainPaintOf(std::string_view key, TerrainPaint* paint);
// The unit kind (1, 2, 4) a tool key creates, or 0.
int UnitKindOfTool(std::string_view key);

class Toolbox {
 public:
  explicit Toolbox(EditingMap& map);

  // Told whenever the items or the current item change.
  void SetChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  // The items anew (the terrain tools only while no run is in progress), then the Pointer.
  void Rebuild();
  void SelectPointerTool();
  // Positions count from 0; a position outside the list does nothing.
  void Click(int position);
  // After the Pointer: the tool stays after creating a unit, until the next single click.
  void DoubleClick(int position);
  void Escape() { SelectPointerTool(); }
  // A unit was created with the current tool: back to the Pointer unless the tool is sticky.
  void UnitCreated();

  const std::vector<ToolboxItem>& Items() const { return items_; }
  int Current() const { return current_; }
  const ToolboxItem& CurrentItem() const { return items_[static_cast<std::size_t>(current_)]; }
  ToolKind CurrentKind() const;
  bool PointerCurrent() const { return current_ == 0; }
  bool Sticky() const { return sticky_; }

 private:
  void Fill();
  void Select(int position);
  void Changed() const;

  EditingMap& map_;
  std::vector<ToolboxItem> items_;
  int current_ = 0;
  bool sticky_ = false;
  std::function<void()> changed_;
};

}  // namespace vkn
