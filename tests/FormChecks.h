// Looks up a form's controls by name and checks them against a table of the form's layout.
#pragma once

#include "AutoSize.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

template <typename T = QWidget> T *control(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

inline void addLayoutColumns()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
}

// A row named after the control it describes.
inline void addLayoutRow(const char *name, const char *className, const char *parent, QRect rect,
                         const QString &caption = {})
{
    QTest::newRow(name) << QString(className) << QString(parent) << rect << caption;
}

// A row for a label that sizes itself to its caption: only its left and top are the form's.
inline void addLabelRow(const char *name, const char *className, const char *parent, QPoint topLeft,
                        const QString &caption)
{
    addLayoutRow(name, className, parent, QRect(topLeft, QSize()), caption);
}

// Whether a label shows its whole caption: drawn on a label with room to spare, the
// caption leaves no mark outside the label's own rectangle.
inline bool showsWholeCaption(const QLabel &label)
{
    QLabel roomy(label.text());
    roomy.setFont(label.font());
    // At the left whatever the direction of the text or of the layout.
    roomy.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    roomy.resize(label.size() + QSize(40, 20));
    const QImage drawn = roomy.grab().toImage();
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (!label.rect().contains(x, y) && drawn.pixel(x, y) != background)
                return false;
    return true;
}

// Whether a button's caption fits the room its style gives the caption.
inline bool buttonShowsWholeCaption(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const auto element = qobject_cast<const QRadioButton *>(&button)
                             ? QStyle::SE_RadioButtonContents
                             : QStyle::SE_PushButtonContents;
    const QRect room = button.style()->subElementRect(element, &option, &button);
    return button.fontMetrics().horizontalAdvance(QString(button.text()).remove(u'&')) <=
           room.width();
}

// Checks the control of the current row; one that grows downwards to show wrapped text
// only has to keep its place and width, and be at least as tall.
inline void checkLayoutRow(const QWidget &window, bool growsDown = false)
{
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    const QWidget *widget = control(window, QTest::currentDataTag());
    QCOMPARE(widget->metaObject()->className(), className);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    if (!geometry.isValid()) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        QVERIFY(label);
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->size(), captionSize(*label));
    } else if (growsDown) {
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->width(), geometry.width());
        QVERIFY(widget->height() >= geometry.height());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    if (auto *label = qobject_cast<const QLabel *>(widget); label && label->pixmap().isNull())
        QCOMPARE(label->text(), caption);
    else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        QCOMPARE(button->text(), caption);
    else if (auto *group = qobject_cast<const QGroupBox *>(widget))
        QCOMPARE(group->title(), caption);
}
