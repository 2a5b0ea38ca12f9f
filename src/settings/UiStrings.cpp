#include "UiStrings.h"

#include "SettingsStore.h"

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
