/*
 * Parses and formats pane font sizes: fromText tries the given locale, then the C locale, and
 * keeps only finite values within Min..Max; toText writes the shortest digits without group
 * separators.
 */
#include "FontSize.h"

#include <cmath>

namespace FontSize {

std::optional<double> fromText(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double size = locale.toDouble(trimmed, &ok);
    if (!ok)
        size = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(size) || size < Min || size > Max)
        return std::nullopt;
    return size;
}

QString toText(double size, const QLocale& locale)
{
    QLocale plain(locale);
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(size, 'g', QLocale::FloatingPointShortest);
}

} // namespace FontSize
