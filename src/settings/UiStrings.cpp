/*
 * Looks up interface strings in per-language INI files beside the program. The language comes from
 * "Settings"/"UIlanguage" in the store, "en" when absent, and names the file
 * "<appDir>/<language>.ini". The language is read again on each lookup, so a change in the store
 * counts from the next string on.
 */
#include "UiStrings.h"

#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>

UiStrings::UiStrings(const SettingsStore& settings, QString appDir) : m_settings(settings), m_appDir(std::move(appDir))
{
}

QString UiStrings::language() const
{
    return m_settings.read(QStringLiteral("Settings"), QStringLiteral("UIlanguage"), QStringLiteral("en"));
}

QString UiStrings::languageFile(const QString& language) const
{
    return m_appDir + u'/' + language + QStringLiteral(".ini");
}

QString UiStrings::languageFile() const
{
    return languageFile(language());
}

QString UiStrings::GetUiStr(const QString& What, const QString& Where) const
{
    // The section is Where and the key is What.
    return m_reader.ReadString(Where, What, languageFile());
}

QString LangFileInfo(const UiStrings& strings)
{
    const QString section = QStringLiteral("Info");
    return strings.GetUiStr(QStringLiteral("Name"), section) + QStringLiteral("\r\n") +
           strings.GetUiStr(QStringLiteral("Info"), section) + QStringLiteral("\r\n") +
           strings.GetUiStr(QStringLiteral("Copyright"), section) + QStringLiteral(" (") +
           strings.GetUiStr(QStringLiteral("Contact"), section) + u')';
}

QStringList installedLanguages(const QString& appDir)
{
    const IniReader reader;
    QStringList names;
    // Only regular files match, sorted by name, so the languages come back in that order.
    const QFileInfoList files = QDir(appDir).entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        // A file counts as a language only if it has Info/Name or frmMain/Title; its name without
        // the extension is listed, "ru.ini" as "ru".
        if (!reader.ReadString(QStringLiteral("Info"), QStringLiteral("Name"), path).isEmpty() ||
            !reader.ReadString(QStringLiteral("frmMain"), QStringLiteral("Title"), path).isEmpty())
            names.append(file.completeBaseName());
    }
    return names;
}
