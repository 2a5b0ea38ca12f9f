#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The installed dictionaries as the settings store lists them under "Dics": "DCount" and,
// for i = 1..n, "D<i>file" and "D<i>name". Positions 0..50; position 0 stays empty and at
// most 50 entries are kept.
struct DicList {
    static constexpr int MaxEntries = 50;
    static inline const QString NoData = QStringLiteral("Нет данных");

    // The stored count: -1 when "DCount" is missing (or stored as -1, which means the same),
    // 0 when it is not a number. Any other count, negative ones included, is kept as stored.
    int storedCount = -1;
    bool isMissing() const { return storedCount == -1; }
    QStringList files = QStringList(MaxEntries + 1); // DicFiles
    QStringList names = QStringList(MaxEntries + 1); // DicNames

    // Entries actually held (storedCount clamped to 0..50).
    int count() const;
    // File and name of dictionary dn; empty for 0 and past the count. A number outside
    // 0..50 throws TonvikError 9 (subscript out of range).
    QString GetDic(qint64 dn) const;
    QString GetDn(qint64 dn) const;

    static DicList read(const SettingsStore& settings);
};
