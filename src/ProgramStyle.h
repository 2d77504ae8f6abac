// The program's look and feel on top of the desktop's own style:
// - tooltips show once the pointer has rested for half a second and hide again after
//   two and a half seconds, over any of the program's windows, active or not;
// - a group box is an etched frame whose caption interrupts its top line, drawn
//   directly, which also spares Fusion's picture-based frame and the image plugins it
//   loads.
#pragma once

#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int wakeUpDelayMs = 500;
    static constexpr int displayTimeMs = 2500;

    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    // Gives every widget that has no tooltip duration of its own the program's one, and
    // lets every window show tooltips while it is not the active one.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
};
