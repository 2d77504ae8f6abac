// A one-line label sizes itself to its caption, as the form's labels do: as wide as the
// caption and one line of its font high, keeping its left and top.
#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

inline QSize captionSize(const QLabel &label)
{
    // As wide as the caption's advance or its ink, whichever reaches further (a font engine
    // may draw a last letter a little past its advance), rounded up, so that no part of the
    // last letter is cut off.
    const QFontMetricsF metrics(label.font());
    const qreal right = qMax(metrics.horizontalAdvance(label.text()),
                             metrics.boundingRect(label.text()).right());
    return {qCeil(right), QFontMetrics(label.font()).height()};
}

inline void sizeToCaption(QLabel &label)
{
    label.resize(captionSize(label));
}
