// Tooltip timing for the whole program: shown after the pointer has rested for
// half a second, hidden again after two and a half seconds.
#pragma once

#include <QProxyStyle>

class ToolTipStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int wakeUpDelayMs = 500;
    static constexpr int displayTimeMs = 2500;

    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // Gives every widget that has no tooltip duration of its own the program's one.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
};
