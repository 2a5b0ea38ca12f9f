/*
 * Turns the command line into a decision. classify matches the whole joined line exactly against
 * each service switch. documentPath and holdsWildcard read any other line as a file name.
 * terminalAnswer, switchListTitle and switchListText supply the texts shown for help and version.
 */
#include "CommandLine.h"

namespace CommandLine {

QString join(const QStringList& arguments)
{
    // For example {"a", "b c"} gives "a b c", so the original argument boundaries are lost;
    // documentPath then strips the quotes that grouped them.
    return arguments.join(u' ');
}

Switch classify(const QString& line)
{
    // Plain equality, so "/SELLANG", "/sellang " or "/sellang x" all give None and are read as
    // document names.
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
    // Works on a copy and removes every quote, also one inside the name: "\"my notes.txt\"" gives
    // my notes.txt.
    return path.remove(u'"');
}

bool holdsWildcard(const QString& path)
{
    // One test per character, so "a*.txt" and "b?.txt" both hold a wildcard.
    return path.contains(u'*') || path.contains(u'?');
}

QString switchListTitle(const Version& version)
{
    // The patch number is left out: a version 2.5.1 gives "Tonvik 2.5".
    return QStringLiteral("Tonvik %1.%2").arg(version.major).arg(version.minor);
}

QString switchListText()
{
    // Joined with CR LF, since the list is shown in a window rather than printed on the terminal.
    return QStringList{QStringLiteral("Good command line switches:"), QStringLiteral("/reset - reset settings"),
                       QStringLiteral("/sellang - change UI language"),
                       QStringLiteral("/dicman - launch the Tonvik dictionary manager"),
                       QStringLiteral("/fixdic - reset dictionary settings to the fail-safe values")}
        .join(QStringLiteral("\r\n"));
}

std::optional<QString> terminalAnswer(const QString& line, const Version& version)
{
    // Unlike the window title, this gives the full version with the patch number, for example
    // "Tonvik 2.5.1" and a line feed.
    if (line == QStringLiteral("--version"))
        return QStringLiteral("Tonvik %1\n").arg(version.text());
    // Only these two exact lines get an answer; case variants such as "--HELP" get nothing.
    if (line != QStringLiteral("--help"))
        return std::nullopt;
    return QStringLiteral("Usage: tonvik [FILE]\n"
                          "       tonvik SWITCH\n"
                          "Translates text to and from Morse code in two panes.\n"
                          "\n"
                          "  FILE         the document to open: plain text, or MRC timing text (.mrc, .mrb)\n"
                          "\n"
                          "A switch stands alone on the command line, written exactly so:\n"
                          "  /reset       reset the panes' font, then start\n"
                          "  /resetclose  reset the panes' font and end\n"
                          "  /sellang     choose the interface language and end\n"
                          "  /dicman      open only the dictionary manager, then end (also /d)\n"
                          "  /fixdic      make the fail-safe dictionary the first one and end\n"
                          "  /?           show the list of switches in a window, then start\n"
                          "  --help       show this help and end\n"
                          "  --version    show the version and end\n");
}

} // namespace CommandLine
