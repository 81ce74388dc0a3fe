#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <optional>

// An exact fixed-point number: an integer count of units of 10^-scale. Money travels through the
// program in this form so that no value is ever rounded through a binary double on its way to the
// database.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}

    // Reads plain digits with an optional sign and '.' as separator ("-12.5"), no exponent.
    // Returns nothing when the text is not such a number or has more decimals than `scale`
    // or does not fit 64 bits.
    static std::optional<Decimal> fromPlainString(QStringView text, int scale);
    // The nearest value at `scale` to the shortest decimal text that reads back as `value`
    // (so 0.285 becomes 0.29 at scale 2, not 0.28); halves go away from zero. Nothing when it
    // does not fit 64 bits or is not finite.
    static std::optional<Decimal> fromDouble(double value, int scale);

    constexpr qint64 units() const { return m_units; }
    constexpr int scale() const { return m_scale; }
    double toDouble() const;
    // Digits with '.' as separator and exactly `scale` decimals: "-12.50".
    QString toPlainString() const;
    // The same value at another scale; fewer decimals round halves away from zero.
    std::optional<Decimal> rescaled(int scale) const;

    friend bool operator==(const Decimal &a, const Decimal &b);

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
