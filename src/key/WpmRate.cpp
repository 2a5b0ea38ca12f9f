/*
 * Reads a rate box text by hand, one character at a time, so only ASCII digits, one sign and one
 * separator get through. The whole part is built as an int, and the fraction only decides the
 * rounding. DotTime rounds its division the same way, halves to even, in integer arithmetic.
 */
#include "WpmRate.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Past five digits the number cannot fit a 16-bit integer, let alone the rate range.
constexpr qsizetype MaxWholeDigits = 5;

} // namespace

std::optional<int> WpmRate::parse(const QString& text, const QString& localeDecimal)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    const qsizetype wholeStart = i;
    while (i < s.size() && isAsciiDigit(s[i]))
        ++i;
    const QStringView whole = QStringView(s).mid(wholeStart, i - wholeStart);

    QStringView fraction;
    const QStringView rest = QStringView(s).mid(i);
    qsizetype separator = 0;
    if (rest.startsWith(u'.'))
        separator = 1;
    else if (!localeDecimal.isEmpty() && rest.startsWith(localeDecimal))
        separator = localeDecimal.size();
    if (separator > 0) {
        i += separator;
        const qsizetype fractionStart = i;
        while (i < s.size() && isAsciiDigit(s[i]))
            ++i;
        fraction = QStringView(s).mid(fractionStart, i - fractionStart);
    }
    // Rejects trailing text such as a second separator or a letter, and a text holding only a sign
    // or a separator; "5." and ".5" both pass this check.
    if (i != s.size() || (whole.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    qsizetype firstSignificant = 0;
    while (firstSignificant < whole.size() && whole[firstSignificant] == u'0')
        ++firstSignificant;
    // Leading zeros are skipped first, so "000120" counts as three digits and the value built
    // below stays within an int.
    if (whole.size() - firstSignificant > MaxWholeDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : whole.mid(firstSignificant))
        value = value * 10 + (c.unicode() - u'0');

    // Round the exact decimal, halves to even.
    if (!fraction.isEmpty()) {
        const int first = fraction[0].unicode() - u'0';
        bool moreAfterHalf = false;
        for (QChar c : fraction.mid(1))
            moreAfterHalf = moreAfterHalf || c != u'0';
        // Example: "2.51" has first digit 5 and a nonzero digit after it, so it gives 3; "2.4999"
        // stops at 2.
        if (first > 5 || (first == 5 && (moreAfterHalf || value % 2 == 1)))
            ++value;
    }
    if (negative)
        value = -value;
    if (value < MinRate || value > MaxRate)
        return std::nullopt;
    return value;
}

qint16 WpmRate::DotTime(int rate)
{
    const int quotient = DotTimeAtOneWpm / rate;
    const int twiceRemainder = 2 * (DotTimeAtOneWpm % rate);
    int dot = quotient;
    // Example: rate 250 gives quotient 4 and twice remainder 400, which exceeds 250, so 5 ms. The
    // range 1 to 300 keeps the divisor nonzero and the result within qint16.
    if (twiceRemainder > rate || (twiceRemainder == rate && quotient % 2 == 1))
        ++dot;
    return static_cast<qint16>(dot);
}
