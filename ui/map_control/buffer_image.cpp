#include "ui/map_control/buffer_image.h"

#include <QPainter>
#include <QRegion>

namespace vkn {

QImage BufferImage(const BackBuffer& buffer) {
  const gdi::Bitmap* bitmap = buffer.Bitmap();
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
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(shown, Qt::black);
    painter.setCompositionMode(mode);
  }
  const QRegion rest = QRegion(area).subtracted(QRegion(shown));
  for (const QRect& r : rest) painter.fillRect(r, background);
}

QColor ToQColor(gdi::COLORREF color) {
  return QColor(gdi::GetRValue(color), gdi::GetGValue(color), gdi::GetBValue(color));
}

}  // namespace vkn
