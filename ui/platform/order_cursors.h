// The mouse cursors of the map picture as Qt cursors. The size-all cursor of the Go order and of
// dragged units and the up-arrow of the Attack order are our own pictures, so they look the same
// on every desktop (cursor themes often lack the up-arrow); the other shapes are Qt's.
#pragma once

#include <QCursor>

#include "platform/services.h"

namespace plat {

QCursor MapCursor(CursorShape shape);

// Whether shape is one of our own pictures.
bool IsDrawnCursor(CursorShape shape);

}  // namespace plat
