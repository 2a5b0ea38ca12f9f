/*
 * Reads and writes text documents and converts between file text and pane text. read checks the
 * path, loads the text through TextFile, records the first line end, and returns the text with
 * every line end as CR LF and the last one removed. write restores the chosen line end and the
 * final line end before encoding. Paths ending in .mrc or .mrb open as timing text through
 * DecodeMrc, and a path whose last three characters are mrc, in any case, saves through EncodeMrc.
 * The pane uses LF and the file uses CR LF. IsFile also accepts a name with * and ? wildcards.
 */
#include "DocumentFile.h"

#include "MrcCodec.h"
#include "platform/RegExp.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace DocumentFile {

namespace {

// Every line end (CR LF, a lone CR and, when `lfEnds`, a lone LF) becomes `separator`.
template <bool lfEnds> QString replaceLineEnds(const QString& text, QStringView separator)
{
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + n / 64 + 2);
    const QChar* d = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c != u'\r' && (!lfEnds || c != u'\n'))
            continue;
        out.append(d + start, i - start);
        out.append(separator);
        // A CR followed by LF is one line end. For example, "a\r\nb\rc" with separator "\n" gives
        // "a\nb\nc".
        if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    out.append(d + start, n - start);
    return out;
}

LineEnd firstLineEnd(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The first line end found decides the style. Text with no line end counts as CR LF.
        if (text[i] == u'\n')
            return LineEnd::Lf;
        if (text[i] == u'\r')
            return i + 1 < n && text[i + 1] == u'\n' ? LineEnd::CrLf : LineEnd::Cr;
    }
    return LineEnd::CrLf;
}

// Every line end becomes CR LF; the file's last line end is taken off and reported.
QString normaliseLineEnds(const QString& text, LineEnd lineEnd, bool& finalLineEnd)
{
    // Only a file whose first line end is a lone LF converts lone LFs. Otherwise lone LFs stay
    // inside the text, and the check below still treats a trailing one as the final line end.
    QString out = lineEnd == LineEnd::Lf ? replaceLineEnds<true>(text, u"\r\n") : replaceLineEnds<false>(text, u"\r\n");
    // A lone LF at the end counts too: the pane shows it as a line end, and a save writes it
    // as one, so without this the file would read back with a line fewer.
    finalLineEnd = out.endsWith(u'\n');
    if (finalLineEnd)
        out.chop(out.endsWith(u"\r\n") ? 2 : 1);
    return out;
}

QString replaceAll(QString text, QStringView from, QStringView to)
{
    return text.replace(from.toString(), to.toString());
}

} // namespace

Format formatForSaving(const QString& path)
{
    return path.toLower().right(3) == u"mrc" ? Format::TimingText : Format::Plain;
}

Format formatForOpening(const QString& path)
{
    const QString name = path.toLower();
    for (const QString& mask : {QStringLiteral("\\.mrc$"), QStringLiteral("\\.mrb$")}) {
        if (RegExp(mask).test(name))
            return Format::TimingText;
    }
    return Format::Plain;
}

Content read(const QString& path)
{
    Content c;
    const QFileInfo info(path);
    // An empty or absent path returns the content as constructed, before Failed is set.
    if (path.isEmpty() || !info.exists())
        return c;
    c.status = Content::Status::Failed;
    if (info.isDir()) {
        c.error = QStringLiteral("\"%1\" is a folder, not a file.").arg(path);
        return c;
    }
    if (!info.isFile()) {
        c.error = QStringLiteral("\"%1\" is not an ordinary file.").arg(path);
        return c;
    }
    if (info.size() > MaxBytes) {
        // The sizes are whole megabytes, rounded down.
        c.error = QStringLiteral("\"%1\" is too large (%2 MB; documents of up to %3 MB can be opened).")
                      .arg(path)
                      .arg(info.size() / (1024 * 1024))
                      .arg(MaxBytes / (1024 * 1024));
        return c;
    }
    TextFileContent file = TextFile::read(path);
    if (!file.ok) {
        c.error = file.error;
        return c;
    }
    c.status = Content::Status::Read;
    c.encoding = file.encoding;
    c.lineEnd = firstLineEnd(file.text);
    c.text = normaliseLineEnds(file.text, c.lineEnd, c.finalLineEnd);
    return c;
}

QString write(const QString& path, const QString& text, TextEncoding encoding, bool finalLineEnd, TextEncoding* used,
              LineEnd lineEnd)
{
    if (path.isEmpty())
        return QStringLiteral("No file name was given.");
    if (QFileInfo(path).isDir())
        return QStringLiteral("\"%1\" is a folder, not a file.").arg(path);
    QString data;
    if (lineEnd == LineEnd::CrLf) {
        // The text is taken to be in CR LF already, so only the final line end is added.
        data = finalLineEnd ? text + QStringLiteral("\r\n") : text;
    } else {
        const QStringView separator = lineEnd == LineEnd::Lf ? QStringView(u"\n") : QStringView(u"\r");
        // Each CR LF and each lone CR becomes the separator; lone LFs stay as they are.
        data = replaceLineEnds<false>(text, separator);
        // A line that starts with a lone LF after a CR would read back as one CR LF line
        // end, losing the LF: that line end is written as CR LF.
        if (lineEnd == LineEnd::Cr)
            data.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\n"));
        if (finalLineEnd)
            data += separator;
    }
    // If the Windows-1251 bytes would not be detected as Windows-1251 when read back, the file is
    // saved as UTF-8 instead, and *used reports the encoding actually used.
    if (encoding == TextEncoding::Windows1251 &&
        TextCodec::decode(TextCodec::encodeWindows1251(data)).encoding != TextEncoding::Windows1251)
        encoding = TextEncoding::Utf8;
    if (used)
        *used = encoding;
    return TextFile::write(path, data, encoding);
}

TextEncoding Layout::encodingFor(const QString& text) const
{
    return encoding ? TextCodec::encodingForRewrite(*encoding, text) : TextCodec::encodingForNewFile(text);
}

QString toPaneText(const QString& fileText)
{
    // Text without any CR comes back unchanged; otherwise each CR LF or lone CR becomes LF.
    if (!fileText.contains(u'\r'))
        return fileText;
    return replaceLineEnds<false>(fileText, u"\n");
}

QString toFileText(const QString& paneText)
{
    return replaceAll(paneText, u"\n", u"\r\n");
}

QString paneTextForOpening(const QString& fileText, const QString& path)
{
    return toPaneText(formatForOpening(path) == Format::TimingText ? DecodeMrc(fileText) : fileText);
}

QString fileTextForSaving(const QString& paneText, const QString& path)
{
    const QString text = toFileText(paneText);
    return formatForSaving(path) == Format::TimingText ? EncodeMrc(text) : text;
}

bool IsFile(const QString& filename)
{
    if (filename.isEmpty())
        return false;
    const QFileInfo info(filename);
    const QString name = info.fileName();
    // Names starting with a dot are refused, whether or not they contain wildcards.
    if (name.isEmpty() || name.startsWith(u'.'))
        return false;
    if (!name.contains(u'*') && !name.contains(u'?'))
        return info.isFile();

    QString pattern;
    qsizetype start = 0;
    // The loop runs to i equal to the name's length so the text after the last wildcard is added
    // too. For example, "a*.t?t" becomes escape("a") ".*" escape(".t") "." escape("t").
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != u'*' && name[i] != u'?')
            continue;
        pattern += QRegularExpression::escape(QStringView(name).mid(start, i - start));
        if (i < name.size())
            pattern += name[i] == u'*' ? QStringLiteral(".*") : QStringLiteral(".");
        start = i + 1;
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::DotMatchesEverythingOption);
    // Without QDir::Hidden and QDir::System, dot files, devices, pipes and broken links stay out.
    const QDir dir(info.path());
    const QStringList entries = dir.entryList(QDir::Files);
    return std::any_of(entries.cbegin(), entries.cend(), [&re](const QString& e) { return re.match(e).hasMatch(); });
}

} // namespace DocumentFile
