#pragma once

#include <QWidget>

// The picture beside "Agrupar": two copies of a three-page job as sheets in the order they leave
// the printer, 1 2 3 1 2 3 when collated, 1 1 2 2 3 3 when not.
class CollationPicture : public QWidget
{
    Q_OBJECT

public:
    explicit CollationPicture(QWidget *parent = nullptr);

    bool collated() const { return m_collated; }
    void setCollated(bool collated);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_collated = true;
};
