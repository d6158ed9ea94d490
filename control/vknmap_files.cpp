// Opening and saving the map file: the file dialogs and the name a saved map keeps. The reading
// and writing themselves are the document's.
#include "base/paths.h"
#include "base/strings.h"
#include "control/vknmap.h"
#include "document/map_file_reader.h"
#include "document/map_file_writer.h"

namespace vkn {

bool VKNMap::ReadMapFile(const std::string& path) {
  const bool read = ReadMapFileInto(*this, path);
  // An import under another rule set stays changed: its file is not what the map holds.
  if (read && isDirty_) history_.ForgetSaved();
  return read;
}

void VKNMap::OpenMap() {
  plat::FileDialogRequest request;
  request.open = true;
  request.filter = LoadString(kIdMapFileFilter);
  request.defaultExtension = "vkm";
  request.title = LoadString(kIdMapFileOpenTitle);
  const std::string path =
      services_.prompts ? services_.prompts->FileDialog(request) : std::string();
  ReadMapFile(path);
}

void VKNMap::WriteMapFile() {
  WriteMapFileChecked(*this);
}

void VKNMap::SaveMap(bool saveAs) {
  bool ask = saveAs || mapFilePath_.empty() || !FileExists(mapFilePath_);
  const std::string previousPath = mapFilePath_;
  if (ask) {
    plat::FileDialogRequest request;
    request.open = false;
    request.filter = LoadString(kIdMapFileFilter);
    request.defaultExtension = "vkm";
    request.title = LoadString(kIdMapFileSaveTitle);
    request.proposedFile = mapFilePath_;
    const std::string chosen =
        services_.prompts ? services_.prompts->FileDialog(request) : std::string();
    if (chosen.empty()) return;
    mapFilePath_ = chosen;
  }
  // A new file is written even for an unchanged map. The map is not marked changed for it: a
  // save that fails must leave the history's saved position as it was.
  if ((isDirty_ || (ask && !readOnly_)) && !WriteMapFileChecked(*this)) {
    // Nothing was saved: the map keeps its name and stays as modified as it was.
    mapFilePath_ = previousPath;
    RefreshTitlePanel();
    return;
  }
  if (!startupFile_.empty()) mapFilePath_ = startupFile_;
  SetMapFile(mapFilePath_);
  SetDirty(false);
}

}  // namespace vkn
