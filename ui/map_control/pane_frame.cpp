/*
 * Stacks a title label over one content widget in a vertical layout; both become children of the
 * frame, so Qt deletes them with it.
 */
#include "ui/map_control/pane_frame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vkn {

PaneFrame::PaneFrame(QWidget* content, QWidget* parent) : QFrame(parent), content_(content) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  title_ = new QLabel(this);
  title_->setObjectName("paneTitle");
  // Left to itself, QLabel guesses the format and could render a title containing tags as rich
  // text.
  title_->setTextFormat(Qt::PlainText);
  title_->setContentsMargins(6, 3, 6, 3);
  title_->setAutoFillBackground(true);
  title_->setBackgroundRole(QPalette::Button);
  title_->setForegroundRole(QPalette::ButtonText);
  QFont font = title_->font();
  font.setBold(true);
  title_->setFont(font);
  layout->addWidget(title_);

  if (!content_) {
    // An empty body looks like an empty list, not like a hole in the window.
    content_ = new QWidget(this);
    content_->setAutoFillBackground(true);
    content_->setBackgroundRole(QPalette::Base);
  }
  content_->setParent(this);
  // Stretch 1 against the title's 0 gives spare height to the content.
  layout->addWidget(content_, 1);
}

void PaneFrame::SetTitle(const QString& title) {
  title_->setText(title);
}

QString PaneFrame::Title() const {
  return title_->text();
}

}  // namespace vkn
