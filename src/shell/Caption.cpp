/*
 * Widens a label beyond its designed width when its text needs more room, and never narrows it.
 */
#include "shell/Caption.h"

#include <QLabel>

#include <algorithm>

void placeCaption(QLabel &label, const QRect &designed)
{
    QRect geometry = designed;
    geometry.setWidth(std::max(designed.width(), label.sizeHint().width()));
    label.setGeometry(geometry);
}
