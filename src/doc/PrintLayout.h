#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// What the print command puts on paper, apart from drawing it. A copy is the document's path,
// the pane's lines and the end mark, one line below the other from the top of the printable
// area and never wrapped; a full page goes on to the next one, every copy starts on a page of
// its own, and no page is left empty.
namespace PrintLayout {

// The lines of one copy. The pane's lines are split at every line end (LF, CR LF, a lone CR);
// an empty pane still gives one empty line between the path and the end mark.
QStringList copyLines(const QString& path, const QString& paneText, const QString& endMark);

struct Page {
    int copy = 0;        // counted from 0
    qsizetype first = 0; // the index of the page's first line among the copy's lines
    qsizetype count = 0;

    friend bool operator==(const Page&, const Page&) = default;
};

// The pages of `copies` copies of `lineCount` lines, `linesPerPage` lines a page. A page
// holds at least one line, however tall the font.
QList<Page> pages(qsizetype lineCount, int linesPerPage, int copies);

// The copies box: valid when its text reads, by the locale's rules, as a whole number of at
// least 1 ("2,0" is two copies where the comma is the decimal separator).
bool copiesTextValid(const QString& text, const QLocale& locale);
// The number of copies of a valid text; nothing when it does not fit in 16 bits.
std::optional<qint16> copiesToPrint(const QString& text, const QLocale& locale);

} // namespace PrintLayout
