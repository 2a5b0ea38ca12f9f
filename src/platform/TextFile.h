#pragma once

#include "TextCodec.h"

#include <QString>
#include <QStringList>

// Reading and writing whole text files with the program's encoding rules.
struct TextFileContent {
    bool ok = false;
    QString text;
    TextEncoding encoding = TextEncoding::Windows1251;
    QString error; // the platform's reason when !ok
};

namespace TextFile {
TextFileContent read(const QString& path);
// Writes through a temporary file that replaces the old one only when everything was
// written. Returns an empty string on success, else the platform's reason.
QString write(const QString& path, const QString& text, TextEncoding encoding);

// The program's line rules: CR LF or a lone CR ends a line, a lone LF stays inside its
// line, and the last line needs no line end. An empty text has no lines.
QStringList splitLines(QStringView text);
} // namespace TextFile
