/*
 * Collects edits to a sprite in pending_, the check box and maskColor_, and previews the picture
 * they refer to. SetSprite loads this state from the sprite, Browse and Reset replace the pending
 * source, and ApplyChanges writes the state back. Moving the mouse over the preview updates the
 * picked colour, and a click makes that colour the mask colour. FitPreview has to follow a change
 * of the preview's image, because the preview's size depends on it.
 */
#include "ui/dialogs/sprite_edit.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/strings.h"
#include "model/picture.h"
#include "model/sprite.h"
#include "platform/services.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/localize_form.h"
#include "ui/dialogs/sprite_preview.h"
#include "ui/map_control/buffer_image.h"
#include "ui/platform/bitmap_image.h"

namespace vkn {
namespace {

constexpr int kSwatchSize = 22;

// Alpha is dropped, as a COLORREF carries only red, green and blue.
gdi::COLORREF ToColorRef(const QColor& color) {
  return gdi::RGB(color.red(), color.green(), color.blue());
}

void PaintSwatch(QFrame* swatch, gdi::COLORREF color) {
  swatch->setStyleSheet(QString("background-color: %1;").arg(ToQColor(color).name()));
}

QIcon ColorIcon(gdi::COLORREF color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(ToQColor(color));
  return QIcon(pixmap);
}

// No picture, or one that is not a bitmap, gives a null image, which leaves the preview empty.
QImage PictureImage(const PicturePtr& picture) {
  return picture && picture->IsBitmap() ? plat::ImageFromBitmap(picture->Bitmap()) : QImage();
}

}  // namespace

SpriteEdit::SpriteEdit(plat::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
  setObjectName("SpriteEdit");
  cmdTextureBrws_ = new QToolButton(this);
  cmdTextureBrws_->setObjectName("cmdTextureBrws");
  cmdTextureBrws_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  cmdReset_ = new QToolButton(this);
  cmdReset_->setObjectName("cmdReset");
  cmdReset_->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  shpPickColor_ = new QFrame(this);
  shpPickColor_->setObjectName("shpPickColor");
  shpPickColor_->setFrameShape(QFrame::Box);
  shpPickColor_->setFixedSize(kSwatchSize, kSwatchSize);
  cmdMaskColor_ = new QToolButton(this);
  cmdMaskColor_->setObjectName("cmdMaskColor");
  // The caption starts as the number of its string id; LocalizeForm runs on the first show.
  chkTransparent_ = new QCheckBox(QString::number(kIdTransparentCaption), this);
  chkTransparent_->setObjectName("chkTransparent");

  Shape1_ = new QFrame(this);
  Shape1_->setObjectName("Shape1");
  Shape1_->setFrameShape(QFrame::Box);
  Shape1_->setMinimumSize(240, 160);
  // The preview is a child of the border but in no layout, so FitPreview alone decides its
  // position and size.
  imgTexture_ = new SpritePreview(Shape1_);
  imgTexture_->move(Shape1_->frameWidth(), Shape1_->frameWidth());

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdTextureBrws_);
  buttons->addWidget(cmdReset_);
  buttons->addSpacing(8);
  buttons->addWidget(shpPickColor_);
  buttons->addWidget(cmdMaskColor_);
  buttons->addWidget(chkTransparent_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(Shape1_, 1);

  connect(cmdTextureBrws_, &QToolButton::clicked, this, &SpriteEdit::Browse);
  connect(cmdReset_, &QToolButton::clicked, this, &SpriteEdit::Reset);
  connect(cmdMaskColor_, &QToolButton::clicked, this, &SpriteEdit::ChooseMaskColor);
  connect(imgTexture_, &SpritePreview::ColorUnderMouse, this, &SpriteEdit::ShowPickedColor);
  // Clicked carries no colour. The preview emits ColorUnderMouse just before it, so pickedColor_
  // already holds the colour of the clicked point.
  connect(imgTexture_, &SpritePreview::Clicked, this, [this] { SetMaskColor(pickedColor_); });

  // Brings the widgets in line with the initial fields: both colours white, no sprite, and so a
  // disabled control.
  SetMaskColor(maskColor_);
  PaintSwatch(shpPickColor_, pickedColor_);
  SetSprite(nullptr);
}

SpriteEdit::~SpriteEdit() = default;

void SpriteEdit::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the control appears, but the texts need loading only once.
  if (localized_) return;
  localized_ = true;
  LocalizeForm(this);
  cmdTextureBrws_->setToolTip(QString::fromStdString(LoadString(kIdBrowseTip)));
  cmdReset_->setToolTip(QString::fromStdString(LoadString(kIdResetTip)));
  cmdMaskColor_->setToolTip(QString::fromStdString(LoadString(kIdMaskColorTip)));
  imgTexture_->setToolTip(QString::fromStdString(LoadString(kIdPreviewTip)));
}

void SpriteEdit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitPreview();
}

void SpriteEdit::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // A file or reset chosen for the previous sprite must not be applied to the new one.
  pending_.clear();
  if (!sprite_) {
    setEnabled(false);
    // The check box and maskColor_ keep their last values here, which has no effect because
    // ApplyChanges does nothing without a sprite.
    imgTexture_->SetImage(QImage());
    FitPreview();
    return;
  }
  setEnabled(true);
  chkTransparent_->setChecked(sprite_->UseMask());
  ShowSpritePicture();
  SetMaskColor(sprite_->MaskColor());
  FitPreview();
}

void SpriteEdit::ShowSpritePicture() {
  imgTexture_->SetImage(sprite_ ? PictureImage(sprite_->Images()) : QImage());
}

void SpriteEdit::FitPreview() {
  const QImage& image = imgTexture_->Image();
  const QRect border = Shape1_->contentsRect();
  if (image.isNull()) {
    imgTexture_->resize(0, 0);
    return;
  }
  // Each dimension is limited on its own: a 400 x 100 image in a 238 x 158 area gives a 238 x 100
  // preview. The preview stretches its image to that size, so the proportions can change.
  imgTexture_->setGeometry(border.left(), border.top(), std::min(image.width(), border.width()),
                           std::min(image.height(), border.height()));
}

void SpriteEdit::Browse() {
  const std::string path = FileDialog(services_.prompts, true, LoadString(kIdImageFileFilter),
                                      "bmp", LoadString(kIdImageFileTitle), std::string());
  // An empty path also discards a file or reset that was pending from an earlier click.
  if (path.empty()) {
    // The current source stays, and so the preview shows its picture again.
    pending_.clear();
    ShowSpritePicture();
    FitPreview();
    return;
  }
  // A picture that cannot be read is said so at once, and changes nothing: OK would otherwise
  // take a source the sprite cannot load.
  std::string error;
  // Without an image loader the bitmap is null and error stays empty, so the message below shows
  // the path instead.
  gdi::HBITMAP bitmap = services_.images ? services_.images->LoadPicture(path, &error) : nullptr;
  if (!bitmap) {
    if (services_.prompts) {
      services_.prompts->MessageBox(error.empty() ? path : error, plat::MB_OK | plat::MB_ICONERROR,
                                    std::string());
    }
    return;
  }
  QImage image = plat::ImageFromBitmap(bitmap);
  // The bitmap belongs to this method and is freed once converted. The image is used after that,
  // so it must not depend on the bitmap's memory. Only the path is kept for the sprite.
  gdi::DeleteObject(bitmap);
  pending_ = path;
  imgTexture_->SetImage(std::move(image));
  FitPreview();
}

void SpriteEdit::Reset() {
  // This is a marker and not a path; ApplyChanges compares against it and passes the sprite an
  // empty source.
  pending_ = kPendingReset;
  imgTexture_->SetImage(QImage());
  FitPreview();
}

void SpriteEdit::ChooseMaskColor() {
  SetMaskColor(PickColor(services_.prompts, maskColor_));
}

// Changes only the control's copy and the button's icon; the sprite gets the colour in
// ApplyChanges.
void SpriteEdit::SetMaskColor(gdi::COLORREF color) {
  maskColor_ = color;
  cmdMaskColor_->setIcon(ColorIcon(color));
}

void SpriteEdit::ShowPickedColor(QColor color) {
  pickedColor_ = ToColorRef(color);
  PaintSwatch(shpPickColor_, pickedColor_);
}

void SpriteEdit::ApplyChanges() {
  if (!sprite_) return;
  // The source goes first, so that the mask calls below act on the sprite with its new source.
  if (pending_ == kPendingReset) {
    pending_.clear();
    sprite_->SetSource(std::string());
  } else if (!pending_.empty()) {
    sprite_->SetSource(pending_);
  }
  // A picture that is no bitmap (a host may hand the sprite an icon) takes no mask: said, not
  // thrown through the dialog.
  try {
    // If this call throws, the mask colour is not set either, while the source set above stays.
    sprite_->SetUseMask(chkTransparent_->isChecked());
    sprite_->SetMaskColor(maskColor_);
  } catch (const VknError& e) {
    if (services_.prompts) {
      services_.prompts->MessageBox(e.what(), plat::MB_OK | plat::MB_ICONERROR, std::string());
    }
  }
}

}  // namespace vkn
