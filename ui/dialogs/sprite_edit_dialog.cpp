/*
 * Runs the sprite editor as a modal dialog. EditSprite hands the sprite to the control and waits
 * in exec until accept or reject closes the dialog, then returns result_. The free function builds
 * a new dialog for each call and refuses a null sprite.
 */
#include "ui/dialogs/sprite_edit_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "base/strings.h"
#include "model/sprite.h"
#include "ui/dialogs/localize_form.h"
#include "ui/dialogs/sprite_edit.h"

namespace vkn {
namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

}  // namespace

frmSpriteEdit::frmSpriteEdit(plat::Services& services, QWidget* parent) : QDialog(parent) {
  setObjectName("frmSpriteEdit");
  spriteEdit_ = new SpriteEdit(services, this);
  spriteEdit_->setObjectName("SpriteEdit1");
  cmdOK_ = new QPushButton(QString::number(kIdOk), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton(QString::number(kIdCancel), this);
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmSpriteEdit::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &frmSpriteEdit::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(spriteEdit_, 1);
  layout->addWidget(buttons);
  setWindowTitle(QString::fromStdString(LoadString(kIdSpriteEditCaption)));
  LocalizeForm(this);
  resize(420, 320);
}

bool frmSpriteEdit::EditSprite(std::shared_ptr<Sprite> sprite) {
  // Cleared for each run, so that a cancelled run does not return the result of an earlier one.
  result_ = false;
  spriteEdit_->SetSprite(std::move(sprite));
  exec();
  return result_;
}

void frmSpriteEdit::accept() {
  // This has to come before SetSprite(nullptr), which clears the pending source and takes away the
  // sprite that ApplyChanges writes to.
  spriteEdit_->ApplyChanges();
  result_ = true;
  spriteEdit_->SetSprite(nullptr);
  QDialog::accept();
}

// Escape and the window's close button arrive here too, through QDialog, so they discard the
// pending edits as Cancel does.
void frmSpriteEdit::reject() {
  spriteEdit_->SetSprite(nullptr);
  QDialog::reject();
}

bool EditSprite(QWidget* owner, plat::Services& services, std::shared_ptr<Sprite> sprite) {
  if (!sprite) return false;
  frmSpriteEdit dialog(services, owner);
  return dialog.EditSprite(std::move(sprite));
}

}  // namespace vkn
