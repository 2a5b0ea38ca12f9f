/*
 * Installs at most one Qt translator at a time, held in function-local statics so that the next
 * call can remove the one it replaces. A repeat call for the language already loaded returns true
 * at once, without loading it again.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace QtTranslations {

bool load(const QString& language)
{
    static std::unique_ptr<QTranslator> current;
    static QString currentLanguage;
    if (current && currentLanguage == language)
        return true;
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    // Cleared before the early returns, so an English, empty or failed load leaves no language
    // recorded, and a later call for the old language loads it again.
    currentLanguage.clear();
    // English is what Qt shows without a translation.
    if (language.isEmpty() || language.compare(QStringLiteral("en"), Qt::CaseInsensitive) == 0)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // The file is "qt_" plus the lowercased language in Qt's translations folder: "RU" looks for
    // "qt_ru".
    if (!translator->load(QStringLiteral("qt_") + language.toLower(),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    current = std::move(translator);
    currentLanguage = language;
    return true;
}

} // namespace QtTranslations
