// SpriteEdit, the image strip editor's control: where a sprite's picture comes from (a file, or
// back to the default picture), whether it is drawn with a transparent mask colour, and which
// colour that is, picked from the picture under the mouse or chosen. Nothing reaches the sprite
// before ApplyChanges.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "platform/gdi.h"

class QCheckBox;
class QFrame;
class QToolButton;

namespace plat {
struct Services;
}

namespace vkn {

class Sprite;
class SpritePreview;

// String ids of the control.
inline constexpr int kIdBrowseTip = 1421;
inline constexpr int kIdTransparentCaption = 1422;
inline constexpr int kIdPreviewTip = 1423;
inline constexpr int kIdResetTip = 1424;
inline constexpr int kIdMaskColorTip = 1426;
inline constexpr int kIdImageFileTitle = 1492;
inline constexpr int kIdImageFileFilter = 183;
// The pending source that means "back to the default picture".
inline constexpr char kPendingReset[] = "Reset";

class SpriteEdit : public QWidget {
  Q_OBJECT

 public:
  // services gives the file and colour dialogs, messages and the image loader; it must outlive
  // the control.
  explicit SpriteEdit(plat::Services& services, QWidget* parent = nullptr);
  ~SpriteEdit() override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  // No sprite disables the control and empties the preview; a sprite is shown with its mask
  // flag, its mask colour and its picture. The pending source is cleared either way.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  // The pending source, then the mask flag and colour, to the sprite.
  void ApplyChanges();

  // Empty (keep the current source), a file path, or kPendingReset.
  const std::string& PendingSource() const { return pending_; }
  gdi::COLORREF MaskColor() const { return maskColor_; }
  gdi::COLORREF PickedColor() const { return pickedColor_; }

  // The controls, for the dialog and the tests that drive them.
  QToolButton* BrowseButton() const { return cmdTextureBrws_; }
  QToolButton* ResetButton() const { return cmdReset_; }
  QFrame* PickColorSwatch() const { return shpPickColor_; }
  QToolButton* MaskColorButton() const { return cmdMaskColor_; }
  QCheckBox* TransparentCheck() const { return chkTransparent_; }
  SpritePreview* Preview() const { return imgTexture_; }
  QFrame* PreviewBorder() const { return Shape1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Browse();
  void Reset();
  void ChooseMaskColor();
  void SetMaskColor(gdi::COLORREF color);
  void ShowPickedColor(QColor color);
  void ShowSpritePicture();
  // The preview's natural size, cut by the border's size in each dimension.
  void FitPreview();

  plat::Services& services_;
  std::shared_ptr<Sprite> sprite_;
  std::string pending_;
  gdi::COLORREF maskColor_ = 0xFFFFFF;
  gdi::COLORREF pickedColor_ = 0xFFFFFF;
  bool localized_ = false;

  QToolButton* cmdTextureBrws_ = nullptr;
  QToolButton* cmdReset_ = nullptr;
  QFrame* shpPickColor_ = nullptr;
  QToolButton* cmdMaskColor_ = nullptr;
  QCheckBox* chkTransparent_ = nullptr;
  QFrame* Shape1_ = nullptr;
  SpritePreview* imgTexture_ = nullptr;
};

}  // namespace vkn
