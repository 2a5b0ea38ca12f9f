#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

// Reads printed PDF files back with poppler's tools.
namespace PdfReader {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, in order; its lines as pdftotext reads them, or with `layout` as
// they stand on the page (words far apart stay on one line).
inline QList<QStringList> pages(const QString& pdf, bool layout = false)
{
    QStringList arguments{pdf, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    QStringList chunks = run(QStringLiteral("pdftotext"), arguments).split(u'\f');
    if (!chunks.isEmpty() && chunks.last().trimmed().isEmpty())
        chunks.removeLast(); // after the last page's form feed
    QList<QStringList> result;
    for (const QString& chunk : chunks) {
        QStringList lines = chunk.split(u'\n');
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result.append(lines);
    }
    return result;
}

inline int pageCount(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The first page's size in points as the reader shows it (turned pages included).
inline QSizeF pageSize(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption)
            .match(info);
    const QRegularExpressionMatch rot =
        QRegularExpression(QStringLiteral("^Page rot:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    if (!m.hasMatch())
        return {};
    QSizeF size(m.captured(1).toDouble(), m.captured(2).toDouble());
    if (rot.hasMatch() && rot.captured(1).toInt() % 180 == 90)
        size.transpose();
    return size;
}

// The names of the fonts the file uses.
inline QStringList fonts(const QString& pdf)
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0);
        if (!name.isEmpty())
            names << name.section(u'+', -1); // without the subset tag
    }
    return names;
}

struct Word {
    QString text;
    double yMin = 0;
    double yMax = 0;
};

// The words of the first page with their vertical place, top to bottom.
inline QList<Word> words(const QString& pdf)
{
    QList<Word> result;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return result;
}

} // namespace PdfReader
