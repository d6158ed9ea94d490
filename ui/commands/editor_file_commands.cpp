// The File menu's commands beyond the map's own: recently used maps, the view's picture, Exit.
#include <filesystem>

#include "base/strings.h"
#include "control/vknmap.h"
#include "model/unit.h"
#include "ui/commands/editor_command_target.h"
#include "ui/commands/map_picture_file.h"
#include "ui/menus/editor_window.h"
#include "ui/menus/recent_maps.h"

namespace vkn {
namespace {

constexpr int kIdCannotOpenMapFile = 190;
constexpr int kIdPictureSaveTitle = 191;
constexpr int kIdPictureFileFilter = 192;
constexpr int kIdPictureNotWritten = 193;

}  // namespace

// A map that is gone is said so and leaves the list; the current map stays.
void EditorCommandTarget::OpenRecentMap(int index) {
  RecentMaps& recent = window_.Recent();
  if (index < 0 || index >= static_cast<int>(recent.Paths().size())) return;
  const std::string path = recent.Paths()[static_cast<std::size_t>(index)];
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    MessageBox(LoadString(kIdCannotOpenMapFile) + "\r\n" + path, plat::MB_OK | plat::MB_ICONERROR,
               {});
    recent.Remove(path);
    window_.ShowRecentMaps();
    return;
  }
  map_.ReadMapFile(path);
}

void EditorCommandTarget::SaveMapPicture() {
  plat::PromptService* prompts = map_.Platform().prompts;
  if (!prompts) return;
  plat::FileDialogRequest request;
  request.open = false;
  request.title = LoadString(kIdPictureSaveTitle);
  request.filter = LoadString(kIdPictureFileFilter);
  request.defaultExtension = "png";
  request.proposedFile =
      ProposedPicturePath(map_.MapFileName().empty() ? "" : map_.MapFilePath(), map_.Title());
  const std::string path = prompts->FileDialog(request);
  if (path.empty()) return;
  // The picture is the map's as vkncli render paints it: the selection's frames stay out.
  const std::vector<UnitPtr> selected = map_.SelectionList().Items();
  for (const UnitPtr& unit : selected) unit->SetSelected(false);
  if (!selected.empty()) map_.PaintView();
  std::string error;
  const bool written = WritePicturePng(map_.ViewBitmap(), path, &error);
  for (const UnitPtr& unit : selected) unit->SetSelected(true);
  if (!selected.empty()) map_.PaintView();
  if (!written) {
    MessageBox(LoadString(kIdPictureNotWritten) + "\r\n" + path + "\r\n" + error,
               plat::MB_OK | plat::MB_ICONERROR, {});
  }
}

void EditorCommandTarget::ExitProgram() {
  if (views_.exitProgram) views_.exitProgram();
}

}  // namespace vkn
