/*
 * Paints a back buffer through a QImage that only borrows its pixels. Both PaintBuffer functions
 * split the area in two: the part the buffer covers is drawn and made opaque, and the rest is
 * filled with the background. The zoomed one widens its part to whole blocks before scaling and
 * clips the result. ViewportRect maps the other way, from buffer pixels to the viewport pixels
 * that show them.
 */
#include "ui/map_control/buffer_image.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vkn {

QImage BufferImage(const BackBuffer& buffer) {
  const gdi::Bitmap* bitmap = buffer.Bitmap();
  // Other depths would not fit the 4-byte pixels assumed below, so they give a null image, whose
  // empty rect makes the unzoomed PaintBuffer fill the whole area with background.
  if (!bitmap || bitmap->bitsPerPixel != 32 || bitmap->pixels.empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(bitmap->pixels.data()), bitmap->width,
                bitmap->height, bitmap->width * 4, QImage::Format_RGB32);
}

void PaintBuffer(QPainter& painter, const BackBuffer& buffer, const QRect& area,
                 const QColor& background) {
  const QImage image = BufferImage(buffer);
  const QRect shown = area.intersected(image.rect());
  if (!shown.isEmpty()) {
    painter.drawImage(shown.topLeft(), image, shown);
    // The top byte of a pixel word is no alpha (raster operations flip it too); on a surface
    // with alpha it would let the pixels show through, so the area is made opaque again.
    const QPainter::CompositionMode mode = painter.compositionMode();
    // DestinationOver paints behind what is there, so black adds nothing to the colours and only
    // fills up the alpha.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(shown, Qt::black);
    painter.setCompositionMode(mode);
  }
  const QRegion rest = QRegion(area).subtracted(QRegion(shown));
  for (const QRect& r : rest) painter.fillRect(r, background);
}

namespace {

// The buffer pixels, whole blocks, behind viewport pixels [from, to).
std::pair<int, int> BufferSpan(const MapZoom& zoom, int from, int to, int limit) {
  const int den = zoom.Current().den;
  int first = zoom.ToBuffer(from);
  int last = zoom.ToBuffer(to - 1) + 1;
  // The double remainder stays non-negative even for a negative first. With den 4, first 5 drops
  // to 4 and last 6 rises to 8.
  first -= ((first % den) + den) % den;
  last += (den - ((last % den) + den) % den) % den;
  return {std::max(0, first), std::min(limit, last)};
}

void MakeOpaque(QPainter& painter, const QRect& rect) {
  const QPainter::CompositionMode mode = painter.compositionMode();
  painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
  painter.fillRect(rect, Qt::black);
  painter.setCompositionMode(mode);
}

}  // namespace

// With den 4, left 5 and right 6 widen to 4 and 8 before they are mapped to the viewport.
QRect ViewportRect(const MapZoom& zoom, int left, int top, int right, int bottom) {
  const MapZoom::Scale s = zoom.Current();
  auto start = [&](int b) { return zoom.ToViewport(b - ((b % s.den) + s.den) % s.den); };
  auto end = [&](int b) {
    return zoom.ToViewport(b + (s.den - ((b % s.den) + s.den) % s.den) % s.den);
  };
  // One pixel more each way: the scaler's rounding may move a block edge by one.
  return QRect(QPoint(start(left) - 1, start(top) - 1), QPoint(end(right), end(bottom)));
}

void PaintBuffer(QPainter& painter, const BackBuffer& buffer, const QRect& area,
                 const QColor& background, const MapZoom& zoom) {
  if (zoom.Actual()) return PaintBuffer(painter, buffer, area, background);
  const QImage image = BufferImage(buffer);
  const MapZoom::Scale s = zoom.Current();
  // Everything the buffer covers on the viewport.
  const QRect covered(0, 0, zoom.ToViewport(image.width()), zoom.ToViewport(image.height()));
  const QRect shown = area.intersected(covered);
  if (!shown.isEmpty() && !image.isNull()) {
    // QRect's right() is the last pixel inside, while BufferSpan takes an exclusive end, hence the
    // + 1.
    const auto [x0, x1] = BufferSpan(zoom, shown.left(), shown.right() + 1, image.width());
    const auto [y0, y1] = BufferSpan(zoom, shown.top(), shown.bottom() + 1, image.height());
    const QRect source(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    // Computed from the exact ratio, in fractions: at 1/4, buffer columns 4 to 8 land at x 1 with
    // width 1.
    const QRectF target(
        static_cast<double>(x0) * s.num / s.den, static_cast<double>(y0) * s.num / s.den,
        static_cast<double>(x1 - x0) * s.num / s.den, static_cast<double>(y1 - y0) * s.num / s.den);
    painter.save();
    // Whole blocks can reach past shown; the clip keeps them off the pixels around it.
    painter.setClipRect(shown);
    if (s.num >= s.den) {
      // Crisp blocks: nearest neighbour.
      painter.drawImage(target, image, QRectF(source));
    } else {
      // A view on the source part (no copy), averaged down.
      const QImage part(image.constBits() + static_cast<qsizetype>(y0) * image.bytesPerLine() +
                            static_cast<qsizetype>(x0) * 4,
                        source.width(), source.height(), image.bytesPerLine(),
                        QImage::Format_RGB32);
      // A thin strip may round to 0, and scaling to an empty size would give a null image.
      const QSize size(std::max(1, static_cast<int>(std::lround(target.width()))),
                       std::max(1, static_cast<int>(std::lround(target.height()))));
      painter.drawImage(target.topLeft(),
                        part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    MakeOpaque(painter, shown);
    painter.restore();
  }
  const QRegion rest = QRegion(area).subtracted(QRegion(shown));
  for (const QRect& r : rest) painter.fillRect(r, background);
}

// Red sits in the lowest byte: 0x000000FF gives QColor(255, 0, 0).
QColor ToQColor(gdi::COLORREF color) {
  return QColor(gdi::GetRValue(color), gdi::GetGValue(color), gdi::GetBValue(color));
}

}  // namespace vkn
