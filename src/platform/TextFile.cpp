/*
 * Reads and writes whole files, handing the encoding work to TextCodec. read returns either the
 * decoded text with its encoding or the platform's reason, write goes through QSaveFile, and
 * splitLines applies the line rules to text already read.
 */
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextFile {

TextFileContent read(const QString& path)
{
    TextFileContent out;
    // Checked first so that a folder gets a clear reason, not whatever open or read would report.
    if (QFileInfo(path).isDir()) {
        out.error = QStringLiteral("%1 is a folder").arg(path);
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = f.errorString();
        return out;
    }
    const QByteArray bytes = f.readAll();
    // readAll returns whatever it got, so a read error is seen only here.
    if (f.error() != QFileDevice::NoError) {
        out.error = f.errorString();
        return out;
    }
    DecodedText d = TextCodec::decode(bytes);
    out.ok = true;
    out.text = std::move(d.text);
    out.encoding = d.encoding;
    return out;
}

QString write(const QString& path, const QString& text, TextEncoding encoding)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    const QByteArray bytes = TextCodec::encode(text, encoding);
    if (f.write(bytes) != bytes.size()) {
        const QString reason = f.errorString();
        // Drops the temporary file so that a partial write never replaces the old one.
        f.cancelWriting();
        return reason;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Example: "a\r\nb\rc\nd" gives "a", "b" and "c\nd". A trailing \r\n adds no empty last
        // line, and a text of one "\r" gives one empty line.
        if (text[i] == u'\r') {
            lines.append(text.mid(start, i - start).toString());
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

} // namespace TextFile
