/*
 * Shows a cursor shape on the target widget or as an application-wide override, and remembers it
 * in shape_. overriding_ records that this object has an override on Qt's stack, so it is pushed
 * once, changed in place and popped once.
 */
#include "ui/platform/qt_cursor_service.h"

#include <QGuiApplication>

#include "ui/platform/order_cursors.h"

namespace plat {

Qt::CursorShape ToQtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Arrow:
      return Qt::ArrowCursor;
    case CursorShape::Wait:
      return Qt::WaitCursor;
    case CursorShape::Cross:
      return Qt::CrossCursor;
    case CursorShape::SizeAll:
    case CursorShape::Move:
    case CursorShape::Go:
      return Qt::SizeAllCursor;
    case CursorShape::No:
      return Qt::ForbiddenCursor;
    case CursorShape::Hand:
      return Qt::PointingHandCursor;
    case CursorShape::Attack:
      return Qt::UpArrowCursor;
  }
  return Qt::ArrowCursor;
}

QtCursorService::~QtCursorService() {
  DropOverride();
}

void QtCursorService::SetTarget(QWidget* target) {
  target_ = target;
  // The wait cursor is left to the override and not stored on the widget, where it would outlast
  // the wait.
  if (target_ && shape_ != CursorShape::Wait) target_->setCursor(MapCursor(shape_));
}

void QtCursorService::DropOverride() {
  if (!overriding_) return;
  overriding_ = false;
  if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

void QtCursorService::SetCursor(CursorShape shape) {
  shape_ = shape;
  if (!QGuiApplication::instance()) return;
  // With no target an arrow needs no override; dropping the current one is enough.
  bool global = shape == CursorShape::Wait || (!target_ && shape != CursorShape::Arrow);
  if (global) {
    // One override at a time, changed in place: Qt stacks overrides otherwise.
    if (overriding_) {
      QGuiApplication::changeOverrideCursor(MapCursor(shape));
    } else {
      QGuiApplication::setOverrideCursor(MapCursor(shape));
      overriding_ = true;
    }
    return;
  }
  // An override hides widget cursors, so it has to go before the target's shape can show.
  DropOverride();
  if (target_) target_->setCursor(MapCursor(shape));
}

}  // namespace plat
