// The editor's file dialog and colour chooser, over the prompt service. The service parents its
// dialogs to the active window, which is the owner whenever the user started the command.
#pragma once

#include <string>

#include "platform/gdi.h"

namespace plat {
class PromptService;
}

namespace vkn {

inline constexpr int kCustomColorCount = 16;

// Open (the folder and the file must exist) or save (asks before overwriting). filter holds
// description/pattern pairs, each ended by a NUL character; the first is selected. The chosen
// path, or an empty text when cancelled or without a prompt service.
std::string FileDialog(plat::PromptService* prompts, bool open, const std::string& filter,
                       const std::string& defaultExtension, const std::string& title,
                       const std::string& initialName);

// The colour chooser over the process's 16 custom colours: place 0 shows the initial colour and
// places 1 to 15 the colours chosen last, newest first. The chosen colour, or initial when
// cancelled or without a prompt service.
gdi::COLORREF PickColor(plat::PromptService* prompts, gdi::COLORREF initial);

}  // namespace vkn
