// frmSpriteEdit, the image strip editor: the SpriteEdit control above OK and Cancel. OK applies
// the control's changes to the sprite; either way the control lets the sprite go on closing.
#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace plat {
struct Services;
}

namespace vkn {

class Sprite;
class SpriteEdit;

inline constexpr int kIdSpriteEditCaption = 1425;

class frmSpriteEdit : public QDialog {
  Q_OBJECT

 public:
  explicit frmSpriteEdit(plat::Services& services, QWidget* parent = nullptr);

  // Shows the dialog modally over sprite; true when the user pressed OK.
  bool EditSprite(std::shared_ptr<Sprite> sprite);
  bool Result() const { return result_; }

  SpriteEdit* SpriteEdit1() const { return spriteEdit_; }
  QPushButton* OkButton() const { return cmdOK_; }
  QPushButton* CancelButton() const { return cmdCancel_; }

  void accept() override;
  void reject() override;

 private:
  SpriteEdit* spriteEdit_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  bool result_ = false;
};

// The image strip editor for a sprite of the map (the property grid's "Images" row). True when
// the user pressed OK, and so the sprite may have changed.
bool EditSprite(QWidget* owner, plat::Services& services, std::shared_ptr<Sprite> sprite);

}  // namespace vkn
