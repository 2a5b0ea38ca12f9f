#include "DialogFilter.h"

namespace DialogFilter {

QStringList toQt(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (QString p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            p = p.trimmed();
            if (p == u"*.*")
                p = QStringLiteral("*");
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

} // namespace DialogFilter
