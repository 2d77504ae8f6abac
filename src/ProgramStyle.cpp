#include "ProgramStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return wakeUpDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The top line runs through the middle of the caption, which stands on a gap in it.
    const QFontMetrics &metrics = box->fontMetrics;
    QRect frame = box->rect;
    frame.setTop(frame.top() + metrics.height() / 2);
    qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    if (box->text.isEmpty())
        return;
    const QRect caption =
        visualRect(box->direction, box->rect,
                   QRect(box->rect.left() + 8, box->rect.top(),
                         metrics.horizontalAdvance(box->text) + 4, metrics.height()));
    painter->fillRect(caption, box->palette.window());
    drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                 box->state & State_Enabled, box->text, QPalette::WindowText);
}

void ProgramStyle::polish(QWidget *widget)
{
    if (widget->toolTipDuration() < 0)
        widget->setToolTipDuration(displayTimeMs);
    // Qt shows tooltips only over the active window; the program shows them over all of
    // its windows (Application keeps them away while another program is in front).
    if (widget->isWindow())
        widget->setAttribute(Qt::WA_AlwaysShowToolTips);
    QProxyStyle::polish(widget);
}
