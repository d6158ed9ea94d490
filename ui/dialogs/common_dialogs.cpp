/*
 * Wraps the prompt service's file dialog and colour chooser, giving a neutral answer when there is
 * no service. The custom colours live in the process state, so each choice carries over to the
 * next chooser.
 */
#include "ui/dialogs/common_dialogs.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "control/process_state.h"
#include "platform/services.h"

namespace vkn {

std::string FileDialog(plat::PromptService* prompts, bool open, const std::string& filter,
                       const std::string& defaultExtension, const std::string& title,
                       const std::string& initialName) {
  if (!prompts) return std::string();
  plat::FileDialogRequest request;
  request.open = open;
  request.filter = filter;
  request.defaultExtension = defaultExtension;
  request.title = title;
  request.proposedFile = initialName;
  std::string path = prompts->FileDialog(request);
  // A path is text up to its first NUL, whatever the dialog handed back.
  path.resize(std::min(path.size(), path.find('\0')));
  return path;
}

gdi::COLORREF PickColor(plat::PromptService* prompts, gdi::COLORREF initial) {
  if (!prompts) return initial;
  // A reference: the changes below are made to the shared list itself.
  std::vector<gdi::COLORREF>& custom = ProcessState::Instance().CustomColors();
  custom.resize(kCustomColorCount, gdi::RGB(255, 255, 255));
  custom[0] = initial;
  std::optional<gdi::COLORREF> chosen = prompts->PickColor(initial, custom);
  custom.resize(kCustomColorCount, gdi::RGB(255, 255, 255));  // whatever the dialog left
  // Cancelling leaves before the shift, so no colour is added to the history.
  if (!chosen) return initial;
  custom[0] = *chosen;
  // Places 0 to 14 move to 1 to 15 and the oldest drops out; the chosen colour ends up in both 0
  // and 1.
  std::copy_backward(custom.begin(), custom.end() - 1, custom.end());
  return *chosen;
}

}  // namespace vkn
