/*
 * Lets the user pick one frame of a sprite's picture and stores it in a weapon or in units.
 * EditSpriteImage takes the start value and the sprite from its targets, runs frmSprite modally
 * and writes the chosen value back only after OK. Inside the dialog FramePictureBox holds the
 * selected frame; clicks and arrow keys go through Select, whose signal makes the dialog refresh
 * its status line. A frame is a column and a row within the box and one packed 32-bit number
 * outside it.
 */
#include "ui/dialogs/frame_picker.h"

#include <qdrawutil.h>

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/strings.h"
#include "model/picture.h"
#include "model/sprite.h"
#include "model/unit.h"
#include "model/weapon.h"
#include "ui/dialogs/localize_form.h"
#include "ui/platform/bitmap_image.h"

namespace vkn {
namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr std::uint32_t kRowFactor = 65536;

// Without a bitmap the result is a null image, which FramePictureBox treats as the single frame 0,
// 0.
QImage SpriteImage(const Sprite& sprite) {
  const PicturePtr& picture = sprite.Images();
  return picture && picture->IsBitmap() ? plat::ImageFromBitmap(picture->Bitmap()) : QImage();
}

// Scrolls one bar so that [start, start + length) shows, as far as it can.
void KeepVisible(QScrollBar* bar, int start, int length) {
  const int position = bar->value();
  const int page = bar->pageStep();
  if (start < position) {
    bar->setValue(start);
  } else if (start >= position + page - length) {
    // Lines up the frame's end with the page's end: at position 0 with a page of 100, a 32 wide
    // frame at 96 moves the bar to 96 + 32 - 100 = 28.
    bar->setValue(start + length - page);
  }
}

}  // namespace

// The column is the low 16 bits and the row the high 16: 131075 = 2 x 65536 + 3 is column 3, row
// 2. Working unsigned keeps a negative value from giving negative parts; -1 becomes column 65535,
// row 65535.
FramePoint FrameOfStaticImage(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<int>(bits % kRowFactor), static_cast<int>(bits / kRowFactor)};
}

// Exact inverse for columns and rows from 0 to 65535; a column of 65536 would carry into the row.
std::int32_t StaticImageOfFrame(FramePoint frame) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.column) +
                                   kRowFactor * static_cast<std::uint32_t>(frame.row));
}

// --- Picture1 ------------------------------------------------------------------------------------

FramePictureBox::FramePictureBox(QImage image, int frameWidth, int frameHeight, QWidget* parent)
    : QAbstractScrollArea(parent),
      image_(std::move(image)),
      frameWidth_(std::max(1, frameWidth)),
      frameHeight_(std::max(1, frameHeight)) {
  setObjectName("Picture1");
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setFocusProxy(this);
  AdjustScrollBars();
}

// A frame cut off at the right edge counts: width 100 with 32 wide frames gives 99 / 32 = 3, while
// width 96 gives 95 / 32 = 2. The constructor keeps frameWidth_ at 1 or more, so this never
// divides by zero.
int FramePictureBox::LastColumn() const {
  return image_.isNull() ? 0 : (image_.width() - 1) / frameWidth_;
}

int FramePictureBox::LastRow() const {
  return image_.isNull() ? 0 : (image_.height() - 1) / frameHeight_;
}

// Stores the frame as given; FrameAt and keyPressEvent limit theirs to the picture first. The
// signal goes out even for an unchanged frame, which the dialog needs to fill its status line when
// it starts on frame 0, 0.
void FramePictureBox::Select(FramePoint frame) {
  selected_ = frame;
  viewport()->update();
  emit SelectionChanged();
}

// Adding the scroll position turns viewport pixels into picture pixels: x 30 with the bar at 40 is
// picture x 70, which is column 2 for 32 wide frames.
FramePoint FramePictureBox::FrameAt(QPoint viewportPoint) const {
  const int width = std::max(1, image_.width());
  const int height = std::max(1, image_.height());
  const int x = std::clamp(viewportPoint.x() + horizontalScrollBar()->value(), 0, width - 1);
  const int y = std::clamp(viewportPoint.y() + verticalScrollBar()->value(), 0, height - 1);
  return {x / frameWidth_, y / frameHeight_};
}

QRect FramePictureBox::SelectedRect() const {
  return {selected_.column * frameWidth_ - horizontalScrollBar()->value(),
          selected_.row * frameHeight_ - verticalScrollBar()->value(), frameWidth_, frameHeight_};
}

void FramePictureBox::ScrollSelectionIntoView() {
  KeepVisible(horizontalScrollBar(), selected_.column * frameWidth_, frameWidth_);
  KeepVisible(verticalScrollBar(), selected_.row * frameHeight_, frameHeight_);
  viewport()->update();
}

// The range is the part that does not fit: a 300 wide picture in a 200 wide viewport scrolls from
// 0 to 100. It depends on the viewport, so resizeEvent repeats this.
void FramePictureBox::AdjustScrollBars() {
  const QSize client = viewport()->size();
  QScrollBar* bars[] = {horizontalScrollBar(), verticalScrollBar()};
  const int sizes[] = {image_.width(), image_.height()};
  const int pages[] = {client.width(), client.height()};
  const int steps[] = {frameWidth_, frameHeight_};
  for (int i = 0; i < 2; ++i) {
    bars[i]->setRange(0, std::max(0, sizes[i] - pages[i]));
    bars[i]->setPageStep(std::max(1, pages[i]));
    bars[i]->setSingleStep(steps[i]);
  }
}

void FramePictureBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  AdjustScrollBars();
}

void FramePictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
  const QPoint origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  if (!image_.isNull()) {
    painter.drawImage(origin, image_);
    // The frame grid, thin and dotted so the picture stays readable.
    painter.setPen(QPen(QColor(128, 128, 128, 160), 1, Qt::DotLine));
    for (int x = frameWidth_; x < image_.width(); x += frameWidth_) {
      painter.drawLine(origin.x() + x, origin.y(), origin.x() + x,
                       origin.y() + image_.height() - 1);
    }
    for (int y = frameHeight_; y < image_.height(); y += frameHeight_) {
      painter.drawLine(origin.x(), origin.y() + y, origin.x() + image_.width() - 1, origin.y() + y);
    }
  }
  // Drawn last so that the picture and the grid do not cover it.
  qDrawShadeRect(&painter, SelectedRect(), palette(), true, 2);
}

void FramePictureBox::mouseReleaseEvent(QMouseEvent* event) {
  Select(FrameAt(event->position().toPoint()));
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void FramePictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // Selects before signalling, because the dialog answers DoubleClicked with accept and its value
  // is read from the selection.
  Select(FrameAt(event->position().toPoint()));
  emit DoubleClicked();
}

void FramePictureBox::keyPressEvent(QKeyEvent* event) {
  FramePoint frame = selected_;
  switch (event->key()) {
    case Qt::Key_Left:
      --frame.column;
      break;
    case Qt::Key_Right:
      ++frame.column;
      break;
    case Qt::Key_Up:
      --frame.row;
      break;
    case Qt::Key_Down:
      ++frame.row;
      break;
    default:
      // Other keys go to the base class, so Enter and Escape can still reach the dialog.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // Also brings back a start frame that lies outside the picture: from column 9 with last column
  // 3, Left gives 8, limited to 3.
  frame.column = std::clamp(frame.column, 0, LastColumn());
  frame.row = std::clamp(frame.row, 0, LastRow());
  Select(frame);
  ScrollSelectionIntoView();
}

// --- frmSprite -----------------------------------------------------------------------------------

frmSprite::frmSprite(const Sprite& sprite, std::int32_t staticImage, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmSprite");
  picture_ =
      new FramePictureBox(SpriteImage(sprite), sprite.ImageWidth(), sprite.ImageHeight(), this);
  cmdOK_ = new QPushButton(QString::number(kIdOk), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(QString::number(kIdCancel), this);
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmSprite::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &frmSprite::reject);
  sb1_ = new QStatusBar(this);
  sb1_->setObjectName("sb1");
  sb1_->setSizeGripEnabled(true);

  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(8, 4, 8, 4);
  strip->addStretch(1);
  strip->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(picture_, 1);
  layout->addLayout(strip);
  layout->addWidget(sb1_);

  setWindowTitle(QString::fromStdString(LoadString(kIdFramePickerCaption)));
  LocalizeForm(this);
  connect(picture_, &FramePictureBox::SelectionChanged, this, &frmSprite::ShowSelection);
  connect(picture_, &FramePictureBox::DoubleClicked, this, &frmSprite::accept);
  // Comes after the connections so that ShowSelection runs for the start frame. The frame is not
  // limited to the picture, so OK without a new choice returns the value unchanged.
  picture_->Select(FrameOfStaticImage(staticImage));
  resize(480, 360);
}

std::int32_t frmSprite::SelectedValue() const {
  return StaticImageOfFrame(picture_->Selected());
}

void frmSprite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Too early in the constructor: only now has the layout sized the box and so settled the bars'
  // ranges and page steps.
  picture_->ScrollSelectionIntoView();
  picture_->setFocus(Qt::OtherFocusReason);
}

void frmSprite::ShowSelection() {
  const FramePoint frame = picture_->Selected();
  sb1_->showMessage(QString::fromStdString(LoadString(kIdFrameColumn)) + " " +
                    QString::number(frame.column) + ", " +
                    QString::fromStdString(LoadString(kIdFrameRow)) + " " +
                    QString::number(frame.row) + "  (" + QString::number(SelectedValue()) + ")");
}

void frmSprite::accept() {
  result_ = true;
  QDialog::accept();
}

void frmSprite::reject() {
  result_ = false;
  QDialog::reject();
}

bool EditSpriteImage(QWidget* owner, const FrameTargets& targets, std::int32_t* selected) {
  std::int32_t start = 0;
  std::shared_ptr<Sprite> sprite;
  // A weapon takes precedence for the start frame and the sprite, yet on OK the units are set as
  // well. Without a weapon only the first unit counts: if it is null, nothing opens even when
  // later units have a sprite.
  if (targets.weapon) {
    start = targets.weapon->StaticImage();
    sprite = targets.weapon->GetSprite();
  } else if (!targets.units.empty() && targets.units.front()) {
    start = targets.units.front()->StaticImage();
    sprite = targets.units.front()->GetSprite();
  }
  if (!sprite) return false;
  frmSprite dialog(*sprite, start, owner);
  dialog.exec();
  if (!dialog.Result()) return false;
  const std::int32_t value = dialog.SelectedValue();
  if (targets.weapon) targets.weapon->SetStaticImage(value);
  for (const std::shared_ptr<Unit>& unit : targets.units) {
    if (unit) unit->SetStaticImage(value);
  }
  if (selected) *selected = value;
  return true;
}

}  // namespace vkn
