// Keeps the pixel-art pictures of labels sharp on screens with more device pixels than
// logical ones: each picture is redrawn by nearest neighbour at the device pixel ratio
// of the screen it is painted on, so at a ratio of 2 every picture pixel becomes a 2x2
// block instead of a blur. At a ratio of 1 the pictures are drawn as they are.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>

class QLabel;

class CrispPictures : public QObject {
    Q_OBJECT

public:
    CrispPictures(QObject *parent, const QList<QLabel *> &labels);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QPixmap scaled(const QPixmap &picture, qreal ratio);

    QHash<QObject *, QPixmap> m_pictures;
};
