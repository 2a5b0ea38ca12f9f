/*
 * Turns a copy into its lines, the copies into pages of line ranges, and the copies box into a
 * number; a Page's first and count index the list that copyLines returns.
 */
#include "PrintLayout.h"

#include <cmath>
#include <limits>

namespace PrintLayout {

namespace {

std::optional<double> wholeNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    // Surrounding spaces are ignored, and the locale's decimal separator may appear if the value
    // is whole: "2,0" gives 2 where the comma is the separator, while "2,5" and "0" give nothing.
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < 1 || value != std::floor(value))
        return std::nullopt;
    return value;
}

} // namespace

QStringList copyLines(const QString& path, const QString& paneText, const QString& endMark)
{
    QStringList lines;
    lines.reserve(paneText.count(u'\n') + 3);
    lines.append(path);
    qsizetype start = 0;
    const qsizetype n = paneText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = paneText.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(paneText.mid(start, i - start));
        // CR LF is one line end: "a\r\nb\rc" yields "a", "b" and "c" between the path and the end
        // mark.
        if (c == u'\r' && i + 1 < n && paneText.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(paneText.mid(start));
    lines.append(endMark);
    return lines;
}

QList<Page> pages(qsizetype lineCount, int linesPerPage, int copies)
{
    QList<Page> result;
    if (lineCount <= 0 || copies <= 0)
        return result;
    const qsizetype perPage = std::max(linesPerPage, 1);
    // 5 lines at 2 a page give pages of 2, 2 and 1 lines, starting at 0, 2 and 4, repeated for
    // each copy; a page size below 1 counts as 1.
    const qsizetype perCopy = (lineCount + perPage - 1) / perPage;
    result.reserve(perCopy * copies);
    for (int copy = 0; copy < copies; ++copy) {
        for (qsizetype first = 0; first < lineCount; first += perPage)
            result.append({copy, first, std::min(perPage, lineCount - first)});
    }
    return result;
}

bool copiesTextValid(const QString& text, const QLocale& locale)
{
    return wholeNumber(text, locale).has_value();
}

std::optional<qint16> copiesToPrint(const QString& text, const QLocale& locale)
{
    const std::optional<double> value = wholeNumber(text, locale);
    // Whole numbers above 32767 give nothing.
    if (!value || *value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(*value);
}

} // namespace PrintLayout
