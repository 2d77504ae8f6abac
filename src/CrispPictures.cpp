/*
 * Stores each label's original pixmap and, just before a paint, swaps in a copy scaled for the
 * current device pixel ratio if the one shown has another.
 */
#include "CrispPictures.h"

#include <QEvent>
#include <QLabel>

CrispPictures::CrispPictures(QObject *parent, const QList<QLabel *> &labels) : QObject(parent)
{
    for (QLabel *label : labels) {
        m_pictures.insert(label, label->pixmap());
        label->installEventFilter(this);
    }
}

// Checked before each paint, so a window moved to another screen follows it.
bool CrispPictures::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        auto *label = static_cast<QLabel *>(watched);
        const qreal ratio = label->devicePixelRatioF();
        // Scaling starts from the stored original, so repeated ratio changes do not add up their
        // losses.
        if (label->pixmap().devicePixelRatio() != ratio)
            label->setPixmap(scaled(m_pictures.value(label), ratio));
    }
    return false;
}

QPixmap CrispPictures::scaled(const QPixmap &picture, qreal ratio)
{
    if (ratio == 1.0 || picture.isNull())
        return picture;
    QPixmap sharp =
        picture.scaled((picture.size() * ratio), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // At ratio 1.5 a 16-pixel picture has 24 device pixels; this keeps its logical size at 16.
    sharp.setDevicePixelRatio(ratio);
    return sharp;
}
