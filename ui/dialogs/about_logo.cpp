/*
 * Paints a square emblem from plain shapes, with sizes taken as fractions of the field so that it
 * scales. PaintProductMark works from back to front: frame, black field, grid, reticle, chevron,
 * highlighted cell. The widget only supplies its rectangle and the palette's highlight colour at
 * each paint.
 */
#include "ui/dialogs/about_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <algorithm>

namespace vkn {
namespace {

constexpr int kGridCells = 6;

void PaintGrid(QPainter& p, const QRectF& r) {
  // White at an alpha of 34 out of 255, so the lines stay faint on the black.
  p.setPen(QPen(QColor(255, 255, 255, 34), r.width() / 160.0));
  for (int i = 1; i < kGridCells; ++i) {
    const double x = r.left() + r.width() * i / kGridCells;
    const double y = r.top() + r.height() * i / kGridCells;
    p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
  }
}

// A ring with four ticks that cross it at the compass points.
void PaintReticle(QPainter& p, const QPointF& c, double radius, double stroke) {
  QPen pen(Qt::white, stroke);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, radius, radius);
  // Each tick runs from 0.72 to 1.28 of the radius, so the ring's line crosses its middle.
  const double inner = radius * 0.72;
  const double outer = radius * 1.28;
  p.drawLine(QPointF(c.x(), c.y() - outer), QPointF(c.x(), c.y() - inner));
  p.drawLine(QPointF(c.x(), c.y() + inner), QPointF(c.x(), c.y() + outer));
  p.drawLine(QPointF(c.x() - outer, c.y()), QPointF(c.x() - inner, c.y()));
  p.drawLine(QPointF(c.x() + inner, c.y()), QPointF(c.x() + outer, c.y()));
}

// The "V" of the name as a solid chevron.
void PaintChevron(QPainter& p, const QPointF& c, double size) {
  const double w = size * 0.5;  // half width
  const double h = size * 0.42;
  const double t = size * 0.2;  // thickness of the arms
  QPainterPath v;
  // One closed outline: down the inner edge from the left arm, up to the right arm, then back
  // along the outer edge through the tip.
  v.moveTo(c.x() - w, c.y() - h);
  v.lineTo(c.x() - w + t, c.y() - h);
  v.lineTo(c.x(), c.y() + h - t * 1.25);
  v.lineTo(c.x() + w - t, c.y() - h);
  v.lineTo(c.x() + w, c.y() - h);
  v.lineTo(c.x(), c.y() + h);
  v.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(v);
}

}  // namespace

void PaintProductMark(QPainter& p, const QRectF& field, const QColor& highlight) {
  // Paired with restore() below, so the caller's pen, brush, hint and clip survive.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // A field 96 wide gets a border of 2.4; below 80 the minimum of 2 applies.
  const double border = std::max(2.0, field.width() / 40.0);
  p.fillRect(field, highlight);
  const QRectF inside = field.adjusted(border, border, -border, -border);
  p.fillRect(inside, Qt::black);
  p.setClipRect(inside);
  PaintGrid(p, inside);
  const QPointF centre = inside.center();
  const double radius = inside.width() * 0.3;
  PaintReticle(p, centre, radius, inside.width() / 26.0);
  PaintChevron(p, centre, radius * 1.05);
  // One highlighted cell: the unit in the cross hairs' corner.
  const double cell = inside.width() / kGridCells;
  // Column and row 4 count from 0, so this is the fifth cell each way. Trimming 22% from each side
  // leaves 56% of the cell, clear of the grid lines.
  p.fillRect(QRectF(inside.left() + cell * 4, inside.top() + cell * 4, cell, cell)
                 .adjusted(cell * 0.22, cell * 0.22, -cell * 0.22, -cell * 0.22),
             highlight);
  p.restore();
}

AboutLogo::AboutLogo(int side, QWidget* parent) : QWidget(parent) {
  setObjectName("S1");
  setFixedSize(side, side);
}

void AboutLogo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintProductMark(p, QRectF(rect()), palette().color(QPalette::Highlight));
}

}  // namespace vkn
