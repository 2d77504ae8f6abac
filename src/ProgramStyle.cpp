#include "ProgramStyle.h"

#include "AutoSize.h"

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

namespace {

const QStyleOptionGroupBox *plainGroupBox(QStyle::ComplexControl control,
                                          const QStyleOptionComplex *option)
{
    const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control != QStyle::CC_GroupBox || !box || (box->subControls & QStyle::SC_GroupBoxCheckBox))
        return nullptr;
    return box;
}

QFont fontOf(const QWidget *widget)
{
    return widget ? widget->font() : QFont();
}

} // namespace

// The caption stands 8 pixels in, with 2 pixels on either side, as high as its line.
QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                   SubControl subControl, const QWidget *widget) const
{
    const auto *box = plainGroupBox(control, option);
    if (!box || subControl != SC_GroupBoxLabel)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QFont font = fontOf(widget);
    const ExtraRoom extra = groupCaptionExtra(box->text, font);
    const int height = box->fontMetrics.height() + extra.above + extra.below;
    const int width = qCeil(captionLine(QString(box->text).remove(u'&'), font).width) + 4;
    return visualRect(box->direction, box->rect,
                      QRect(box->rect.left() + 8, box->rect.top(), width, height));
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    const auto *box = plainGroupBox(control, option);
    if (!box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The top line runs through the middle of the caption, which stands on a gap in it.
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    QRect frame = box->rect;
    frame.setTop(frame.top() + caption.height() / 2);
    qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
    if (box->text.isEmpty())
        return;
    painter->fillRect(caption, box->palette.window());
    const QFont font = fontOf(widget);
    const ExtraRoom extra = groupCaptionExtra(box->text, font);
    if (extra.above == 0 && extra.below == 0) {
        drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                     box->state & State_Enabled, box->text, QPalette::WindowText);
        return;
    }
    // Set on its baseline, below the room for what rises above the box's own font.
    const QPalette::ColorGroup group =
        box->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(font);
    painter->setPen(box->palette.color(group, QPalette::WindowText));
    const QPointF baseline(caption.left() + 2,
                           caption.top() + extra.above + QFontMetricsF(font).ascent());
    painter->drawText(baseline, QString(box->text).remove(u'&'));
    painter->restore();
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
