#include "booklet/print/PrinterIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

QPixmap printerPicture(bool remote)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(40, 40, 40));
    // Paper coming out on top, the body, the tray slot.
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRect(1, 5, 13, 5);
    painter.drawLine(4, 8, 11, 8);
    if (remote) {
        // A cable from the printer to a network line.
        painter.setPen(QPen(QColor(0, 90, 180), 1));
        painter.drawLine(7, 11, 7, 14);
        painter.drawLine(1, 14, 14, 14);
    }
    return picture;
}

} // namespace

QIcon printerIcon(bool remote)
{
    return QIcon(printerPicture(remote));
}
