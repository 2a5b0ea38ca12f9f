#pragma once

#include "platform/TextCodec.h"

#include <QString>
#include <QStringList>
#include <optional>

// A dictionary file as the dictionary editor shows it: its pairs as rows in file order, the
// text form on the left and the code form on the right. Lines follow the engine's rules (CR
// LF or a lone CR ends a line, a lone LF stays inside it) and rows are held in capitals as the
// engine reads them; an odd line count gives a last row with an empty code form.
struct DicRows {
    QStringList left;
    QStringList right;
    // The encoding the file was read in; none for a file that was not read.
    std::optional<TextEncoding> encoding;

    qsizetype count() const { return left.size(); }

    struct ReadOutcome;
    static ReadOutcome read(const QString& path);

    // The file's text: every row as its text form, CR LF, its code form, CR LF, and nothing
    // after the last row.
    static QString text(const QStringList& left, const QStringList& right);
    // Writes the rows through a temporary file that replaces the old one only when all was
    // written: in the encoding the file was read in, Windows-1251 for a new file, and UTF-8
    // whenever Windows-1251 cannot hold every character. Returns the platform's reason for a
    // failure, else an empty string.
    static QString write(const QString& path, const QStringList& left, const QStringList& right,
                         std::optional<TextEncoding> readIn);
};

struct DicRows::ReadOutcome {
    DicRows rows;
    QString error; // the platform's reason when the file could not be read
    bool ok() const { return error.isEmpty(); }
};
