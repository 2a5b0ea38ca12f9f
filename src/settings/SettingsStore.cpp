/*
 * Wraps a QSettings in INI format and makes section and key lookups case-insensitive by scanning
 * the stored group and key names for a match. Reads, writes and removals all go through
 * storedPath, so "dcount" finds "DCount" and a write lands on the stored spelling.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QStandardPaths>

SettingsStore::SettingsStore() : SettingsStore(defaultFileName()) {}

SettingsStore::SettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tonvik/Tonvik.ini");
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString SettingsStore::storedSection(const QString& section) const
{
    // The first group equal without regard to case wins; an empty result means no such section.
    const QStringList groups = m_settings->childGroups();
    for (const QString& g : groups) {
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    }
    return {};
}

QString SettingsStore::storedPath(const QString& section, const QString& key) const
{
    const QString group = storedSection(section);
    if (group.isEmpty())
        return {};
    // childKeys lists only the current group's keys, so the group is entered for the listing and
    // left before the full path is built.
    m_settings->beginGroup(group);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return group + u'/' + k;
    }
    return {};
}

QString SettingsStore::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString path = storedPath(section, key);
    if (path.isEmpty())
        return defaultValue;
    const QVariant v = m_settings->value(path);
    // A list written by hand ("a, b") comes back as a QStringList; keep it as one text.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return !storedPath(section, key).isEmpty();
}

void SettingsStore::write(const QString& section, const QString& key, const QString& value)
{
    QString path = storedPath(section, key);
    // An unchanged value leaves the file alone: every start stores the rate again, and a
    // rewrite waits for the disk before the main window can show.
    if (!path.isEmpty()) {
        const QVariant stored = m_settings->value(path);
        // Only a stored string can compare equal; a value that came back as a list is always
        // rewritten.
        if (stored.userType() == QMetaType::QString && stored.toString() == value)
            return;
    }
    if (path.isEmpty()) {
        const QString group = storedSection(section);
        // A new key goes under the section's stored spelling if the section exists, otherwise
        // under the caller's; the key keeps the caller's spelling.
        path = (group.isEmpty() ? section : group) + u'/' + key;
    }
    m_settings->setValue(path, value);
}

void SettingsStore::remove(const QString& section, const QString& key)
{
    const QString path = storedPath(section, key);
    if (!path.isEmpty())
        m_settings->remove(path);
}

bool SettingsStore::sync()
{
    m_settings->sync();
    // The status after sync tells whether the pending changes reached the file.
    return m_settings->status() == QSettings::NoError;
}
