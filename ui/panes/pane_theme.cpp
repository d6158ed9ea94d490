/*
 * Derives the panes' colours from the widget palette and paints their title bars. Colours are
 * mixed from palette roles rather than fixed, so they follow light and dark palettes alike.
 * PaintTitle draws background, text and hide button in that order, and the TitleLook passed along
 * decides the colours of all three.
 */
#include "ui/panes/pane_theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vkn {
namespace {

// Moves each channel from a to b by the share t and drops alpha. With t 0.08, white towards black
// gives 0.92, and black towards white gives 0.08.
QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                          a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

bool Dark(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128;
}

constexpr int kTextIndent = 8;

}  // namespace

QColor PaneTheme::Gutter(const QPalette& palette) {
  return Mix(palette.color(QPalette::Window), palette.color(QPalette::Text), 0.08);
}

QColor PaneTheme::Border(const QPalette& palette) {
  return Mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.16);
}

QColor PaneTheme::FloatingBorder(const QPalette& palette) {
  return Mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.42);
}

QColor PaneTheme::DragBar(const QPalette& palette) {
  QColor bar = palette.color(QPalette::Highlight);
  bar.setAlphaF(0.55f);
  return bar;
}

QColor PaneTheme::TitleBackground(const QPalette& palette, const TitleLook& look) {
  const QColor base = palette.color(QPalette::Base);
  const QColor accent = palette.color(QPalette::Highlight);
  // A drop target comes before the active look, so the mark also shows on the active pane.
  // TitleText uses the same order, or its colour would not suit the background.
  if (look.dropTarget) return Mix(base, accent, 0.35);
  if (look.active) return accent;
  // A faint wash of the accent, so that titles stand apart from the grey gutters.
  return Mix(Mix(base, palette.color(QPalette::Text), Dark(palette) ? 0.10 : 0.03), accent, 0.09);
}

QColor PaneTheme::TitleText(const QPalette& palette, const TitleLook& look) {
  if (look.active && !look.dropTarget) return palette.color(QPalette::HighlightedText);
  return Mix(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.85);
}

int PaneTheme::CaptionHeight(const QFont& titleFont) {
  // Four pixels above and below the text, but at least 20: a font height of 15 gives 23, one of 10
  // gives 20.
  return std::max(20, QFontMetrics(titleFont).height() + 8);
}

QFont PaneTheme::TitleFont(QFont font) {
  font.setBold(true);
  return font;
}

void PaneTheme::PaintTitle(QPainter& painter, const QPalette& palette, const QFont& font,
                           const QRect& title, const QRect& hideButton, const QString& text,
                           const TitleLook& look, bool hairline) {
  // This row lies just below title and is painted with or without the hairline, so the caller has
  // to leave room for it.
  const QRect under(title.left(), title.bottom() + 1, title.width(), 1);
  painter.fillRect(title, TitleBackground(palette, look));
  painter.fillRect(under, hairline ? Border(palette) : TitleBackground(palette, look));
  if (look.dropTarget) {
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter.drawRect(title.adjusted(1, 1, -1, -1));
  }
  painter.setFont(font);
  painter.setPen(TitleText(palette, look));
  // With the title from 0 to 199 and the button at 180, the text ends at 176 and is 168 wide.
  // Without a button it keeps the indent on the right too.
  const int right = hideButton.isValid() ? hideButton.left() - 4 : title.right() - kTextIndent;
  const QRect textRect(title.left() + kTextIndent, title.top(), right - title.left() - kTextIndent,
                       title.height());
  const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width());
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  PaintHideButton(painter, palette, hideButton, look);
}

void PaneTheme::PaintHideButton(QPainter& painter, const QPalette& palette, const QRect& button,
                                const TitleLook& look) {
  // Covers the empty rectangle of a title without a button as well.
  if (button.width() <= 2 || button.height() <= 2) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = TitleText(palette, look);
  if (look.hidePushed || look.hideHover) {
    QColor wash = ink;
    wash.setAlphaF(look.hidePushed ? 0.24f : 0.12f);
    QPainterPath path;
    path.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.fillPath(path, wash);
  }
  // A flat close cross; pushed, it sinks by a pixel.
  const double side = std::min(button.width(), button.height()) * 0.36;
  QPointF centre = QRectF(button).center();
  if (look.hidePushed) centre += QPointF(0.5, 1);
  painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + QPointF(-side / 2, -side / 2), centre + QPointF(side / 2, side / 2));
  painter.drawLine(centre + QPointF(-side / 2, side / 2), centre + QPointF(side / 2, -side / 2));
  painter.restore();
}

}  // namespace vkn
