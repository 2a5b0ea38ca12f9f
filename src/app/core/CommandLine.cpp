#include "CommandLine.h"

namespace CommandLine {

QString join(const QStringList& arguments)
{
    return arguments.join(u' ');
}

Switch classify(const QString& line)
{
    if (line == QStringLiteral("/sellang"))
        return Switch::SelLang;
    if (line == QStringLiteral("/?") || line == QStringLiteral("-?"))
        return Switch::Help;
    if (line == QStringLiteral("/reset"))
        return Switch::Reset;
    if (line == QStringLiteral("/resetclose"))
        return Switch::ResetClose;
    if (line == QStringLiteral("/fixdic"))
        return Switch::FixDic;
    if (line == QStringLiteral("/dicman") || line == QStringLiteral("/d"))
        return Switch::DicMan;
    return Switch::None;
}

QString documentPath(const QString& line)
{
    QString path = line;
    return path.remove(u'"');
}

bool holdsWildcard(const QString& path)
{
    return path.contains(u'*') || path.contains(u'?');
}

QString switchListTitle(const Version& version)
{
    return QStringLiteral("Tonvik %1.%2").arg(version.major).arg(version.minor);
}

QString switchListText()
{
    return QStringList{QStringLiteral("Good command line switches:"), QStringLiteral("/reset - reset settings"),
                       QStringLiteral("/sellang - change UI language"),
                       QStringLiteral("/dicman - launch the Tonvik dictionary manager"),
                       QStringLiteral("/fixdic - reset dictionary settings to the fail-safe values")}
        .join(QStringLiteral("\r\n"));
}

} // namespace CommandLine
