// Message boxes, input boxes, file and colour dialogs as Qt dialogs, modal over the active window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace plat {

class QtPromptService : public PromptService {
 public:
  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::optional<gdi::COLORREF> PickColor(gdi::COLORREF initial,
                                         std::vector<gdi::COLORREF>& customColors) override;
};

}  // namespace plat
