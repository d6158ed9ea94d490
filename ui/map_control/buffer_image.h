// Showing a back buffer of the map control on a widget without copying its pixels: the bitmap's
// 0x00RRGGBB words are what QImage::Format_RGB32 reads.
#pragma once

#include <QImage>
#include <QRect>

#include "editing/map_picture.h"

class QPainter;

namespace vkn {

// A QImage over buffer's pixels; null while the buffer has no bitmap. Valid only until the buffer
// is resized.
QImage BufferImage(const BackBuffer& buffer);

// Paints the part of buffer inside area (widget pixels, buffer at 0, 0); what lies outside the
// buffer is filled with background.
void PaintBuffer(QPainter& painter, const BackBuffer& buffer, const QRect& area,
                 const QColor& background);

// A COLORREF (0x00BBGGRR) as a Qt colour.
QColor ToQColor(gdi::COLORREF color);

}  // namespace vkn
