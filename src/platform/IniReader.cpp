/*
 * Looks up one key in an INI file by reading the whole file and scanning it line by line. Section
 * and key names compare without regard to case, and the first matching key in a matching section
 * wins. An unreadable file or a missing key gives a null string.
 */
#include "IniReader.h"

#include "TextFile.h"

QString IniReader::ReadString(const QString& section, const QString& key, const QString& path) const
{
    const TextFileContent file = TextFile::read(path);
    if (!file.ok)
        return {};
    const QStringView text(file.text);
    bool inSection = false;
    qsizetype pos = 0;
    // The "<=" lets a last line without a line break be read. CR and LF each end a line, so a CRLF
    // pair only adds an empty line, which is skipped.
    while (pos <= text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(pos, end - pos).trimmed();
        pos = end + 1;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            const QStringView name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (line.first(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        // A value in double quotes keeps the blanks at its ends.
        const QStringView value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            return value.mid(1, value.size() - 2).toString();
        return value.toString();
    }
    return {};
}
