#pragma once

#include <QProxyStyle>

// Gives every style of the program its hint timing: a hint shows after the pointer has rested
// 500 ms on a control. How long it stays is set per control by QuelpoApplication.
class HintStyle : public QProxyStyle
{
    Q_OBJECT

public:
    static constexpr int kWakeUpDelayMs = 500;

    // Takes ownership of `base`; null wraps the platform's default style.
    explicit HintStyle(QStyle *base = nullptr);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
