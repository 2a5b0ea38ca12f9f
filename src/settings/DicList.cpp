/*
 * Reads the "Dics" section of the settings store into 51-slot lists and checks positions on every
 * lookup. Slots outside 1..count stay empty.
 */
#include "DicList.h"

#include "SettingsStore.h"
#include "platform/ErrorRecord.h"

#include <algorithm>
#include <climits>

namespace {
void checkIndex(qint64 dn)
{
    // The range 0..50 matches the 51-slot lists; position 0 and slots past the count return empty
    // strings, not an error.
    if (dn < 0 || dn > DicList::MaxEntries)
        throw TonvikError({ErrorNumbers::SubscriptOutOfRange, QStringLiteral("frmMain"),
                           QStringLiteral("Subscript out of range")});
}
} // namespace

int DicList::count() const
{
    // e.g. a stored 70 holds 50 entries; a stored -3 holds none.
    return std::clamp(storedCount, 0, MaxEntries);
}

QString DicList::GetDic(qint64 dn) const
{
    checkIndex(dn);
    return files[static_cast<qsizetype>(dn)];
}

QString DicList::GetDn(qint64 dn) const
{
    checkIndex(dn);
    return names[static_cast<qsizetype>(dn)];
}

DicList DicList::read(const SettingsStore& settings)
{
    DicList list;
    const QString section = QStringLiteral("Dics");
    const QString raw = settings.read(section, QStringLiteral("DCount"), QStringLiteral("-1"));
    bool ok = false;
    const qlonglong n = raw.trimmed().toLongLong(&ok);
    // Only -1 means the list is missing; a count below it lists nothing, as 0 does.
    list.storedCount = ok ? static_cast<int>(std::clamp<qlonglong>(n, INT_MIN, INT_MAX)) : 0;
    for (int i = 1; i <= list.count(); ++i) {
        const QString number = QString::number(i);
        // Entries start at 1; a key that is absent reads as NoData.
        list.files[i] = settings.read(section, u'D' + number + QStringLiteral("file"), NoData);
        list.names[i] = settings.read(section, u'D' + number + QStringLiteral("name"), NoData);
    }
    return list;
}
