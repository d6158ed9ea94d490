#include "ui/platform/order_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/platform/qt_cursor_service.h"

namespace plat {
namespace {

constexpr int kSize = 32;

// White with a black outline, as the system's arrows are.
QPixmap Outlined(const QPainterPath& path) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPath(path);
  return pixmap;
}

// The up-arrow: a narrow head on a shaft, the hot spot at its tip.
QPainterPath UpArrow() {
  QPainterPath path;
  path.moveTo(15.5, 1.5);
  path.lineTo(23.5, 10.5);
  path.lineTo(18.5, 10.5);
  path.lineTo(18.5, 24.5);
  path.lineTo(12.5, 24.5);
  path.lineTo(12.5, 10.5);
  path.lineTo(7.5, 10.5);
  path.closeSubpath();
  return path;
}

// Four arrow heads on a cross, the hot spot in the middle.
QPainterPath SizeAll() {
  const QPointF c(15.5, 15.5);
  constexpr double kReach = 13;   // centre to tip
  constexpr double kHead = 4;     // half the width of a head
  constexpr double kNeck = 8;     // centre to the head's base
  constexpr double kShaft = 1.5;  // half the width of a shaft
  QPainterPath path;
  // The top arm from the inner corner on its left round to its right shaft side; the other arms
  // are the same turned by quarters, clockwise.
  const QPointF quarter[] = {{-kShaft, -kShaft}, {-kShaft, -kNeck}, {-kHead, -kNeck},
                             {0, -kReach},       {kHead, -kNeck},   {kShaft, -kNeck}};
  bool first = true;
  for (int turn = 0; turn < 4; ++turn) {
    for (const QPointF& p : quarter) {
      // Rotating (x, y) by 90 degrees clockwise gives (-y, x).
      QPointF q = p;
      for (int i = 0; i < turn; ++i) q = QPointF(-q.y(), q.x());
      if (first) {
        path.moveTo(c + q);
        first = false;
      } else {
        path.lineTo(c + q);
      }
    }
  }
  path.closeSubpath();
  return path;
}

const QCursor& UpArrowCursor() {
  static const QCursor* const cursor = new QCursor(Outlined(UpArrow()), 15, 1);
  return *cursor;
}

const QCursor& SizeAllCursor() {
  static const QCursor* const cursor = new QCursor(Outlined(SizeAll()), 15, 15);
  return *cursor;
}

}  // namespace

bool IsDrawnCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Attack:
    case CursorShape::SizeAll:
    case CursorShape::Move:
    case CursorShape::Go:
      return true;
    default:
      return false;
  }
}

QCursor MapCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Attack:
      return UpArrowCursor();
    case CursorShape::SizeAll:
    case CursorShape::Move:
    case CursorShape::Go:
      return SizeAllCursor();
    default:
      return QCursor(ToQtCursor(shape));
  }
}

}  // namespace plat
