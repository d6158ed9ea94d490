#include "host/close_prompt.h"

#include <string>

#include "base/strings.h"
#include "control/vknmap.h"

namespace vkn {
namespace {

std::string DocumentName(const VKNMap& map) {
  return map.MapFileName().empty() ? map.Title() : map.MapFileName();
}

}  // namespace

bool ConfirmWindowClose(VKNMap& map) {
  const bool running = map.Running();
  const bool changed = map.IsDirty() && !map.ReadOnly();
  if (!running && !changed) return true;
  std::string text = running ? LoadString(kIdStopRunningMap) : std::string();
  if (changed) {
    if (!text.empty()) text += "\r\n\r\n";
    text += LoadString(kIdSaveChangesTo) + " " + DocumentName(map) + " ?";
  }
  const int answer = map.MessageBox(
      text, plat::MB_ICONWARNING | (changed ? plat::MB_YESNOCANCEL : plat::MB_OKCANCEL));
  if (answer == plat::ID_CANCEL) return false;
  if (running) map.Abort();
  if (!changed) return true;
  if (answer == plat::ID_YES) {
    map.SaveMap(false);
    return !map.IsDirty();  // a save that was cancelled or failed keeps the window
  }
  // No: the changes go, and the control's own prompt on the way out has nothing left to ask.
  map.SetDirty(false);
  return true;
}

}  // namespace vkn
