// Showing a back buffer of the map control on a widget without copying its pixels: the bitmap's
// 0x00RRGGBB words are what QImage::Format_RGB32 reads.
#pragma once

#include <QImage>
#include <QRect>

#include "editing/map_picture.h"
#include "ui/map_control/map_zoom.h"

class QPainter;

namespace vkn {

// A QImage over buffer's pixels; null while the buffer has no bitmap. Valid only until the buffer
// is resized.
QImage BufferImage(const BackBuffer& buffer);

// Paints the part of buffer inside area (widget pixels, buffer at 0, 0); what lies outside the
// buffer is filled with background.
void PaintBuffer(QPainter& painter, const BackBuffer& buffer, const QRect& area,
                 const QColor& background);

// PaintBuffer for a buffer shown at zoom: area is in viewport pixels. Above 100 % every buffer
// pixel becomes a block of viewport pixels; below it every block of buffer pixels is averaged into
// one. Whole blocks are drawn, so a part painted again looks as it did in a full paint.
void PaintBuffer(QPainter& painter, const BackBuffer& buffer, const QRect& area,
                 const QColor& background, const MapZoom& zoom);

// The viewport pixels that show buffer pixels `rect` (right and bottom exclusive) at zoom: whole
// blocks, so repainting them draws every block rect touches.
QRect ViewportRect(const MapZoom& zoom, int left, int top, int right, int bottom);

// A COLORREF (0x00BBGGRR) as a Qt colour.
QColor ToQColor(gdi::COLORREF color);

}  // namespace vkn
