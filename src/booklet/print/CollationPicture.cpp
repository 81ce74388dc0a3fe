#include "booklet/print/CollationPicture.h"

#include <QPainter>

namespace {

constexpr int kSheetWidth = 18;
constexpr int kSheetHeight = 24;
constexpr int kFanStep = 6;   // how far each sheet of a pile lies from the one below it
constexpr int kPileGap = 10;

// A pile of sheets, the first page in front, fanned to the lower right.
void paintPile(QPainter &painter, QPoint topLeft, const QList<int> &pages)
{
    for (qsizetype i = pages.size() - 1; i >= 0; --i) {
        const QRect sheet(topLeft + QPoint(int(i) * kFanStep, int(i) * kFanStep), QSize(kSheetWidth, kSheetHeight));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(sheet);
        painter.drawText(sheet, Qt::AlignCenter, QString::number(pages.at(i)));
    }
}

} // namespace

CollationPicture::CollationPicture(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CollationPicture::setCollated(bool collated)
{
    if (collated == m_collated)
        return;
    m_collated = collated;
    update();
}

QSize CollationPicture::sizeHint() const
{
    // Three piles of two sheets, the wider of the two pictures.
    const int pileWidth = kSheetWidth + kFanStep;
    return {3 * pileWidth + 2 * kPileGap + 1, kSheetHeight + 2 * kFanStep + 1};
}

void CollationPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont numbers = font();
    numbers.setPixelSize(kSheetHeight / 2);
    painter.setFont(numbers);
    const QList<QList<int>> piles = m_collated ? QList<QList<int>>{{1, 2, 3}, {1, 2, 3}}
                                               : QList<QList<int>>{{1, 1}, {2, 2}, {3, 3}};
    int left = 0;
    for (const QList<int> &pile : piles) {
        paintPile(painter, QPoint(left, 0), pile);
        left += kSheetWidth + int(pile.size() - 1) * kFanStep + kPileGap;
    }
}
