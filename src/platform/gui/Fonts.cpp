/*
 * Registers font substitutes for the family names the windows ask for, and tests whether a family
 * can be drawn, counting those substitutes.
 */
#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

void installFontSubstitutes()
{
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
    QFont::insertSubstitutions(QStringLiteral("Courier New CYR"), mono);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

bool fontIsAvailable(const QString& family)
{
    const QStringList installed = QFontDatabase::families();
    // Installed family names are compared without regard to letter case.
    auto has = [&](const QString& name) { return installed.contains(name, Qt::CaseInsensitive); };
    if (has(family))
        return true;
    // Only substitutes registered with QFont count, such as those added by installFontSubstitutes.
    const QStringList substitutes = QFont::substitutes(family);
    return std::any_of(substitutes.begin(), substitutes.end(), has);
}
