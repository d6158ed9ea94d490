/*
 * Builds a status bar of four text labels and a progress bar, the labels being reached by key.
 * Setting and reading a text both look the label up through Panel, and both check for the null
 * pointer that any other key yields, the progress panel's included. Whether the progress bar is
 * hidden is itself the state that Progress and ProgressShown report.
 */
#include "ui/views/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "document/map_view_host.h"

namespace vkn {
namespace {

QLabel* MakePanel(QWidget* parent, const char* key, int minimumWidth) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString("panel") + key);
  label->setMinimumWidth(minimumWidth);
  // Otherwise the label would guess the format, and a text with tags could be shown as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setContentsMargins(6, 0, 6, 0);
  return label;
}

}  // namespace

MapStatusBar::MapStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName("sb1");
  setSizeGripEnabled(false);
  main_ = MakePanel(this, kPanelMain, 120);
  // Long messages must not push the other panels out of the bar.
  main_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  pos_ = MakePanel(this, kPanelPos, 80);
  pos_->setAlignment(Qt::AlignCenter);
  zoom_ = MakePanel(this, kPanelZoom, 70);
  zoom_->setAlignment(Qt::AlignCenter);
  title_ = MakePanel(this, kPanelTitle, 220);

  progressPanel_ = new QWidget(this);
  progressPanel_->setObjectName(QString("panel") + kPanelProgress);
  auto* layout = new QHBoxLayout(progressPanel_);
  layout->setContentsMargins(4, 3, 4, 3);
  progress_ = new QProgressBar(progressPanel_);
  progress_->setRange(0, kProgressMax);
  progress_->setTextVisible(false);
  progress_->setFixedWidth(kProgressMax);
  progress_->setMaximumHeight(12);
  progress_->hide();
  layout->addWidget(progress_);
  layout->addStretch();
  // The bar's 100 pixels plus margins of 4 on either side. The fixed width keeps the other panels
  // in place when the bar comes and goes.
  progressPanel_->setFixedWidth(kProgressMax + 8);

  // The stretch gives the main panel the room left over by the permanent ones, which stand at the
  // right in the order they are added.
  addWidget(main_, 1);
  addPermanentWidget(pos_);
  addPermanentWidget(zoom_);
  addPermanentWidget(title_);
  addPermanentWidget(progressPanel_);
}

QLabel* MapStatusBar::Panel(std::string_view key) const {
  if (key == kPanelMain) return main_;
  if (key == kPanelPos) return pos_;
  if (key == kPanelZoom) return zoom_;
  if (key == kPanelTitle) return title_;
  return nullptr;
}

void MapStatusBar::SetPanelText(std::string_view key, const std::string& text) {
  if (QLabel* panel = Panel(key)) panel->setText(QString::fromStdString(text));
}

std::string MapStatusBar::PanelText(std::string_view key) const {
  const QLabel* panel = Panel(key);
  return panel ? panel->text().toStdString() : std::string();
}

void MapStatusBar::SetProgress(int value) {
  if (value <= 0) {
    progress_->hide();
    progress_->setValue(0);
    return;
  }
  // 150 becomes 100; uncut, QProgressBar would ignore a value outside its range and keep the old
  // one.
  progress_->setValue(std::min(value, kProgressMax));
  progress_->show();
}

int MapStatusBar::Progress() const {
  return progress_->isHidden() ? 0 : progress_->value();
}

bool MapStatusBar::ProgressShown() const {
  // Asks for the bar's own hidden flag, since isVisible would also be false while the window is
  // not shown.
  return !progress_->isHidden();
}

}  // namespace vkn
