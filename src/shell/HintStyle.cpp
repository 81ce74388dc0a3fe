/*
 * A proxy style that replaces only the tooltip wake-up delay and passes every other hint to the
 * wrapped style.
 */
#include "shell/HintStyle.h"

HintStyle::HintStyle(QStyle *base)
    : QProxyStyle(base)
{
}

int HintStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kWakeUpDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
