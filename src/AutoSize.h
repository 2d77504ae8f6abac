// A one-line label sizes itself to its caption, as the form's labels do: as wide as the
// caption and one line of its font high, keeping its top and the edge its text starts from
// (the left, or the right in a window laid out right to left).
#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

inline QSize captionSize(const QLabel &label)
{
    // As wide as the caption's advance or its ink, whichever reaches further (a font engine
    // may draw a last letter a little past its advance), rounded up, so that no part of the
    // last letter is cut off. As high as a line of the label's font, or of a taller font the
    // desktop lends for letters it lacks, such as Chinese or Japanese ones.
    const QFontMetricsF metrics(label.font());
    const qreal right =
        qMax(metrics.horizontalAdvance(label.text()), metrics.boundingRect(label.text()).right());
    const QFontMetrics lineMetrics(label.font());
    return {qCeil(right),
            qMax(lineMetrics.height(), lineMetrics.boundingRect(label.text()).height())};
}

inline void sizeToCaption(QLabel &label)
{
    const QSize size = captionSize(label);
    const int right = label.geometry().right();
    label.resize(size);
    if (label.isRightToLeft())
        label.move(right + 1 - size.width(), label.y());
}
