#include "DicListEdit.h"

#include "settings/DicList.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace
{
const QString kSection = QStringLiteral("Dics");
const QString kCount = QStringLiteral("DCount");

// Copies a key of one entry to another, or deletes the target when the source has none, so
// that a missing key stays missing.
void moveKey(SettingsStore& store, const QString& from, const QString& to)
{
    if (store.contains(kSection, from))
        store.write(kSection, to, store.read(kSection, from, QString()));
    else
        store.remove(kSection, to);
}
} // namespace

namespace DicListEdit
{

QString fileKey(int entry)
{
    return u'D' + QString::number(entry) + QStringLiteral("file");
}

QString nameKey(int entry)
{
    return u'D' + QString::number(entry) + QStringLiteral("name");
}

std::optional<QStringList> listedNames(const SettingsStore& store)
{
    const DicList list = DicList::read(store);
    if (list.storedCount == -1)
        return std::nullopt;
    return list.names.mid(1, list.count());
}

bool remove(SettingsStore& store, int k)
{
    const int n = DicList::read(store).storedCount;
    if (k < 1 || k > n)
        return false;
    for (int j = k; j < n; ++j) {
        const int next = j + 1;
        // A count written by hand may run far past what is stored: past the listed entries,
        // the first entry without keys ends what there is to move.
        if (next > DicList::MaxEntries && !store.contains(kSection, fileKey(next)) &&
            !store.contains(kSection, nameKey(next)))
            break;
        moveKey(store, fileKey(next), fileKey(j));
        moveKey(store, nameKey(next), nameKey(j));
        store.remove(kSection, nameKey(next));
        store.remove(kSection, fileKey(next));
    }
    if (k == n) {
        store.remove(kSection, nameKey(k));
        store.remove(kSection, fileKey(k));
    }
    store.write(kSection, kCount, QString::number(n - 1));
    return true;
}

int installedCount(const SettingsStore& store)
{
    bool ok = false;
    const int n = store.read(kSection, kCount, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? n : 0;
}

InstallOutcome install(SettingsStore& store, int count, const QString& path, const QString& name)
{
    if (count >= DicList::MaxEntries)
        return InstallOutcome::ListFull;
    const int m = std::max(count, 0) + 1;
    store.write(kSection, fileKey(m), path);
    store.write(kSection, nameKey(m), name);
    store.write(kSection, kCount, QString::number(m));
    return InstallOutcome::Installed;
}

} // namespace DicListEdit
