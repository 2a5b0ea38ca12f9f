#pragma once

#include <QString>

class SettingsStore;

namespace FirstStart {
// Name of the defaults file laid beside the program.
inline const QString DefaultsFileName = QStringLiteral("tonvik-defaults.ini");

// On the very first start (no settings file yet) copies the dictionary list of the defaults
// file into the store, with each path made absolute against the program's folder. Nothing
// else is seeded. Returns true when it wrote anything.
bool seedDictionaryList(SettingsStore& store, const QString& appDir);
} // namespace FirstStart
