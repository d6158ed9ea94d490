/*
 * Edits the flags and start-up file of a map control. SelectionChanged copies the control's values
 * into the page, user edits mark the page as changed, and Apply writes the values back and clears
 * the mark. changed_ enables the Apply button and decides whether OK writes at all. The
 * configuration editor and the about box are called on the control directly, without waiting for
 * Apply.
 */
#include "ui/embed/session_page.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <string>

#include "control/vknmap.h"
#include "ui/dialogs/common_dialogs.h"

namespace vkn {
namespace {

// Item n stands for the Flags bit 2^n.
constexpr const char* kFlagItems[kSessionFlagItems] = {"Not used", "Read-Only Map (Disable Edit)",
                                                       "Changeable Configuration", "Not Used"};

}  // namespace

// The page keeps plain pointers to map and prompts and uses them on later clicks, so both must
// outlive that use.
ppgConfig::ppgConfig(VKNMap& map, plat::PromptService* prompts, QWidget* parent)
    : QDialog(parent), map_(&map), prompts_(prompts) {
  setObjectName("ppgConfig");
  setWindowTitle(kSessionPageTitle);
  Label1_ = new QLabel("&Flags:", this);
  lstFlags_ = new QListWidget(this);
  lstFlags_->setObjectName("lstFlags");
  for (const char* text : kFlagItems) {
    auto* item = new QListWidgetItem(text, lstFlags_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // The & in the label makes a shortcut key, which moves the focus to the buddy.
  Label1_->setBuddy(lstFlags_);
  cmdEditConfig_ = new QPushButton("Edit Configuration...", this);
  cmdEditConfig_->setObjectName("cmdEditConfig");
  cmdAbout_ = new QPushButton("About Vornakon...", this);
  cmdAbout_->setObjectName("cmdAbout");
  Label3_ = new QLabel("&StartupFile:", this);
  txtStartupFile_ = new QLineEdit(this);
  txtStartupFile_->setObjectName("txtStartupFile");
  Label3_->setBuddy(txtStartupFile_);
  cmdStartupFile_ = new QPushButton("...", this);
  cmdStartupFile_->setObjectName("cmdStartupFile");
  cmdStartupFile_->setFixedWidth(32);
  buttons_ = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1_, 0, 0);
  grid->addWidget(lstFlags_, 1, 0, 3, 1);
  grid->addWidget(cmdEditConfig_, 1, 1);
  grid->addWidget(cmdAbout_, 2, 1);
  grid->addWidget(Label3_, 4, 0, 1, 2);
  auto* file = new QHBoxLayout;
  file->addWidget(txtStartupFile_, 1);
  file->addWidget(cmdStartupFile_);
  grid->addLayout(file, 5, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons_);

  connect(txtStartupFile_, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  // itemChanged also fires when code sets a check state. loading_ filters out the changes made by
  // SelectionChanged, and the focus test leaves only those made while the user is in the list.
  connect(lstFlags_, &QListWidget::itemChanged, this, [this] {
    if (!loading_ && lstFlags_->hasFocus()) SetChanged(true);
  });
  connect(cmdStartupFile_, &QPushButton::clicked, this, &ppgConfig::BrowseStartupFile);
  connect(cmdEditConfig_, &QPushButton::clicked, this, &ppgConfig::EditConfiguration);
  connect(cmdAbout_, &QPushButton::clicked, this, [this] { map_->AboutBox(); });
  connect(ApplyButton(), &QPushButton::clicked, this, &ppgConfig::Apply);
  connect(buttons_, &QDialogButtonBox::accepted, this, &ppgConfig::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &ppgConfig::reject);

  // Loading ends in SetChanged, which reaches the Apply button through buttons_, so it has to wait
  // until the controls exist.
  SelectionChanged(map);
}

QPushButton* ppgConfig::ApplyButton() const {
  return buttons_->button(QDialogButtonBox::Apply);
}
QPushButton* ppgConfig::OkButton() const {
  return buttons_->button(QDialogButtonBox::Ok);
}
QPushButton* ppgConfig::CancelButton() const {
  return buttons_->button(QDialogButtonBox::Cancel);
}

void ppgConfig::SelectionChanged(VKNMap& map) {
  map_ = &map;
  loading_ = true;
  try {
    txtStartupFile_->setText(QString::fromStdString(map.StartupFile()));
    const std::int32_t flags = map.Flags();
    for (int n = 0; n < kSessionFlagItems; ++n) {
      // Flags 6 is 2 + 4, so items 1 and 2 are ticked and items 0 and 3 are not.
      lstFlags_->item(n)->setCheckState((flags & (1 << n)) ? Qt::Checked : Qt::Unchecked);
    }
  } catch (const std::exception&) {
    // A control that cannot answer leaves the page as it was.
  }
  // Reached after an exception as well; otherwise the list's handler would go on ignoring the
  // user's ticks.
  loading_ = false;
  SetChanged(false);
}

void ppgConfig::SetChanged(bool changed) {
  changed_ = changed;
  ApplyButton()->setEnabled(changed);
}

// The reverse of the loading loop: ticks on items 1 and 2 give 2 + 4 = 6. With four items the
// result lies between 0 and 15.
std::int32_t ppgConfig::TickedFlags() const {
  std::int32_t flags = 0;
  for (int n = 0; n < kSessionFlagItems; ++n) {
    if (lstFlags_->item(n)->checkState() == Qt::Checked) flags += 1 << n;
  }
  return flags;
}

void ppgConfig::BrowseStartupFile() {
  // The filter contains null characters as separators. Passing its length, without the final
  // terminator, keeps them; a string built from the pointer alone would stop at the first one.
  const std::string chosen =
      FileDialog(prompts_, true, std::string(kStartupFileFilter, sizeof kStartupFileFilter - 1),
                 "vkm", "StartupFile", txtStartupFile_->text().toStdString());
  if (chosen.empty()) return;
  txtStartupFile_->setText(QString::fromStdString(chosen));
  // setText does not emit textEdited, so the change has to be marked here.
  SetChanged(true);
}

void ppgConfig::EditConfiguration() {
  try {
    map_->EditConfig();
  } catch (const std::exception&) {
    // The page stays usable whatever the editor ran into.
  }
  // Runs even if the editor threw, and the container is told at once, without waiting for Apply.
  SetChanged(true);
  if (Container* container = map_->GetContainer()) container->PropertyChanged(kPropConfiguration);
}

void ppgConfig::Apply() {
  try {
    // If this throws, the start-up file is not written either, but the container is still told and
    // the page counts as unchanged.
    map_->SetFlags(TickedFlags());
    map_->SetStartupFile(txtStartupFile_->text().toStdString());
  } catch (const std::exception&) {
    // Errors of the control are ignored, as a designer's page does.
  }
  // SetFlags has told the container of Flags already.
  if (Container* container = map_->GetContainer()) container->PropertyChanged(kPropConfiguration);
  SetChanged(false);
}

void ppgConfig::accept() {
  // OK on an unchanged page writes nothing and sends the container no notice.
  if (changed_) Apply();
  QDialog::accept();
}

}  // namespace vkn
