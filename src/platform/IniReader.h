#pragma once

#include <QString>

// Reads one value from an INI file: sections in square brackets, "key=value" lines.
// Section and key names match without regard to letter case; blanks around names and
// values are dropped, and a value in double quotes loses only its quotes; lines starting
// with ';' or '#' are comments. The file is read anew
// on every call and never held open. Anything missing gives an empty string.
class IniReader {
public:
    QString ReadString(const QString& section, const QString& key, const QString& path) const;
};
