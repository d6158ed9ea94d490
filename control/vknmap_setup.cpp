// Setting up a map and closing it, and the texture set every map has.
#include "base/errors.h"
#include "base/paths.h"
#include "base/strings.h"
#include "control/vknmap.h"
#include "document/builtin_pictures.h"
#include "model/occupancy.h"

namespace vkn {
namespace {

// A map size as the map record keeps it: one byte.
std::int32_t SizeByte(std::int32_t value) {
  return value & 0xFF;
}

class WaitCursor {
 public:
  explicit WaitCursor(plat::CursorService* cursor) : cursor_(cursor) {
    if (cursor_) {
      previous_ = cursor_->Cursor();
      cursor_->SetCursor(plat::CursorShape::Wait);
    }
  }
  ~WaitCursor() {
    if (cursor_) cursor_->SetCursor(previous_);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  plat::CursorService* cursor_;
  plat::CursorShape previous_ = plat::CursorShape::Arrow;
};

}  // namespace

bool VKNMap::SetupMap(std::int32_t width, std::int32_t height, std::int32_t cellWidth,
                      std::int32_t cellHeight, std::int32_t runMode, int generate,
                      const MapIdentity* identity) {
  if (CloseMap()) return false;
  PaintHold hold(*this);
  if (identity) {
    title_ = identity->title;
    description_ = identity->description;
    mapFilePath_ = identity->filePath;
  }
  if (runMode > 7) throw VknError(kErrInvalidValue, "Invalid property value");
  // A size that wraps to 0 would leave a map without cells that nothing can draw or edit.
  if (!SizeByte(width) || !SizeByte(height) || !SizeByte(cellWidth) || !SizeByte(cellHeight)) {
    throw VknError(kErrInvalidValue, "Invalid property value");
  }
  if (!engine_.MAPCreateBrushes) {
    throw VknError(kErrInvalidValue, "The engine library is not loaded");
  }
  state_.MapWidth = SizeByte(width);
  state_.MapHeight = SizeByte(height);
  state_.CellWidth = SizeByte(cellWidth);
  state_.CellHeight = SizeByte(cellHeight);
  state_.GaugeCount = config_.UnitGauges();
  const std::size_t cells = static_cast<std::size_t>(state_.MapWidth) * state_.MapHeight;
  tiles_.assign(cells, Tile{});
  occupancy_.assign(3 * cells, nullptr);
  NoteOccupancyChanged();
  mapData_.resize(static_cast<std::size_t>(config_.MapAttributes()), 0);
  savedMapData_.resize(mapData_.size(), 0);
  state_.Tiles = tiles_.data();
  state_.Occupancy = occupancy_.data();
  objects_ = std::make_unique<MapObjects>(*this);
  mapFileName_ = mapFilePath_;
  view_->MapOpened();
  LoadTextureSet("", true);
  SelectFirstTextureFrame();
  ApplyConfiguration();

  SetMapColor(kDefaultMapColor);
  view_->ShowMapView(true);
  state_.ViewX = 0;
  state_.ViewY = 0;
  LayoutView();

  ApplyRunMode(runMode);
  timeStep_ = state_.RunMode == kRunModeRealTime ? kRealTimeTimeStep : kTurnTimeStep;
  SetDirty(false);
  bulkPlacement_ = false;
  RunGeneration(generate);
  // A generated map is no saved one: undoing back to here must leave it marked changed.
  if (isDirty_) history_.ForgetSaved();
  return true;
}

void VKNMap::SelectFirstTextureFrame() {
  view_->SelectTextureFrames(0, 0, 1, 1);
}

void VKNMap::RunGeneration(int generate) {
  if (generate == kGenerateRandom) {
    CreateRandomMap();
    Refresh(true, true);
  } else if (generate == kGenerateByHost) {
    ShowStatus(kPanelMain, LoadString(kIdNewMapFromHost));
    events_->NewMap();
    Refresh(true, true);
  }
}

bool VKNMap::CloseMap() {
  if (!HasMap()) return false;
  if (!ConfirmClose()) return true;
  ReleaseMap();
  return false;
}

// The prompts of closing; false when the user cancelled.
bool VKNMap::ConfirmClose() {
  if (Running()) {
    int answer = MessageBox(LoadString(kIdStopRunningMap),
                            plat::MB_ICONERROR | (closing_ ? plat::MB_OK : plat::MB_OKCANCEL));
    if (!closing_ && answer == plat::ID_CANCEL) return false;
    Abort();
  }
  if (!isDirty_ || readOnly_) return true;
  std::string text = closing_ ? LoadString(kIdClosingPrefix) : std::string();
  text += LoadString(kIdSaveChangesTo) + " " + mapFileName_ + " ?";
  int answer =
      MessageBox(text, plat::MB_ICONWARNING | (closing_ ? plat::MB_YESNO : plat::MB_YESNOCANCEL));
  if (answer == plat::ID_CANCEL) return false;
  if (answer == plat::ID_YES) {
    SaveMap(false);
    if (isDirty_) return false;  // the save was cancelled or failed
  }
  return true;
}

void VKNMap::ReleaseMap() {
  history_.Clear();
  state_.Tiles = nullptr;
  state_.Occupancy = nullptr;
  state_.UnitList = nullptr;
  state_.UnitCount = 0;
  state_.Reserved2[0] = 0;
  state_.Reserved2[1] = 0;
  if (engine_.MAPDestroyBrushes) engine_.MAPDestroyBrushes(&state_);
  sequences_.ClearDefaultSeq();
  view_->ClearSequences();
  view_->MapClosing();

  WaitCursor wait(services_.cursor);
  // Nothing is drawn while the units leave: the map is going away as a whole.
  bulkPlacement_ = true;
  objects_->Release();
  objects_.reset();
  state_.UnitList = nullptr;
  state_.UnitCount = 0;
  tiles_.clear();
  tiles_.shrink_to_fit();
  occupancy_.clear();
  occupancy_.shrink_to_fit();
  NoteOccupancyChanged();
  bulkPlacement_ = false;
  miniPainted_ = false;
}

const PicturePtr& VKNMap::BuiltInTextures() {
  if (!texturePicture_ || texturePicture_->Width() != state_.CellWidth * kTextureColumns ||
      texturePicture_->Height() != state_.CellHeight * kTextureRows) {
    texturePicture_ = Picture::FromBitmap(
        CreateBitmapFromPicture(BuiltinTexturePicture(state_.CellWidth, state_.CellHeight)));
  }
  return texturePicture_;
}

void VKNMap::LoadTextureSet(const std::string& source, bool useMask) {
  if (!textures_) {
    textures_ = std::make_shared<Sprite>(engine_);
    // Not a member of Sprites, but it loads its pictures and reports errors through the map.
    textures_->Header().map = this;
    textures_->Header().name = "Textures";
  }
  if (!source.empty()) {
    // A file that cannot be loaded keeps its name; the built-in set stands in for it.
    textures_->SetSource(MakeAbsolute(source), BuiltInTextures());
  } else {
    BuiltInTextures();
    // The built-in picture already bound stays; SetUseMask below binds it again only for
    // another flag.
    if (textures_->Images() != texturePicture_ || !textures_->Source().empty() ||
        !textures_->GetState().CacheValid) {
      textures_->SetImages(texturePicture_);
    }
  }
  textures_->SetImageWidth(state_.CellWidth);
  textures_->SetImageHeight(state_.CellHeight);
  textures_->SetUseMask(useMask);
  PaintView();
  view_->RefreshTexturePalette();
  SetDirty(true);
}

}  // namespace vkn
