#pragma once

#include <QString>

// The program's version. The build defines it once, from the project version; tests may
// pass another one (a minor number of 0 hides the key emulator).
struct Version {
    int major = TONVIK_VERSION_MAJOR;
    int minor = TONVIK_VERSION_MINOR;
    int patch = TONVIK_VERSION_PATCH;

    QString text() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch); }
    bool offersKeyEmulator() const { return minor != 0; }
};
