#pragma once

#include <QString>

class SettingsStore;

namespace FirstStart {
// Name of the defaults file laid beside the program.
inline const QString DefaultsFileName = QStringLiteral("tonvik-defaults.ini");

enum class Seeding {
    NothingToSeed, // no defaults file, or no count in it
    Written,
    NotSaved, // the list holds for this run, but the settings file could not be written
};

// Copies the dictionary list of the defaults file into the store, each path made absolute
// against the program's folder. Nothing else is seeded. The start-up calls it only on the
// very first start (no settings file when the program started).
Seeding seedDictionaryList(SettingsStore& store, const QString& appDir);
} // namespace FirstStart
