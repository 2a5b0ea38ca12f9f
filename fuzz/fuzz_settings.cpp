// The settings store over a file written by hand: it reads, and a value written into it
// reads back the same, from the store and from a store that reads the file afresh, while the
// values of other keys stay as they were.
#include "FuzzSupport.h"
#include "settings/SettingsStore.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = Fuzz::name(in, 24);
    const QString key = Fuzz::name(in, 24);
    const QString value = Fuzz::utf8Text(in, 64);
    const QString otherSection = Fuzz::name(in, 24);
    const QString otherKey = Fuzz::name(in, 24);
    const QString path = Fuzz::writeFile(QStringLiteral("Tonvik.ini"), Fuzz::bytes(in.ConsumeRemainingBytesAsString()));

    const QString none = QStringLiteral("\x01none");
    QString other;
    {
        SettingsStore store(path);
        store.read(section, key, none);
        other = store.read(otherSection, otherKey, none);
        store.contains(QStringLiteral("Dics"), QStringLiteral("DCount"));
        Fuzz::require(store.write(section, key, value), "the file is written");
        Fuzz::require(store.read(section, key, none) == value, "a written value reads back");
    }
    SettingsStore again(path);
    const QString stored = again.read(section, key, none);
    if (stored != value) {
        fprintf(stderr, "[%s] %s=%s read back as %s\n", qPrintable(section), qPrintable(key), qPrintable(value),
                qPrintable(stored));
        Fuzz::fail("a written value reads back from the file");
    }
    const bool sameKey = QString::compare(section, otherSection, Qt::CaseInsensitive) == 0 &&
                         QString::compare(key, otherKey, Qt::CaseInsensitive) == 0;
    if (!sameKey)
        Fuzz::require(again.read(otherSection, otherKey, none) == other, "other keys keep their values");
    return 0;
}
