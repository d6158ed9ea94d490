// A clipboard that holds its text in memory: headless runs and tests.
#pragma once

#include <string>

#include "platform/services.h"

namespace plat {

class MemoryClipboard : public Clipboard {
 public:
  std::string GetText() const override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    ++writes_;
  }
  int WriteCount() const { return writes_; }

 private:
  std::string text_;
  int writes_ = 0;
};

}  // namespace plat
