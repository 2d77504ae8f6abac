// A one-line label sizes itself to its caption, as the form's labels do: as wide as the
// caption and one line of its font high, keeping its left and top.
#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

inline QSize captionSize(const QLabel &label)
{
    // Rounded up, so that no part of a caption's last letter is cut off.
    const int width = qCeil(QFontMetricsF(label.font()).horizontalAdvance(label.text()));
    return {width, QFontMetrics(label.font()).height()};
}

inline void sizeToCaption(QLabel &label)
{
    label.resize(captionSize(label));
}
