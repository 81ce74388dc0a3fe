#include "booklet/report/Page.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

constexpr quint32 kMagic = 0x51504147; // "QPAG"
constexpr quint16 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

enum class Tag : quint8 { Text = 1, Picture = 2, Line = 3, BarCode = 4 };

void write(QDataStream &out, const TextCommand &c)
{
    out << quint8(Tag::Text) << c.text << c.fontFamily << qint32(c.pointSize) << c.bold << c.colour
        << c.box << quint8(c.alignment) << c.clipped;
}

void write(QDataStream &out, const PictureCommand &c)
{
    out << quint8(Tag::Picture) << c.picture << c.box;
}

void write(QDataStream &out, const LineCommand &c)
{
    out << quint8(Tag::Line) << c.box << c.weight << c.dotted << c.colour;
}

void write(QDataStream &out, const BarCodeCommand &c)
{
    out << quint8(Tag::BarCode) << c.box << qint32(c.resolution) << qint32(c.barHeight) << c.text
        << c.fontFamily << qint32(c.pointSize) << c.colour << qint32(c.bars.size());
    for (const code39::Bar &bar : c.bars)
        out << qint32(bar.x) << qint32(bar.width);
}

// Reads a colour as QDataStream writes one (its kind, then alpha, red, green, blue and padding),
// taking only the plain RGB colours reports use. QColor's own reader keeps whatever kind it
// finds, and a damaged kind makes a colour of no kind at all (undefined behaviour to look at).
struct PlainColour
{
    QColor &colour;
};

QDataStream &operator>>(QDataStream &in, PlainColour plain)
{
    qint8 kind = 0;
    quint16 alpha = 0, red = 0, green = 0, blue = 0, pad = 0;
    in >> kind >> alpha >> red >> green >> blue >> pad;
    if (kind == QColor::Invalid)
        plain.colour = QColor();
    else if (kind == QColor::Rgb && pad == 0)
        plain.colour = QColor::fromRgba64(red, green, blue, alpha);
    else
        in.setStatus(QDataStream::ReadCorruptData);
    return in;
}

std::optional<PageCommand> readCommand(QDataStream &in)
{
    quint8 tag = 0;
    in >> tag;
    switch (Tag(tag)) {
    case Tag::Text: {
        TextCommand c;
        qint32 size = 0;
        quint8 alignment = 0;
        in >> c.text >> c.fontFamily >> size >> c.bold >> PlainColour{c.colour} >> c.box >> alignment >> c.clipped;
        if (alignment > quint8(TextCommand::Alignment::Right))
            return std::nullopt;
        c.pointSize = size;
        c.alignment = TextCommand::Alignment(alignment);
        return c;
    }
    case Tag::Picture: {
        PictureCommand c;
        in >> c.picture >> c.box;
        return c;
    }
    case Tag::Line: {
        LineCommand c;
        in >> c.box >> c.weight >> c.dotted >> PlainColour{c.colour};
        return c;
    }
    case Tag::BarCode: {
        BarCodeCommand c;
        qint32 resolution = 0, barHeight = 0, size = 0, count = 0;
        in >> c.box >> resolution >> barHeight >> c.text >> c.fontFamily >> size >> PlainColour{c.colour} >> count;
        if (count < 0)
            return std::nullopt;
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            qint32 x = 0, width = 0;
            in >> x >> width;
            c.bars.append({x, width});
        }
        c.resolution = resolution;
        c.barHeight = barHeight;
        c.pointSize = size;
        return c;
    }
    }
    return std::nullopt;
}

// A damaged page store can hold values no report makes. The painter works on the values as they
// are, so a page is read only when every value is one a report could have produced: lengths up to
// ten metres (in thousandths of a millimetre, or in pixels of the bar code's printer), sizes and
// resolutions that can be drawn, and pictures named from the program's own resources, never a
// file elsewhere on disk.
constexpr int kLongest = 10'000'000;

bool plausibleLength(int value)
{
    return value >= 0 && value <= kLongest;
}

bool plausibleOffset(int value)
{
    return value >= -kLongest && value <= kLongest;
}

bool plausibleBox(const QRect &box)
{
    // Measured from the corners as read: QRect's own width of a damaged box can overflow.
    const qint64 width = qint64(box.right()) - box.left() + 1;
    const qint64 height = qint64(box.bottom()) - box.top() + 1;
    return plausibleOffset(box.left()) && plausibleOffset(box.top()) && width >= 0 && width <= kLongest
        && height >= 0 && height <= kLongest;
}

bool plausiblePointSize(int size)
{
    return size >= 0 && size <= 1000;
}

bool plausible(const TextCommand &c)
{
    return plausibleBox(c.box) && plausiblePointSize(c.pointSize);
}

bool plausible(const PictureCommand &c)
{
    return plausibleBox(c.box) && c.picture.startsWith(u":/");
}

bool plausible(const LineCommand &c)
{
    // A line's weight becomes as many one-pixel lines as it is thick.
    return plausibleBox(c.box) && c.weight >= 0 && c.weight <= 100;
}

bool plausible(const BarCodeCommand &c)
{
    if (!plausibleBox(c.box) || !plausiblePointSize(c.pointSize) || c.resolution < 1
        || c.resolution > 100'000 || !plausibleLength(c.barHeight))
        return false;
    return std::all_of(c.bars.cbegin(), c.bars.cend(), [](const code39::Bar &bar) {
        return plausibleLength(bar.x) && plausibleLength(bar.width);
    });
}

bool plausible(const Page &page)
{
    const QMargins &m = page.margins;
    return plausibleLength(page.paperSize.width()) && plausibleLength(page.paperSize.height())
        && plausibleOffset(m.left()) && plausibleOffset(m.top()) && plausibleOffset(m.right())
        && plausibleOffset(m.bottom())
        && std::all_of(page.commands.cbegin(), page.commands.cend(), [](const PageCommand &command) {
               return std::visit([](const auto &c) { return plausible(c); }, command);
           });
}

void addLines(QStringList &lines, const QString &text)
{
    if (!text.isEmpty())
        lines += text.split(u'\n');
}

} // namespace

QStringList Page::textLines() const
{
    QStringList lines;
    for (const PageCommand &command : commands) {
        if (const auto *text = std::get_if<TextCommand>(&command))
            addLines(lines, text->text);
        else if (const auto *barCode = std::get_if<BarCodeCommand>(&command))
            addLines(lines, barCode->text);
    }
    return lines;
}

QByteArray Page::toBinary() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << paperSize << margins << qint32(commands.size());
    for (const PageCommand &command : commands)
        std::visit([&out](const auto &c) { write(out, c); }, command);
    return data;
}

std::optional<Page> Page::fromBinary(const QByteArray &data)
{
    QDataStream in(data);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return std::nullopt;

    Page page;
    qint32 count = 0;
    in >> page.paperSize >> page.margins >> count;
    if (count < 0)
        return std::nullopt;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        std::optional<PageCommand> command = readCommand(in);
        if (!command)
            return std::nullopt;
        page.commands.append(std::move(*command));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || !plausible(page))
        return std::nullopt;
    return page;
}
