/*
 * Lays out the booklet page by page. The constructor copies the report's settings and coupon
 * elements, so later changes to the report do not reach this run, and it measures the title once.
 * nextPage stacks coupons from the top margin while a whole coupon fits above the bottom margin,
 * moving the installment rows on after each one. placeCoupon turns each element into a page
 * command offset to that coupon's position, and dataText reads the value it shows from the right
 * pipeline.
 */
#include "booklet/report/BookletRun.h"

#include "booklet/barcode/RoundHalfEven.h"
#include "booklet/report/BookletReport.h"
#include "booklet/report/CouponLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace {

// The size of a line of text at the printer's resolution, in thousandths of a millimetre.
QSize textSize(const QString &text, const QFont &font, int dpi)
{
    // The one-pixel image only carries the printer's resolution, so the font metrics come out at
    // that resolution.
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // Dots per metre is dpi / 0.0254; for 600 dpi that is 23622.05, rounded to 23622.
    const int dotsPerMetre = roundHalfEven(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    const QFontMetricsF metrics(font, &device);
    // Pixels over dpi give inches, and one inch is 25400 thousandths of a millimetre; 600 pixels
    // at 600 dpi give 25400.
    const auto micrometres = [dpi](double pixels) { return roundHalfEven(pixels / dpi * 25400.0); };
    return QSize(micrometres(metrics.horizontalAdvance(text)), micrometres(metrics.height()));
}

} // namespace

BookletRun::BookletRun(BookletReport &report)
    : m_report(report),
      m_elements(couponlayout::elements()),
      m_locale(report.locale()),
      m_printerDpi(report.printerResolution()),
      m_screenDpi(report.screenResolution()),
      m_textColour(report.textColour()),
      m_paperSize(report.pagePaperSize()),
      m_margins(report.pageMargins())
{
    // Only elements sized to their text are measured; if there were several, the last one's size
    // would win.
    for (const CouponElement &element : m_elements) {
        if (element.sizedToText) {
            QFont font(couponlayout::fontFamily());
            font.setPointSize(element.pointSize);
            font.setBold(element.bold);
            m_titleSize = textSize(element.content, font, m_printerDpi);
        }
    }
}

std::optional<Page> BookletRun::nextPage()
{
    if (m_complete)
        return std::nullopt;

    Page page;
    page.paperSize = m_paperSize;
    page.margins = m_margins;
    // With the stored A4 page and 6.350 mm margins the bottom limit is 297000 − 6350 = 290650.
    const int bottom = page.paperSize.height() - page.margins.bottom(); // the page footer is empty

    RecordSource &rows = m_report.ppDBPipelineParcelas().source();
    int top = page.margins.top(); // the page header is empty
    // Coupons start at 6350, 61119, 115888, 170657 and 225426. The sixth would end at 280195 +
    // 54769 = 334964, past 290650, so five fit. With no rows, the page stays blank and is the
    // last.
    while (!rows.eof() && top + couponlayout::kHeight <= bottom) {
        placeCoupon(page, top);
        top += couponlayout::kHeight;
        rows.next();
    }
    // Decided after the page is filled, so rows that end on a page's last coupon make that page
    // the last, with no blank page after it.
    m_complete = rows.eof();
    ++m_pageCount;
    return page;
}

void BookletRun::placeCoupon(Page &page, int top)
{
    const int left = m_margins.left();
    for (const CouponElement &element : m_elements) {
        // Element boxes are relative to the coupon; moved across by the left margin and down to
        // this coupon's top.
        QRect box = element.box.translated(left, top);
        switch (element.kind) {
        case CouponElement::Kind::Picture:
            page.commands.append(PictureCommand{element.content, box});
            break;
        case CouponElement::Kind::Label:
        case CouponElement::Kind::DataText: {
            // Only the size is replaced, so the top-left stays. Such text is not clipped to its
            // box.
            if (element.sizedToText)
                box.setSize(m_titleSize);
            const QString text = element.kind == CouponElement::Kind::Label ? element.content : dataText(element);
            page.commands.append(TextCommand{text, couponlayout::fontFamily(), element.pointSize, element.bold,
                                             element.colour.value_or(m_textColour), box, element.alignment,
                                             !element.sizedToText});
            break;
        }
        case CouponElement::Kind::BarCode: {
            // The report's element is laid out again for each coupon and keeps its last value
            // after the run. Its own box is used, moved like the others. When layout gives
            // nothing, this coupon gets no bar code command.
            BarCodeElement &barCode = m_report.ppDBBarCode1();
            const std::optional<Code39Symbol> symbol = barCode.layout(dataText(element), m_printerDpi, m_screenDpi);
            if (symbol) {
                page.commands.append(BarCodeCommand{barCode.box().translated(left, top), symbol->resolution,
                                                    symbol->bars, symbol->barHeight, symbol->text,
                                                    Code39Symbol::textFontFamily(), symbol->textPointSize,
                                                    QColor(Qt::black)});
            }
            break;
        }
        case CouponElement::Kind::Line:
            page.commands.append(LineCommand{box, 0.75, true, QColor(Qt::black)});
            break;
        }
    }
}

QString BookletRun::dataText(const CouponElement &element) const
{
    // Client elements read the client record's current row, which the run never moves; all others
    // read the current installment row.
    const DBPipeline &pipeline = element.data == CouponElement::Data::Client ? m_report.ppDBPipelineClientes()
                                                                             : m_report.ppDBPipelineParcelas();
    return datatext::text(pipeline.value(element.content), element.format, m_locale);
}
