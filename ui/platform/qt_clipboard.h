// The system clipboard's text through QClipboard.
#pragma once

#include <string>

#include "platform/services.h"

namespace plat {

class QtClipboard : public Clipboard {
 public:
  std::string GetText() const override;  // UTF-8; empty when the clipboard holds no text
  void SetText(const std::string& text) override;
};

}  // namespace plat
