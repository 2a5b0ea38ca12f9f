#include "TextSpan.h"

#include <cstring>

namespace TextSpan {

namespace {

// Compared a block at a time with memcmp, which is many times faster than a character loop
// over the megabytes of a long document.
constexpr qsizetype kBlock = 512;

qsizetype commonStart(const QChar* a, const QChar* b, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// a and b point one past the ends.
qsizetype commonEnd(const QChar* a, const QChar* b, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a - i - kBlock, b - i - kBlock, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < n && a[-i - 1] == b[-i - 1])
        ++i;
    return i;
}

} // namespace

Change difference(QStringView before, QStringView after)
{
    Change c;
    const qsizetype n = std::min(before.size(), after.size());
    // The same characters (a shared string) need no comparison.
    c.prefix = before.data() == after.data() ? n : commonStart(before.data(), after.data(), n);
    if (c.prefix > 0 && before[c.prefix - 1].isHighSurrogate())
        --c.prefix;
    c.suffix = commonEnd(before.data() + before.size(), after.data() + after.size(), n - c.prefix);
    if (c.suffix > 0 && before[before.size() - c.suffix].isLowSurrogate())
        --c.suffix;
    return c;
}

qsizetype count(QStringView text, QChar c)
{
    qsizetype found = 0;
    for (qsizetype at = text.indexOf(c); at >= 0; at = text.indexOf(c, at + 1))
        ++found;
    return found;
}

qsizetype nthFromStart(QStringView text, QChar c, qsizetype n)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < n; ++i) {
        at = text.indexOf(c, at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

qsizetype nthFromEnd(QStringView text, QChar c, qsizetype n)
{
    qsizetype at = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (at == 0)
            return -1;
        at = text.lastIndexOf(c, at - 1);
        if (at < 0)
            return -1;
    }
    return at;
}

} // namespace TextSpan
