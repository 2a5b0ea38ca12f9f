#include "MrcCodec.h"

#include "translate/mdlLexbind.h"

namespace {

bool isSign(QChar c)
{
    return c == u'.' || c == u'-';
}

// Reading halves every fourteen spaces in a row (older files wrote a word gap twice), so a
// run of fourteen or more is written longer, as the run that halving turns back into it.
qsizetype writtenSpaces(qsizetype run)
{
    if (run < 14)
        return run;
    const qsizetype kept = run % 7 + 7; // 7..13: left as they are
    return (run - kept) / 7 * 14 + kept;
}

} // namespace

QString EncodeMrc(const QString& paneText)
{
    // One pass gives what the replacements "-" to "111", "." to "1", seven spaces to
    // "0000000" and three spaces to "000", in that order, give on the text with the "0"
    // between adjacent signs put in: a run of spaces is only ever cut from its start.
    const QChar* d = paneText.constData();
    const qsizetype n = paneText.size();
    QString out;
    out.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (isSign(c)) {
            if (i > 0 && isSign(d[i - 1]))
                out.append(u'0');
            out.append(c == u'-' ? QStringView(u"111") : QStringView(u"1"));
        } else if (c == u' ') {
            qsizetype run = 1;
            while (i + run < n && d[i + run] == u' ')
                ++run;
            i += run - 1;
            run = writtenSpaces(run);
            const qsizetype rest = run % 7;
            out.resize(out.size() + run - rest % 3, u'0');
            out.resize(out.size() + rest % 3, u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

QString DecodeMrc(const QString& mrcText)
{
    // A remaining single "0" is the gap between the signs of one letter and is dropped.
    static const QStringList from{QStringLiteral("111"), QStringLiteral("1"), QString(7, u'0'), QString(3, u'0'),
                                  QStringLiteral("0"), QString(14, u' ')};
    static const QStringList to{QStringLiteral("-"), QStringLiteral("."), QString(7, u' '), QString(3, u' '), QString(),
                                QString(7, u' ')};
    return mdlLexbind::applyPairs(mrcText, from, to);
}
