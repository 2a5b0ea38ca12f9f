/*
 * Copies the defaults file's dictionary list into the settings store inside one batch, so the file
 * is written once. Each path is made absolute against the program folder and normalised:
 * "dics/../ru.dic" beside /opt/app becomes "/opt/app/ru.dic".
 */
#include "FirstStart.h"

#include "DicList.h"
#include "SettingsStore.h"
#include "platform/IniReader.h"

#include <QDir>
#include <QFileInfo>

namespace FirstStart {

Seeding seedDictionaryList(SettingsStore& store, const QString& appDir)
{
    const QString defaults = appDir + u'/' + DefaultsFileName;
    if (!QFileInfo::exists(defaults))
        return Seeding::NothingToSeed;
    const IniReader ini;
    const QString section = QStringLiteral("Dics");
    bool ok = false;
    const int n = ini.ReadString(section, QStringLiteral("DCount"), defaults).toInt(&ok);
    // A count that is not a number, or is negative, seeds nothing, whereas DicList::read takes a
    // non-number as 0.
    if (!ok || n < 0)
        return Seeding::NothingToSeed;
    const QDir dir(appDir);
    // Counts over 50 are cut to 50, and DCount is written as the cut count, so the stored list
    // matches the entries copied.
    const int count = std::min(n, static_cast<int>(DicList::MaxEntries));
    const bool saved = store.batch([&] {
        for (int i = 1; i <= count; ++i) {
            const QString number = QString::number(i);
            const QString fileKey = u'D' + number + QStringLiteral("file");
            const QString nameKey = u'D' + number + QStringLiteral("name");
            const QString file = ini.ReadString(section, fileKey, defaults);
            store.write(section, fileKey, QDir::cleanPath(dir.absoluteFilePath(file)));
            store.write(section, nameKey, ini.ReadString(section, nameKey, defaults));
        }
        store.write(section, QStringLiteral("DCount"), QString::number(count));
    });
    return saved ? Seeding::Written : Seeding::NotSaved;
}

} // namespace FirstStart
