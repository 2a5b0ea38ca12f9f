#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store (application "Tonvik", INI format). Section and key names
// match without regard to letter case, also in a file that someone else wrote: a read of
// "dics"/"dcount" finds "Dics"/"DCount", and a write goes to the spelling already stored.
// Values are strings; a read names the default for a key (or section) that does not exist.
class SettingsStore {
public:
    // The user's own store: $XDG_CONFIG_HOME/Tonvik/Tonvik.ini.
    SettingsStore();
    // A store in the given file, for tests and tools.
    explicit SettingsStore(const QString& iniPath);
    ~SettingsStore();

    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    bool contains(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    // Writes pending changes to disk; false when the file cannot be written.
    bool sync();

    QString fileName() const;
    static QString defaultFileName();

private:
    // The stored "section/key" spelling that matches, or an empty string.
    QString storedPath(const QString& section, const QString& key) const;
    QString storedSection(const QString& section) const;

    std::unique_ptr<QSettings> m_settings;
};
