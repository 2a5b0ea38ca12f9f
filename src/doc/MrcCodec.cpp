#include "MrcCodec.h"

#include "translate/mdlLexbind.h"

QString EncodeMrc(const QString& paneText)
{
    static const QStringList from{QStringLiteral("-"), QStringLiteral("."), QString(7, u' '), QString(3, u' ')};
    static const QStringList to{QStringLiteral("111"), QStringLiteral("1"), QString(7, u'0'), QString(3, u'0')};
    return mdlLexbind::applyPairs(paneText, from, to);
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
