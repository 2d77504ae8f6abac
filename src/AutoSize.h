// A one-line label sizes itself to its caption, as the form's labels do: as wide as the
// caption and as high as its line, keeping the edge its text starts from (the left, or the
// right in a window laid out right to left) and the baseline the form gave it.
#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <QtMath>

// A caption laid out on one line, in its font and the fonts the desktop lends for letters
// that font lacks, such as Chinese, Devanagari or Tamil ones.
struct CaptionLine {
    qreal ascent = 0;
    qreal descent = 0;
    // The line's height as Qt lays it out and centres it: its ascent and descent rounded up.
    qreal height = 0;
    qreal width = 0;
    // How far the letters' ink reaches above and below the baseline.
    qreal inkAscent = 0;
    qreal inkDescent = 0;
};

inline CaptionLine captionLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    line.setPosition({});
    // The ink of each glyph where the layout sets it, marks placed over their letters too.
    // Letters no font has are drawn as boxes by an engine that gives no glyph outlines: the
    // line's own height and advance stand for them.
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        if (!font.isValid())
            continue;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    // As wide as the caption's advance or its ink, whichever reaches further (a font engine
    // may draw a last letter a little past its advance).
    const qreal baseline = line.ascent();
    return {line.ascent(),
            line.descent(),
            line.height(),
            qMax(line.naturalTextWidth(), ink.right()),
            ink.isNull() ? 0 : baseline - ink.top(),
            ink.isNull() ? 0 : ink.bottom() - baseline};
}

// How a one-line label is fitted to its caption: its size, the room it keeps above and below
// the caption's line for ink that reaches beyond it, and where its baseline stands below its
// top. A caption whose letters all come from the label's own font fits a line of that font.
struct CaptionFit {
    QSize size;
    int marginAbove = 0;
    int marginBelow = 0;
    int baseline = 0;
};

// Where the baseline of a line centred in a height stands, drawn on a whole pixel.
inline int centredBaseline(int height, const CaptionLine &line)
{
    return qRound((height - line.height) / 2 + line.ascent);
}

// A line of the label's own font: a space, which every font has.
inline CaptionLine ownLine(const QLabel &label)
{
    return captionLine(QStringLiteral(" "), label.font());
}

inline CaptionFit captionFit(const QLabel &label)
{
    const CaptionLine line = captionLine(label.text(), label.font());
    const CaptionLine own = ownLine(label);
    const int ownHeight = QFontMetrics(label.font()).height();
    // Rounded up, so that no part of the last letter is cut off.
    const int width = qCeil(line.width);
    const qreal above = qMax(line.ascent, line.inkAscent);
    const qreal below = qMax(line.descent, line.inkDescent);
    if (above <= own.ascent && below <= own.descent)
        return {{width, ownHeight}, 0, 0, centredBaseline(ownHeight, own)};
    const int marginAbove = qCeil(above - line.ascent);
    const int marginBelow = qCeil(below - line.descent);
    const int lineHeight = qMax(ownHeight, qCeil(line.height));
    return {{width, marginAbove + lineHeight + marginBelow},
            marginAbove,
            marginBelow,
            marginAbove + centredBaseline(lineHeight, line)};
}

inline QSize captionSize(const QLabel &label)
{
    return captionFit(label).size;
}

// How far a label fitted to its caption reaches above and below the line of its own font
// that the form gave it, keeping the baseline of that line.
struct Overhang {
    int above = 0;
    int below = 0;
};

inline Overhang overhang(const QLabel &label)
{
    const CaptionFit fit = captionFit(label);
    const int ownHeight = QFontMetrics(label.font()).height();
    const int above = fit.baseline - centredBaseline(ownHeight, ownLine(label));
    return {above, fit.size.height() - ownHeight - above};
}

// Sizes the label to its caption where the form placed it, on the baseline its text has in a
// line of the label's own font, so that labels side by side share it whatever fonts their
// letters come from. A label sized again keeps the place the form gave it.
inline void sizeToCaption(QLabel &label)
{
    const QVariant placed = label.property("formTop");
    const int formTop = placed.isValid() ? placed.toInt() : label.y();
    label.setProperty("formTop", formTop);
    const CaptionFit fit = captionFit(label);
    const int right = label.geometry().right();
    label.setContentsMargins(0, fit.marginAbove, 0, fit.marginBelow);
    label.resize(fit.size);
    const int x = label.isRightToLeft() ? right + 1 - fit.size.width() : label.x();
    label.move(x, formTop - overhang(label).above);
}

// How much more room than a line of the frame's own font a frame's caption takes above and
// below its line: a font lent for letters the frame's font lacks may have a taller line or
// ink, whose marks above the letters would be cut at the frame's top. A pixel of room is
// kept over the ink, which antialiasing may spread into.
struct ExtraRoom {
    int above = 0;
    int below = 0;
};

inline ExtraRoom groupCaptionExtra(const QString &title, const QFont &font)
{
    const CaptionLine line = captionLine(QString(title).remove(u'&'), font);
    const QFontMetricsF own(font);
    return {qMax(0, qCeil(qMax(line.ascent, line.inkAscent + 1) - own.ascent())),
            qMax(0, qCeil(qMax(line.descent, line.inkDescent) - own.descent()))};
}
