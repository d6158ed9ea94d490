// A titled frame around one pane's content. It stands where the docking panes will go: a caption
// strip with the pane's title over the content, nothing more.
#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace vkn {

class PaneFrame : public QFrame {
  Q_OBJECT

 public:
  // content may be 0 (an empty body) and is taken over by the frame.
  explicit PaneFrame(QWidget* content, QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  QString Title() const;
  QWidget* Content() const { return content_; }

 private:
  QLabel* title_;
  QWidget* content_;
};

}  // namespace vkn
