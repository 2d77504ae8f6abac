/*
 * Answers the tooltip delay as a style hint, but writes the display time into widgets as they are
 * polished.
 */
#include "ToolTipStyle.h"

#include <QWidget>

int ToolTipStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return wakeUpDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ToolTipStyle::polish(QWidget *widget)
{
    // Negative means unset; a widget's own duration stays.
    if (widget->toolTipDuration() < 0)
        widget->setToolTipDuration(displayTimeMs);
    QProxyStyle::polish(widget);
}
