#include "ui/dialogs/color_button.h"

#include "ui/dialogs/common_dialogs.h"
#include "ui/map_control/buffer_image.h"

namespace vkn {

ColorButton::ColorButton(plat::PromptService* prompts, QWidget* parent)
    : QPushButton(parent), prompts_(prompts) {
  setMinimumWidth(48);
  SetColor(0);
  connect(this, &QPushButton::clicked, this, &ColorButton::Choose);
}

void ColorButton::SetColor(gdi::COLORREF color) {
  color_ = color;
  // A style sheet, as the palette's button colour is not shown by every style.
  setStyleSheet(QString("background-color: %1;").arg(ToQColor(color).name()));
}

void ColorButton::Choose() {
  if (!prompts_) return;
  SetColor(PickColor(prompts_, color_));
  emit ColorChosen(color_);
}

}  // namespace vkn
