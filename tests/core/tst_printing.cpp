// What the print command puts on paper, before any drawing: the lines of a copy, the pages
// they fill, and the number of copies the user typed.
#include "doc/PrintLayout.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using PrintLayout::Page;

// Lets QList<Page> serve as a QTest column type; the comparison below goes field by field over
// copy, first and count.
Q_DECLARE_METATYPE(QList<Page>)

class TestPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyLines_data();
    void copyLines();
    void pages_data();
    void pages();
    void copiesText_data();
    void copiesText();
    void copiesBeyondSixteenBits();
};

// A copy starts with the file path, or an empty line when untitled, then the text's lines, then
// the end marker. Unlike TextFile::splitLines, a lone LF ends a line here too, and a final line
// end leaves one empty line, so "A\n" gives A and "".
void TestPrinting::copyLines_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QString end = u"--- END ---"_s;
    QTest::newRow("untitled: empty first line") << QString() << u"SOS"_s << QStringList{u""_s, u"SOS"_s, end};
    QTest::newRow("path, then the text") << u"/home/a/b.txt"_s << u"A\nB"_s
                                         << QStringList{u"/home/a/b.txt"_s, u"A"_s, u"B"_s, end};
    // An empty pane still prints one empty line between the path and the marker.
    QTest::newRow("empty pane") << u"/x"_s << QString() << QStringList{u"/x"_s, u""_s, end};
    QTest::newRow("final line end gives an empty line")
        << u"/x"_s << u"A\n"_s << QStringList{u"/x"_s, u"A"_s, u""_s, end};
    QTest::newRow("CR LF and lone CR end lines too")
        << u"/x"_s << u"A\r\nB\rC\n\nD"_s << QStringList{u"/x"_s, u"A"_s, u"B"_s, u"C"_s, u""_s, u"D"_s, end};
    QTest::newRow("Cyrillic and tabs kept")
        << u"/д/файл.txt"_s << u"ПРИВЕТ\tМИР"_s << QStringList{u"/д/файл.txt"_s, u"ПРИВЕТ\tМИР"_s, end};
}

void TestPrinting::copyLines()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(PrintLayout::copyLines(path, text, u"--- END ---"_s), lines);
}

// Each Page is {copy, first line, line count}. Every copy starts on a fresh page; full pages hold
// linesPerPage lines and the last page holds the rest. So 7 lines at 3 a page give pages starting
// at 0, 3 and 6 with 3, 3 and 1 lines.
void TestPrinting::pages_data()
{
    QTest::addColumn<qsizetype>("lineCount");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<Page>>("expected");
    QTest::newRow("one short copy") << qsizetype(3) << 50 << 1 << QList<Page>{{0, 0, 3}};
    QTest::newRow("two copies, each on its own page") << qsizetype(3) << 50 << 2 << QList<Page>{{0, 0, 3}, {1, 0, 3}};
    QTest::newRow("a full page goes on; no empty page after an exact fit")
        << qsizetype(10) << 5 << 2 << QList<Page>{{0, 0, 5}, {0, 5, 5}, {1, 0, 5}, {1, 5, 5}};
    QTest::newRow("last page partly filled") << qsizetype(7) << 3 << 1 << QList<Page>{{0, 0, 3}, {0, 3, 3}, {0, 6, 1}};
    // A linesPerPage of 0 is treated as 1, and 0 copies give no pages at all.
    QTest::newRow("a font taller than the page still prints one line a page")
        << qsizetype(2) << 0 << 1 << QList<Page>{{0, 0, 1}, {0, 1, 1}};
    QTest::newRow("no copies") << qsizetype(3) << 50 << 0 << QList<Page>{};
}

void TestPrinting::pages()
{
    QFETCH(qsizetype, lineCount);
    QFETCH(int, linesPerPage);
    QFETCH(int, copies);
    QFETCH(QList<Page>, expected);
    const QList<Page> got = PrintLayout::pages(lineCount, linesPerPage, copies);
    QCOMPARE(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].copy, expected[i].copy);
        QCOMPARE(got[i].first, expected[i].first);
        QCOMPARE(got[i].count, expected[i].count);
    }
}

// Each row names a locale, the typed text and the expected copies, with 0 meaning refused. The
// validity check and the reader must agree on every row.
void TestPrinting::copiesText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("copies"); // 0: refused
    QTest::newRow("one") << u"en_US"_s << u"1"_s << 1;
    QTest::newRow("several") << u"en_US"_s << u"12"_s << 12;
    QTest::newRow("surrounding blanks") << u"en_US"_s << u" 3 "_s << 3;
    QTest::newRow("empty") << u"en_US"_s << u""_s << 0;
    QTest::newRow("zero") << u"en_US"_s << u"0"_s << 0;
    QTest::newRow("negative") << u"en_US"_s << u"-3"_s << 0;
    QTest::newRow("fraction") << u"en_US"_s << u"2.5"_s << 0;
    QTest::newRow("not a number") << u"en_US"_s << u"two"_s << 0;
    // The locale's decimal separator counts: a whole number with a zero fraction, 2.0 in en_US or
    // 2,0 in de_DE, is taken, and any other fraction is refused.
    QTest::newRow("2 and the decimal point and 0") << u"en_US"_s << u"2.0"_s << 2;
    QTest::newRow("2 and the decimal comma and 0") << u"de_DE"_s << u"2,0"_s << 2;
    QTest::newRow("decimal comma fraction") << u"de_DE"_s << u"2,5"_s << 0;
    QTest::newRow("Russian decimal comma") << u"ru_RU"_s << u"3,0"_s << 3;
    // 32767 is the largest qint16, the type copiesToPrint returns.
    QTest::newRow("largest 16-bit number") << u"en_US"_s << u"32767"_s << 32767;
}

void TestPrinting::copiesText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, copies);
    const QLocale l(locale);
    QCOMPARE(PrintLayout::copiesTextValid(text, l), copies > 0);
    const std::optional<qint16> read = PrintLayout::copiesToPrint(text, l);
    QCOMPARE(read.has_value(), copies > 0);
    if (read)
        QCOMPARE(int(*read), copies);
}

void TestPrinting::copiesBeyondSixteenBits()
{
    // Such a number passes the check but cannot be printed.
    const QLocale l(u"en_US"_s);
    QVERIFY(PrintLayout::copiesTextValid(u"32768"_s, l));
    // copiesToPrint returns no value for 32768, one past the qint16 maximum, nor for the exponent
    // form 1e9.
    QVERIFY(!PrintLayout::copiesToPrint(u"32768"_s, l));
    QVERIFY(!PrintLayout::copiesToPrint(u"1e9"_s, l));
}

QTEST_GUILESS_MAIN(TestPrinting)
#include "tst_printing.moc"
