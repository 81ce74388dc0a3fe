#pragma once

#include "dbcontrols/DBNavigator.h"

#include <QIconEngine>

// The picture of one navigator button, drawn as vectors at whatever size and resolution it is
// asked for, so that it stays sharp on every screen. A disabled button's picture is drawn in
// grey.
class NavigatorIconEngine : public QIconEngine
{
public:
    explicit NavigatorIconEngine(DBNavigator::Button button);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    // `size` is in device pixels: the picture is drawn afresh at each resolution.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    DBNavigator::Button m_button;
};
