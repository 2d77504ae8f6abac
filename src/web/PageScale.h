// The scale a window is drawn at on a web page.
#pragma once

#include <QSize>
#include <QSizeF>

namespace platform {

// Device pixels per window pixel for a window of windowSize on a page of pageSize (both in CSS
// pixels less the window's frame) at devicePixelRatio device pixels per CSS pixel. A whole
// number, so that pictures stay pixel-exact: the window's own size elsewhere (the whole
// number nearest devicePixelRatio), as large as fits on a page whose shorter side is a
// phone's; and a fraction only where even one device pixel per window pixel would not fit.
double devicePixelsPerWindowPixel(QSize windowSize, QSizeF pageSize, double devicePixelRatio);

} // namespace platform
