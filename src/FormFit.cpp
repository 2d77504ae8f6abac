#include "FormFit.h"

#include "AutoSize.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

namespace form_fit {

namespace {

// The form's own controls: named by the form, unlike the parts Qt builds inside them.
QList<QWidget *> controls(const QWidget &window)
{
    QList<QWidget *> found;
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (!child->isWindow() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith(QLatin1String("qt_")))
            found << child;
    }
    return found;
}

bool showsText(const QLabel *label)
{
    return label->pixmap().isNull() && !label->text().isEmpty();
}

// The room a one-line label has up to the next control on its line, as the form gives it;
// the last one on its line may take the rest of its parent, up to the parent's margin.
int roomOnItsLine(const QLabel *label)
{
    const QRect rect = label->geometry();
    const QWidget *parent = label->parentWidget();
    int margin = parent->width();
    bool followed = false;
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        margin = qMin(margin, sibling->x());
        const QRect other = sibling->geometry();
        followed = followed || (sibling != label && other.left() > rect.right() &&
                                other.top() <= rect.bottom() && other.bottom() >= rect.top());
    }
    return followed ? rect.width() : qMax(rect.width(), parent->width() - margin - rect.left());
}

// The width a one-line caption takes, with what its control draws around it; 0 for a
// control without one.
int captionWidth(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return showsText(label) && !label->wordWrap() ? captionSize(*label).width() : 0;
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        // The title stands on a gap in the frame, 8 pixels in, with 4 pixels around it.
        return group->fontMetrics().horizontalAdvance(group->title()) + 16;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || qobject_cast<const QToolButton *>(button))
        return 0;
    return button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'));
}

// The width a control gives its caption.
int captionRoom(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return roomOnItsLine(label);
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button)
        return control->width();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const auto element = qobject_cast<const QPushButton *>(button) ? QStyle::SE_PushButtonContents
                                                                   : QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button).width();
}

// How many pixels taller wrapped text needs its control to be. The form gives it room for a
// number of lines of its font; the text is measured the same way as that many lines.
int heightMissing(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || !showsText(label) || !label->wordWrap())
        return 0;
    const QFontMetrics metrics = label->fontMetrics();
    const int lines = qMax(1, label->height() / metrics.height());
    const QRect area(0, 0, label->width(), QWIDGETSIZE_MAX);
    const auto height = [&](const QString &text) {
        return metrics.boundingRect(area, Qt::TextWordWrap, text).height();
    };
    QString formLines = QStringLiteral("X");
    for (int line = 1; line < lines; ++line)
        formLines += QStringLiteral("\nX");
    return height(label->text()) - height(formLines);
}

// Whether a control that a new strip of room runs through grows with it: frames and
// groups do, and along a line of text so do captions and push buttons; pictures, edit boxes
// and check marks keep their size.
bool stretches(const QWidget *control, Qt::Orientation along)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return along == Qt::Horizontal && showsText(label);
    if (qobject_cast<const QAbstractButton *>(control))
        return along == Qt::Horizontal && qobject_cast<const QPushButton *>(control);
    return qobject_cast<const QGroupBox *>(control) ||
           control->metaObject() == &QFrame::staticMetaObject;
}

// A strip of new room, in window coordinates: everything from `at` on moves by `size`.
struct Strip {
    Qt::Orientation along;
    int at;
    int size;
};

QRect inWindow(const QWidget &window, const QWidget *control)
{
    return {control->mapTo(&window, QPoint()), control->size()};
}

QRect opened(QRect rect, const Strip &strip, bool canStretch)
{
    const bool horizontal = strip.along == Qt::Horizontal;
    const int start = horizontal ? rect.left() : rect.top();
    const int end = horizontal ? rect.right() + 1 : rect.bottom() + 1;
    const QPoint shift = horizontal ? QPoint(strip.size, 0) : QPoint(0, strip.size);
    if (start >= strip.at)
        return rect.translated(shift);
    if (end >= strip.at && canStretch)
        return horizontal ? rect.adjusted(0, 0, strip.size, 0) : rect.adjusted(0, 0, 0, strip.size);
    return rect;
}

// Controls that stand centred in their parent, with the parent's width in the form.
using Centred = QHash<QWidget *, int>;

void open(QWidget &window, const Strip &strip, const QWidget *needing, const Centred &centred)
{
    // A button that stands centred, as a dialog's OK does, keeps its size; it is centred
    // again once the window has grown.
    const auto canStretch = [&](QWidget *control) {
        if (control == needing)
            return true;
        if (qobject_cast<QPushButton *>(control) && centred.contains(control))
            return false;
        return stretches(control, strip.along);
    };
    const QList<QWidget *> all = controls(window);
    QHash<const QWidget *, QRect> placed;
    for (QWidget *control : all)
        placed.insert(control, opened(inWindow(window, control), strip, canStretch(control)));
    for (QWidget *control : all) {
        const QWidget *parent = control->parentWidget();
        const QPoint origin = parent == &window ? QPoint() : placed.value(parent).topLeft();
        control->setGeometry(placed.value(control).translated(-origin));
    }
    const QSize grown = strip.along == Qt::Horizontal ? QSize(strip.size, 0) : QSize(0, strip.size);
    // A window of fixed size stays fixed, at its new size.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(window.size() + grown);
    else
        window.resize(window.size() + grown);
}

// Where a control draws: wrapped text as far down as its lines need.
QRect drawnArea(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || !label->wordWrap())
        return control->geometry();
    return {label->pos(),
            QSize(label->width(), qMax(label->height(), label->heightForWidth(label->width())))};
}

// How much room a one-line label whose line reaches the given amounts above and below it
// lacks between it and the controls above or below it.
int roomLacking(const QLabel *label, int above, int below)
{
    const QRect reach = label->geometry().adjusted(0, -above, 0, below);
    int lacking = 0;
    for (const QWidget *sibling :
         label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect other = drawnArea(sibling);
        if (sibling == label || sibling->isWindow() || !reach.intersects(other))
            continue;
        if (above > 0 && other.bottom() < label->y())
            lacking = qMax(lacking, other.bottom() + 1 - reach.top());
        if (below > 0 && other.top() > label->geometry().bottom())
            lacking = qMax(lacking, reach.bottom() + 1 - other.top());
    }
    return lacking;
}

// A one-line caption whose letters come from a taller font keeps its baseline and reaches
// above and below its line (see sizeToCaption): where it would run into the control above
// or below, the window opens that much room, once for each line of the form.
void makeRoomForTallLines(QWidget &window, const Centred &centred)
{
    QList<QLabel *> labels;
    for (QWidget *control : controls(window))
        if (auto *label = qobject_cast<QLabel *>(control);
            label && showsText(label) && !label->wordWrap())
            labels << label;
    for (QLabel *label : std::as_const(labels)) {
        const Overhang reach = overhang(*label);
        const QRect rect = inWindow(window, label);
        if (const int lacking = roomLacking(label, reach.above, 0); lacking > 0)
            open(window, {Qt::Vertical, rect.top(), lacking}, label, centred);
        if (const int lacking = roomLacking(label, 0, reach.below); lacking > 0)
            open(window, {Qt::Vertical, inWindow(window, label).bottom() + 1, lacking}, label,
                 centred);
    }
}

// What a frame holds: the controls inside it, its own or, as the form places them, the
// window's laid over it; their top in the window.
int topOfWhatItHolds(const QWidget &window, const QGroupBox *group)
{
    const QRect frame = inWindow(window, group);
    int top = frame.bottom() + 1;
    for (const QWidget *control : controls(window))
        if (control != group && frame.contains(inWindow(window, control)))
            top = qMin(top, inWindow(window, control).top());
    return top;
}

// A frame whose caption takes more room than a line of its font makes that much more room
// between its top and what it holds, which moves down.
void makeRoomUnderGroupCaptions(QWidget &window, const Centred &centred)
{
    for (QWidget *control : controls(window)) {
        auto *group = qobject_cast<QGroupBox *>(control);
        if (!group)
            continue;
        const ExtraRoom extra = groupCaptionExtra(group->title(), group->font());
        const int top = topOfWhatItHolds(window, group);
        if (extra.above + extra.below > 0 && top <= inWindow(window, group).bottom())
            open(window, {Qt::Vertical, top, extra.above + extra.below}, group, centred);
    }
}

bool centredIn(const QWidget *control)
{
    const int left = control->x();
    const int right = control->parentWidget()->width() - control->x() - control->width();
    return qAbs(left - right) <= 1;
}

} // namespace

void makeRoomForCaptions(QWidget &window)
{
    Centred centred;
    // Captions keep their width while the form grows: each is measured once.
    QHash<const QWidget *, int> captions;
    for (QWidget *control : controls(window)) {
        if (centredIn(control))
            centred.insert(control, control->parentWidget()->width());
        if (const int width = captionWidth(control); width > 0)
            captions.insert(control, width);
    }
    // Each strip may give room to others it runs through, so the room is measured anew
    // after each; every strip settles one control for good, so this ends. The width comes
    // first: wrapped text is measured at its final width, so it never takes lines that a
    // wider window would not need; taller lines last, beside the controls' final heights.
    const auto widthMissing = [&](const QWidget *control) {
        return captions.contains(control) ? captions.value(control) - captionRoom(control) : 0;
    };
    const auto openWhereMissing = [&](Qt::Orientation along, const auto &missingAt) {
        for (bool opening = true; opening;) {
            opening = false;
            for (QWidget *control : controls(window)) {
                const QRect rect = inWindow(window, control);
                const int missing = missingAt(control);
                if (missing <= 0)
                    continue;
                const int at = along == Qt::Horizontal ? rect.right() + 1 : rect.bottom() + 1;
                open(window, {along, at, missing}, control, centred);
                opening = true;
            }
        }
    };
    openWhereMissing(Qt::Horizontal, widthMissing);
    openWhereMissing(Qt::Vertical, heightMissing);
    makeRoomForTallLines(window, centred);
    makeRoomUnderGroupCaptions(window, centred);
    for (auto [control, formWidth] : centred.asKeyValueRange()) {
        const int width = control->parentWidget()->width();
        if (width != formWidth)
            control->move((width - control->width()) / 2, control->y());
    }
}

void mirrorIfRightToLeft(QWidget &window)
{
    if (!window.isRightToLeft())
        return;
    for (QWidget *control : controls(window)) {
        const int parentWidth = control->parentWidget()->width();
        control->move(parentWidth - control->x() - control->width(), control->y());
    }
}

} // namespace form_fit
