// A push button that shows a colour as its face and opens the colour chooser from it when
// clicked; the chosen colour becomes its own.
#pragma once

#include <QPushButton>

#include "platform/gdi.h"

namespace plat {
class PromptService;
}

namespace vkn {

class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  // Without prompts a click chooses nothing.
  explicit ColorButton(plat::PromptService* prompts, QWidget* parent = nullptr);

  gdi::COLORREF Color() const { return color_; }
  void SetColor(gdi::COLORREF color);

 signals:
  // The user chose a colour (also the one it had).
  void ColorChosen(gdi::COLORREF color);

 private:
  void Choose();

  plat::PromptService* prompts_;
  gdi::COLORREF color_ = 0;
};

}  // namespace vkn
