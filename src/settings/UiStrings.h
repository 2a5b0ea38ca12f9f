#pragma once

#include "platform/IniReader.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// Interface texts from the language file "<program folder>/<UIlanguage>.ini". The language
// is read from the settings on every lookup, so a newly saved language applies at once.
class UiStrings {
public:
    UiStrings(const SettingsStore& settings, QString appDir);

    QString GetUiStr(const QString& What, const QString& Where) const;
    // The current language's name ("en" unless stored otherwise) and its file.
    QString language() const;
    QString languageFile() const;
    QString languageFile(const QString& language) const;
    const QString& appDir() const { return m_appDir; }

private:
    const SettingsStore& m_settings;
    QString m_appDir;
    IniReader m_reader;
};

// The languages installed in the program's folder: the names of its ".ini" files that hold
// interface texts (an [Info] Name or a [frmMain] Title), sorted.
QStringList installedLanguages(const QString& appDir);

// The credits of the current language file: Name, Info, Copyright (Contact).
QString LangFileInfo(const UiStrings& strings);
