// Looks up a form's controls by name and checks them against a table of the form's layout.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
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
    if (growsDown) {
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
