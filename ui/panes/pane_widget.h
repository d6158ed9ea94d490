// One docking pane `picPane(n)`: a title bar with the pane's caption and a hide button, an
// optional toolbar under it, and the hosted content. It lays out its own parts and paints its
// title; what its gestures mean (dragging, docking, the pane menu, hiding) it leaves to the pane
// manager through signals. Floating, it has a thin sizing frame around its parts.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "ui/panes/pane_interior.h"

namespace vkn {

class PaneWidget : public QWidget {
  Q_OBJECT

 public:
  // The sizing frame of a floating pane, in pixels on each side.
  static constexpr int kFloatingFrame = 3;

  PaneWidget(int index, QWidget* parent = nullptr);

  int Index() const { return index_; }
  void SetTitle(const QString& title);
  QString Title() const { return title_; }
  // content and toolbar may be 0; they are taken over (reparented) and lose their tab stop.
  void SetContent(QWidget* content);
  QWidget* Content() const { return content_; }
  void SetToolbar(QWidget* toolbar);
  QWidget* Toolbar() const { return toolbar_; }
  void SetBordered(bool bordered);

  void SetFloating(bool floating);
  bool Floating() const { return floating_; }
  void SetActive(bool active);
  bool Active() const { return look_active_; }
  void SetDropTarget(bool target);
  bool DropTarget() const { return dropTarget_; }
  bool HidePushed() const { return hidePushed_; }

  int CaptionHeight() const;
  // In the pane's own coordinates.
  QRect TitleRect() const;
  QRect HideButtonRect() const;
  PaneInterior Interior() const;

 signals:
  void TitlePressed(int pane);
  // A docked pane dragged by its title: the mouse in global coordinates.
  void DockDragMoved(int pane, QPoint global);
  void DockDragEnded(int pane, QPoint global);
  // A floating pane moved by its title or resized by its frame, in the parent's coordinates.
  void FloatingMoveRequested(int pane, QPoint topLeft);
  void FloatingResizeRequested(int pane, QRect rect);
  void ToggleDockRequested(int pane);
  void MenuRequested(int pane, QPoint global);
  void HideRequested(int pane);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class Gesture { kNone, kTitle, kDockDrag, kFloatMove, kHideButton, kResize };

  int Frame() const { return floating_ ? kFloatingFrame : 0; }
  QRect Inside() const;
  // Edges of the sizing frame under point (Qt::Edges), none when docked.
  Qt::Edges FrameEdges(const QPoint& point) const;
  void LayoutParts();
  void UpdateHover(const QPoint& point);

  int index_;
  QString title_;
  QPointer<QWidget> content_;
  QPointer<QWidget> toolbar_;
  bool bordered_ = false;
  bool floating_ = false;
  bool look_active_ = false;
  bool dropTarget_ = false;
  bool hidePushed_ = false;
  bool hideHover_ = false;

  Gesture gesture_ = Gesture::kNone;
  QPoint pressGlobal_;
  QRect pressGeometry_;
  Qt::Edges resizeEdges_;
};

}  // namespace vkn
