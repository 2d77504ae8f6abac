#include "PageScale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A phone's page is less than this many CSS pixels on its shorter side, either way up; a
// tablet's or a computer's is more.
constexpr double phoneSide = 480;

} // namespace

double devicePixelsPerWindowPixel(QSize windowSize, QSizeF pageSize, double devicePixelRatio)
{
    if (windowSize.isEmpty() || pageSize.isEmpty())
        return devicePixelRatio;
    const double fit =
        std::min(pageSize.width() / windowSize.width(), pageSize.height() / windowSize.height()) *
        devicePixelRatio;
    const double largest = std::floor(fit);
    if (largest < 1)
        return fit;
    const bool phone = std::min(pageSize.width(), pageSize.height()) < phoneSide;
    const double ownSize = std::max(1.0, std::round(devicePixelRatio));
    return phone ? largest : std::min(ownSize, largest);
}

} // namespace platform
