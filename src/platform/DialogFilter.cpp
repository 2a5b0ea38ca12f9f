/*
 * Converts the language files' dialog filters and picks start folders and extensions, using only
 * string and QFileInfo work. withExtension reads back the patterns that toQt places in the last
 * parentheses.
 */
#include "DialogFilter.h"

#include <QFileInfo>

namespace DialogFilter {

QStringList toQt(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are taken in pairs; a trailing description with no pattern after it is left out, so
    // "Text|*.txt|All" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == u"*.*")
                p = QStringLiteral("*");
            // Duplicates are checked after "*.*" has become "*", so "*.*;*" yields "*" only once.
            if (!p.isEmpty() && !patterns.contains(p))
                patterns.append(p);
        }
        if (patterns.isEmpty())
            continue;
        const QString desc = parts[i].trimmed();
        // Qt reads the patterns from the last parentheses, so they always come last; the
        // dialog hides them and shows the description as written.
        out.append((desc.isEmpty() ? patterns.join(u' ') : desc) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return out;
}

QString startFolder(const QString& document, const QString& lastUsed, const QString& home)
{
    for (const QString& path : {document, lastUsed}) {
        if (path.isEmpty())
            continue;
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (folder.isDir())
            return folder.absoluteFilePath();
    }
    return home;
}

QString withExtension(const QString& path, const QString& qtFilter)
{
    // Any dot in the file name, even a leading one as in ".profile", counts as an extension
    // already.
    if (QFileInfo(path).fileName().contains(u'.'))
        return path;
    const qsizetype open = qtFilter.lastIndexOf(u'(');
    const qsizetype close = qtFilter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return path;
    const QString first = qtFilter.mid(open + 1, close - open - 1).section(u' ', 0, 0, QString::SectionSkipEmpty);
    // Only a plain "*.ext" names an extension; "*", "*.*" or "data*.txt" do not.
    if (!first.startsWith(QStringLiteral("*.")) || first.size() < 3 || first.indexOf(u'*', 1) >= 0 ||
        first.contains(u'?') || first.indexOf(u'.', 2) >= 0)
        return path;
    return path + first.mid(1);
}

} // namespace DialogFilter
