/*
 * Defines the coupon as data: a fixed font family, the logo's resource path, and the elements with
 * boxes in thousandths of a millimetre from the coupon's top-left corner. Three lambdas build on
 * one another: element sets kind, box and content; label adds a point size; data adds the
 * pipeline, point size and boldness. The title, the amount and the bar code are adjusted after
 * they are built. BookletRun lays out each coupon from elements(), and BookletReport takes the bar
 * code element's box from it.
 */
#include "booklet/report/CouponLayout.h"

namespace couponlayout {

QString fontFamily()
{
    return QStringLiteral("Arial");
}

QString logo()
{
    // A ":/" name is a Qt resource; the page reader accepts only picture names that start with
    // ":/".
    return QStringLiteral(":/booklet/logo.png");
}

QList<CouponElement> elements()
{
    using Kind = CouponElement::Kind;
    using Data = CouponElement::Data;
    // Every other field keeps CouponElement's default: installment data, left alignment, no
    // format, no point size and the system text colour.
    const auto element = [](Kind kind, QRect box, const QString &content) {
        CouponElement e;
        e.kind = kind;
        e.box = box;
        e.content = content;
        return e;
    };
    const auto label = [&](QRect box, const QString &text, int size) {
        CouponElement e = element(Kind::Label, box, text);
        e.pointSize = size;
        return e;
    };
    // The field name is read as Latin-1 from the literal.
    const auto data = [&](QRect box, const char *field, Data from, int size, bool bold) {
        CouponElement e = element(Kind::DataText, box, QString::fromLatin1(field));
        e.data = from;
        e.pointSize = size;
        e.bold = bold;
        return e;
    };

    // Only the top-left of this box is used for drawing; since the title is sized to its text, the
    // run replaces the box's size with the measured one.
    CouponElement title = label(QRect(32015, 1852, 47096, 5821), QString::fromUtf8("Carnê de pagamento"), 14);
    title.colour = QColor(0, 0, 255);
    title.sizedToText = true;

    // Right-aligned, so the amount ends at the box's right edge, and printed through currencyText.
    CouponElement value = data(QRect(164395, 1852, 29281, 7408), "VALOR", Data::Installment, 14, true);
    value.alignment = TextCommand::Alignment::Right;
    value.format = datatext::DisplayFormat::Currency;

    // The content is the client field the bar code encodes; the report's BarCodeElement takes this
    // box when it is built.
    CouponElement barCode = element(Kind::BarCode, QRect(3704, 27781, 69088, 24807), QStringLiteral("CPF_CNPJ"));
    barCode.data = Data::Client;

    // Drawing order: the line comes after the bar code, so where their boxes overlap, from 50800
    // to 52588 down the coupon, the line is drawn over it.
    return {
        element(Kind::Picture, QRect(4498, 1852, 25753, 17463), logo()),                    // ppImage1
        title,                                                                              // ppLabel1
        label(QRect(89959, 1852, 28399, 6526), QStringLiteral("Vencimento:"), 14),          // ppLabel2
        data(QRect(119592, 1852, 25135, 6526), "DATA", Data::Installment, 14, true),        // ppDBText1
        label(QRect(153988, 1852, 9260, 7408), QStringLiteral("R$ :"), 14),                 // ppLabel3
        value,                                                                              // ppDBText2
        label(QRect(32015, 10848, 15610, 4763), QString::fromUtf8("Código:"), 12),          // ppLabel4
        data(QRect(49213, 10848, 12435, 4763), "IDCLIENTE", Data::Installment, 12, true),   // ppDBText3
        label(QRect(4498, 19844, 39688, 4763), QString::fromUtf8("Descrição/Instrução:"), 12), // ppLabel5
        data(QRect(45773, 19844, 149490, 4763), "DESCRICAO", Data::Installment, 12, true),  // ppDBText4
        barCode,                                                                            // ppDBBarCode1
        element(Kind::Line, QRect(3704, 50800, 193940, 2646), QString()),                   // ppLine1
        label(QRect(73290, 27781, 16140, 4763), QStringLiteral("Sacado:"), 12),             // ppLabel6
        data(QRect(90223, 27781, 103717, 4763), "NOME", Data::Client, 12, false),           // ppDBText5
        label(QRect(73290, 34131, 23283, 4763), QStringLiteral("CPF/CNPJ:"), 12),           // ppLabel7
        data(QRect(98425, 34131, 30956, 4763), "CPF_CNPJ", Data::Client, 12, false),        // ppDBText6
        label(QRect(73290, 41010, 19579, 4498), QStringLiteral("Parcela:"), 12),            // ppLabel8
        data(QRect(93398, 41010, 11377, 4498), "NPARCELAS", Data::Installment, 12, false),  // ppDBText7
    };
}

} // namespace couponlayout
