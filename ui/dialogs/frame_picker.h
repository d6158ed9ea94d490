// frmSprite, the frame picker: a sprite's picture at its natural size in a scrolled box, its
// frame grid and the selected frame, chosen by a click, by the arrow keys or by a double click
// that also means OK. The chosen frame is a StaticImage value: column + 65536 x row.
#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;
class QStatusBar;

namespace vkn {

class Sprite;
class Unit;
class Weapon;

inline constexpr int kIdFramePickerCaption = 2309;
inline constexpr int kIdFrameColumn = 2310;
inline constexpr int kIdFrameRow = 2311;

struct FramePoint {
  int column = 0;
  int row = 0;
  bool operator==(const FramePoint&) const = default;
};

// A StaticImage value and the frame it names.
FramePoint FrameOfStaticImage(std::int32_t value);
std::int32_t StaticImageOfFrame(FramePoint frame);

// Picture1: the picture, its frame grid and the selected frame, scrolled by frames.
class FramePictureBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  FramePictureBox(QImage image, int frameWidth, int frameHeight, QWidget* parent = nullptr);

  FramePoint Selected() const { return selected_; }
  void Select(FramePoint frame);
  // The frame a point of the viewport lies in, the point first kept inside the picture.
  FramePoint FrameAt(QPoint viewportPoint) const;
  // The selected frame's rectangle in viewport pixels.
  QRect SelectedRect() const;
  // Scrolls just far enough for the selected frame to show.
  void ScrollSelectionIntoView();

 signals:
  void SelectionChanged();
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AdjustScrollBars();
  int LastColumn() const;
  int LastRow() const;

  QImage image_;
  int frameWidth_;
  int frameHeight_;
  FramePoint selected_;
};

class frmSprite : public QDialog {
  Q_OBJECT

 public:
  // The picture of sprite cut into its frames, with the frame of staticImage selected.
  frmSprite(const Sprite& sprite, std::int32_t staticImage, QWidget* parent = nullptr);

  bool Result() const { return result_; }
  std::int32_t SelectedValue() const;

  FramePictureBox* Picture1() const { return picture_; }
  QStatusBar* StatusBar() const { return sb1_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

  void accept() override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowSelection();

  FramePictureBox* picture_ = nullptr;
  QStatusBar* sb1_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool result_ = false;
};

// What the frame picker sets: one unit, one weapon, or every unit of a collection. The first of
// them gives the frame to start from and the sprite.
struct FrameTargets {
  std::vector<std::shared_ptr<Unit>> units;
  std::shared_ptr<Weapon> weapon;
};

// The frame picker for the property grid's "StaticImage" row: nothing opens when the first
// target has no sprite. On OK the chosen frame goes to every target; the result is true then,
// with the value in selected when given.
bool EditSpriteImage(QWidget* owner, const FrameTargets& targets, std::int32_t* selected = nullptr);

}  // namespace vkn
