/*
 * Loads and saves the sound settings as text in the store's "Sound" section. Each value read is
 * checked to be a number and clamped to its range.
 */
#include "SoundSettings.h"

#include "settings/SettingsStore.h"

#include <algorithm>

namespace
{

const QString kSection = QStringLiteral("Sound");

int readInt(const SettingsStore& store, const QString& key, int fallback, int low, int high)
{
    bool ok = false;
    const int v = store.read(kSection, key, QString()).trimmed().toInt(&ok);
    // Example: a stored Pitch of 5000 reads as 2000, and "abc" or an empty entry reads as 700.
    return ok ? std::clamp(v, low, high) : fallback;
}

} // namespace

SoundSettings SoundSettings::read(const SettingsStore& store)
{
    SoundSettings s;
    s.pitchHz = readInt(store, QStringLiteral("Pitch"), DefaultPitch, MinPitch, MaxPitch);
    s.volumePercent = readInt(store, QStringLiteral("Volume"), DefaultVolume, 0, 100);
    s.farnsworthWpm = readInt(store, QStringLiteral("FarnsworthWPM"), 0, 0, MaxFarnsworth);
    // A stored 7 clamps to 1 and reads as on; a stored -5 clamps to 0 and reads as off.
    s.sidetone = readInt(store, QStringLiteral("Sidetone"), 1, 0, 1) == 1;
    return s;
}

bool SoundSettings::write(SettingsStore& store) const
{
    // All four values are written in one batch, and write returns that batch's result.
    return store.batch([&] {
        store.write(kSection, QStringLiteral("Pitch"), QString::number(pitchHz));
        store.write(kSection, QStringLiteral("Volume"), QString::number(volumePercent));
        store.write(kSection, QStringLiteral("FarnsworthWPM"), QString::number(farnsworthWpm));
        store.write(kSection, QStringLiteral("Sidetone"), sidetone ? QStringLiteral("1") : QStringLiteral("0"));
    });
}
