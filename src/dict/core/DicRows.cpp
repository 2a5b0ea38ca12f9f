/*
 * Turns a dictionary file into rows and back. Lines alternate between text form and code form.
 * read() pairs them in upper case and keeps the encoding it found. text() joins the rows with CR
 * LF, and write() picks an encoding and hands the text to TextFile.
 */
#include "DicRows.h"

#include "platform/TextFile.h"

DicRows::ReadOutcome DicRows::read(const QString& path)
{
    ReadOutcome out;
    const TextFileContent file = TextFile::read(path);
    if (!file.ok) {
        // When the platform gives no reason, a message naming the path is used.
        out.error = file.error.isEmpty() ? QStringLiteral("%1 cannot be read").arg(path) : file.error;
        return out;
    }
    const QStringList lines = TextFile::splitLines(file.text);
    // Rows round up: 5 lines give 3 rows, and the third row's code form is empty.
    const qsizetype rows = (lines.size() + 1) / 2;
    out.rows.left.reserve(rows);
    out.rows.right.reserve(rows);
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        out.rows.left.append(lines[i].toUpper());
        out.rows.right.append(i + 1 < lines.size() ? lines[i + 1].toUpper() : QString());
    }
    out.rows.encoding = file.encoding;
    return out;
}

QString DicRows::text(const QStringList& left, const QStringList& right)
{
    const QString lineEnd = QStringLiteral("\r\n");
    qsizetype size = 0;
    for (qsizetype i = 0; i < left.size(); ++i)
        size += left[i].size() + right.value(i).size() + 4;
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < left.size(); ++i) {
        out += left[i];
        out += lineEnd;
        out += right.value(i);
        out += lineEnd;
    }
    return out;
}

QString DicRows::write(const QString& path, const QStringList& left, const QStringList& right,
                       std::optional<TextEncoding> readIn)
{
    const QString content = text(left, right);
    // A file that was read keeps its encoding through encodingForRewrite; a new file gets
    // encodingForNewFile.
    const TextEncoding encoding =
        readIn ? TextCodec::encodingForRewrite(*readIn, content) : TextCodec::encodingForNewFile(content);
    return TextFile::write(path, content, encoding);
}
