/*
 * Builds and shows a modal box of fixed texts beside a painted logo. The constructor creates the
 * widgets, translates them, sets the title, lays them out and only then computes the size, because
 * each step needs the one before. The title is composed at run time from the product information;
 * the other labels start out as string ids.
 */
#include "ui/dialogs/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "base/strings.h"
#include "ui/dialogs/about_logo.h"
#include "ui/dialogs/localize_form.h"
#include "ui/dialogs/product_info.h"

namespace vkn {
namespace {

constexpr int kLogoSide = 96;
constexpr int kMargin = 16;  // the logo's margin, which every edge of the box keeps
// A short title would make a box too narrow to read the description in.
constexpr int kMinTextWidth = 360;

// The caption is the decimal string id, which stands there until LocalizeForm runs. The text can
// be selected with the mouse, so users can copy it.
QLabel* NewLabel(const char* name, int stringId, bool wrap, QWidget* parent) {
  auto* label = new QLabel(QString::number(stringId), parent);
  label->setObjectName(name);
  label->setWordWrap(wrap);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

std::string AboutTitle(const ProductInfo& product) {
  return product.fileDescription + std::string(8, ' ') + LoadString(kIdAboutVersion) + " " +
         VersionText(product) + "\n" + product.legalNotice;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  logo_ = new AboutLogo(kLogoSide, this);
  // Made without NewLabel, as it has no string id of its own and must not wrap: its natural width
  // decides the width of the box.
  lblTitle_ = new QLabel(this);
  lblTitle_->setObjectName("lblTitle");
  lblTitle_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblDesc_ = NewLabel("lblDesc", kIdAboutDescription, true, this);
  lblVisit_ = NewLabel("lblVisit", kIdAboutVisit, true, this);
  lblHosts_ = NewLabel("lblHosts", kIdAboutHosts, true, this);
  lblWarning_ = NewLabel("lblWarning", kIdAboutWarning, true, this);
  line1_ = new QFrame(this);
  line1_->setObjectName("Line1");
  line1_->setFrameShape(QFrame::HLine);
  line1_->setFrameShadow(QFrame::Sunken);
  cmdOK_ = new QPushButton(QString::number(1), this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdOK_->setAutoDefault(true);
  // OK is the cancel button too: Escape rejects, which closes the box all the same.
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  setWindowTitle(QString::fromStdString(LoadString(kIdAboutCaption)));
  LocalizeForm(this);
  // Set after LocalizeForm, so that the pass over the captions does not meet the composed text.
  lblTitle_->setText(QString::fromStdString(AboutTitle(ThisProduct())));
  // The larger font has to be in place before SizeToTitle, which measures the title with it.
  QFont titleFont = lblTitle_->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
  lblTitle_->setFont(titleFont);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  grid->setHorizontalSpacing(kMargin);
  grid->setVerticalSpacing(10);
  // The logo spans the four text rows and stays at their top; row 3 takes any spare height.
  grid->addWidget(logo_, 0, 0, 4, 1, Qt::AlignTop);
  grid->addWidget(lblTitle_, 0, 1);
  grid->addWidget(lblDesc_, 1, 1);
  grid->addWidget(lblVisit_, 2, 1);
  grid->addWidget(lblHosts_, 3, 1);
  grid->setRowStretch(3, 1);
  grid->addWidget(line1_, 4, 0, 1, 2);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(kMargin);
  bottom->addWidget(lblWarning_, 1);
  bottom->addWidget(cmdOK_, 0, Qt::AlignVCenter);
  grid->addLayout(bottom, 5, 0, 1, 2);
  SizeToTitle();
}

// As wide as the title needs; as high as the wrapped texts then need.
void frmAbout::SizeToTitle() {
  const int textWidth = std::max(lblTitle_->sizeHint().width(), kMinTextWidth);
  lblDesc_->setMinimumWidth(textWidth);
  // Mirrors the grid: left margin, logo, column spacing, text, right margin. A title hint of 300
  // is raised to 360, which gives 16 + 96 + 16 + 360 + 16 = 504. A change to the grid's margins or
  // spacing has to be made here too.
  const int width = kMargin + kLogoSide + kMargin + textWidth + kMargin;
  const int height = layout()->totalHeightForWidth(width);
  setMinimumWidth(width);
  resize(width, height);
}

void ShowAboutBox(QWidget* owner) {
  frmAbout box(owner);
  box.exec();
}

}  // namespace vkn
