/*
 * Tests document file handling: encoding and decoding of timing text, choosing a format from a
 * file name, reading bytes into text with a detected encoding and line-end convention, writing
 * them back, and a few editor text helpers and dialog filter conversion. Most tests are
 * data-driven: a _data function adds rows and the test of the same name fetches one row per run.
 * openAndSave follows the window's path from read() through pane text and back to write(), with a
 * Layout taken from what was read, so a save without an edit can be checked against the original
 * bytes. The randomised tests take their seed from testSeed so that a failing run can be repeated.
 */
#include "common/TempFiles.h"
#include "doc/DocumentFile.h"
#include "doc/EditText.h"
#include "doc/MrcCodec.h"
#include "platform/DialogFilter.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Status = DocumentFile::Content::Status;
using Format = DocumentFile::Format;
using LineEnd = DocumentFile::LineEnd;

// These declarations let the enum types serve as QTest columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(Status)
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(LineEnd)

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A marker instead of an empty array, so a row that expects empty bytes cannot pass when the
    // file is missing or unreadable.
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// Open and save without an edit, as the main window does it (its panes hold upper case).
void openAndSave(const QString& path)
{
    // The steps run in the window's order: read, turn file text into pane text by the name, turn
    // it back into file text, then write with the encoding, final line end and convention the read
    // found.
    const DocumentFile::Content c = DocumentFile::read(path);
    // A failing QCOMPARE here returns from this helper only; the failure is still recorded, and
    // the calling test goes on.
    QCOMPARE(c.status, Status::Read);
    const QString pane = DocumentFile::paneTextForOpening(c.text, path);
    const QString text = DocumentFile::fileTextForSaving(pane, path);
    const DocumentFile::Layout layout{c.encoding, c.finalLineEnd, c.lineEnd};
    // write() returns an empty string on success and a reason otherwise; encodingFor may choose a
    // different encoding from the one read when the text needs it.
    QCOMPARE(DocumentFile::write(path, text, layout.encodingFor(text), layout.finalLineEnd, nullptr, layout.lineEnd),
             QString());
}

// Randomised tests print their seed; TONVIK_TEST_SEED repeats a run.
quint32 testSeed()
{
    bool given = false;
    // toUInt leaves given false when the variable is unset or is not a number, and a system-random
    // seed is used instead.
    quint32 seed = qEnvironmentVariable("TONVIK_TEST_SEED").toUInt(&given);
    if (!given)
        seed = QRandomGenerator::system()->generate();
    qInfo("seed %u (TONVIK_TEST_SEED=%u repeats this run)", seed, seed);
    return seed;
}

// The timing-text encoding written as its rule reads: a "0" between adjacent signs, then
// the four whole-text replacements in their order.
QString encodeByTheSteps(QString text)
{
    // The lookbehind and lookahead match the empty point between two signs, so "..." becomes
    // ".0.0." and later "10101"; signs separated by a space or anything else get no "0".
    static const QRegularExpression adjacentSigns(u"(?<=[.-])(?=[.-])"_s);
    text.replace(adjacentSigns, u"0"_s);
    // A run of fourteen spaces or more becomes the run that reading's halving (fourteen
    // spaces to seven) turns back into it: seven to thirteen stay, each seven more doubles.
    static const QRegularExpression longRun(u" {14,}"_s);
    // Worked case, thirty spaces: kept = 30 % 7 + 7 = 9, and the run becomes (30 - 9) / 7 * 14 + 9
    // = 51 spaces, which the seven-space step turns into forty-nine zeros and two spaces. Fourteen
    // gives kept 7 and a run of 21.
    QString lengthened;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : longRun.globalMatch(text)) {
        const qsizetype run = m.capturedLength();
        const qsizetype kept = run % 7 + 7;
        lengthened += QStringView(text).mid(done, m.capturedStart() - done);
        lengthened += QString((run - kept) / 7 * 14 + kept, u' ');
        done = m.capturedEnd();
    }
    lengthened += QStringView(text).mid(done);
    text = lengthened;
    // Signs become ones only after the gap zeros are in place, so the inserted "0" separates them:
    // ".-" becomes ".0-", then "10111".
    text.replace(u"-"_s, u"111"_s);
    text.replace(u"."_s, u"1"_s);
    // Seven-space runs go before three-space runs; the other order would split a word gap into
    // "000", "000" and a leftover space.
    text.replace(u"       "_s, u"0000000"_s);
    text.replace(u"   "_s, u"000"_s);
    return text;
}

QByteArray every1251ByteButLineEnds()
{
    // 254 bytes, every value except CR and LF, which read() and write() treat as line ends and may
    // rewrite.
    QByteArray b;
    for (int i = 0; i < 256; ++i) {
        if (i != '\r' && i != '\n')
            b.append(static_cast<char>(i));
    }
    return b;
}

} // namespace

// Each private slot is one test; Qt Test runs the _data slot first and the test once for each row
// it added.
class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mrcEncoding_data();
    void mrcEncoding();
    void mrcFilesWrittenBefore_data();
    void mrcFilesWrittenBefore();
    void mrcRandomTexts();
    void formatByName_data();
    void formatByName();
    void isFile_data();
    void isFile();
    void reading_data();
    void reading();
    void readingBadPaths();
    void paneAndFileText();
    void roundTripKeepsBytes_data();
    void roundTripKeepsBytes();
    void lineEndConventions_data();
    void lineEndConventions();
    void mixedLineEnds_data();
    void mixedLineEnds();
    void randomLineEnds();
    void writingLineEnds_data();
    void writingLineEnds();
    void writingWhatWasReadKeepsIt_data();
    void writingWhatWasReadKeepsIt();
    void encodingOnSave_data();
    void encodingOnSave();
    void failedWrites();
    void binaryFiles();
    void dateTimeText_data();
    void dateTimeText();
    void selectionText();
    void dialogFilters_data();
    void dialogFilters();
};

void TestDocuments::mrcEncoding_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("readBack");

    // Rows give the pane text, the file text EncodeMrc must produce, and what DecodeMrc makes of
    // that file text.
    QTest::newRow("dot") << u"."_s << u"1"_s << u"."_s;
    QTest::newRow("dash") << u"-"_s << u"111"_s << u"-"_s;
    QTest::newRow("letter gap") << u"   "_s << u"000"_s << u"   "_s;
    QTest::newRow("word gap") << u"       "_s << u"0000000"_s << u"       "_s;
    QTest::newRow(". - gap .") << u". -   ."_s << u"1 1110001"_s << u". -   ."_s;
    // Adjacent signs get a "0" between them: ". . ." in ones is "1 0 1 0 1".
    QTest::newRow("...") << u"..."_s << u"10101"_s << u"..."_s;
    QTest::newRow(".-") << u".-"_s << u"10111"_s << u".-"_s;
    QTest::newRow("-.") << u"-."_s << u"11101"_s << u"-."_s;
    QTest::newRow("--") << u"--"_s << u"1110111"_s << u"--"_s;
    QTest::newRow("A B in the common notation") << u".-   -..."_s << u"10111000111010101"_s << u".-   -..."_s;
    QTest::newRow("S O S") << u"...   ---   ..."_s << u"101010001110111011100010101"_s << u"...   ---   ..."_s;
    QTest::newRow("ten spaces") << QString(10, u' ') << QString(10, u'0') << QString(10, u' ');
    // Four spaces hold one three-space gap, and the fourth space is left as it is.
    QTest::newRow("four spaces") << QString(4, u' ') << u"000 "_s << QString(4, u' ');
    // Thirteen spaces become seven plus three plus three zeros, so they are written without
    // lengthening.
    QTest::newRow("thirteen spaces") << QString(13, u' ') << QString(13, u'0') << QString(13, u' ');
    // Fourteen spaces are the first run that is lengthened: seven kept, seven doubled, twenty-one
    // zeros.
    QTest::newRow("fourteen spaces") << QString(14, u' ') << QString(21, u'0') << QString(14, u' ');
    QTest::newRow("twenty spaces") << QString(20, u' ') << QString(27, u'0') << QString(20, u' ');
    QTest::newRow("twenty-one spaces") << QString(21, u' ') << QString(35, u'0') << QString(21, u' ');
    // Thirty spaces become 51, which encode as forty-nine zeros and two spaces.
    QTest::newRow("thirty spaces") << QString(30, u' ') << QString(49, u'0') + u"  "_s << QString(30, u' ');
    // A digit already in the text is kept on saving, but reads back as a sign, so this row does
    // not round-trip.
    QTest::newRow("digit 1") << u"1"_s << u"1"_s << u"."_s;
    // A lone "0" reads back as nothing.
    QTest::newRow("digit 0") << u"0"_s << u"0"_s << QString();
    // Single spaces between signs stay spaces in the file and separate signs without an extra "0".
    QTest::newRow("key emulator form") << u". -   - . . ."_s << u"1 111000111 1 1 1"_s << u". -   - . . ."_s;
    QTest::newRow("letters and lines pass") << u"AB\r\nЖ -"_s << u"AB\r\nЖ 111"_s << u"AB\r\nЖ -"_s;
    QTest::newRow("one and two spaces stay") << u". .  ."_s << u"1 1  1"_s << u". .  ."_s;
    // Signs on either side of a line end are not adjacent, so no "0" is added.
    QTest::newRow("no gap across a line end") << u".\r\n-"_s << u"1\r\n111"_s << u".\r\n-"_s;
    QTest::newRow("no gap across a letter") << u".E-"_s << u"1E111"_s << u".E-"_s;
}

void TestDocuments::mrcEncoding()
{
    QFETCH(QString, pane);
    QFETCH(QString, file);
    QFETCH(QString, readBack);
    // Encoding and decoding are compared with separate columns because, as the digit rows show,
    // the read-back may differ from the pane.
    QCOMPARE(EncodeMrc(pane), file);
    QCOMPARE(DecodeMrc(file), readBack);
}

void TestDocuments::mrcFilesWrittenBefore_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("pane");
    // Written without a gap between adjacent signs.
    QTest::newRow(".- written before") << u"1111"_s << u"-."_s;
    QTest::newRow("... written before") << u"111"_s << u"-"_s;
    // Ones separated by single spaces read as separate signs.
    QTest::newRow("key emulator form") << u"1 1110001"_s << u". -   ."_s;
    // Fourteen zeros read back as seven spaces, the halving the lengthening step undoes.
    QTest::newRow("fourteen zeros") << QString(14, u'0') << QString(7, u' ');
    // The common notation.
    QTest::newRow("A") << u"10111"_s << u".-"_s;
    QTest::newRow("S gap O") << u"1010100011101110111"_s << u"...   ---"_s;
    QTest::newRow("word gap") << u"101110000000111"_s << u".-       -"_s;
}

void TestDocuments::mrcFilesWrittenBefore()
{
    QFETCH(QString, file);
    QFETCH(QString, pane);
    QCOMPARE(DecodeMrc(file), pane);
}

void TestDocuments::mrcRandomTexts()
{
    // The seed is printed so a failure can be repeated with TONVIK_TEST_SEED.
    QRandomGenerator rng(testSeed());
    const QStringList tokens{u"."_s, u"-"_s, u"A"_s, u"Ж"_s, u"\r\n"_s};
    const QString anyChar = u".-    01A\n"_s;
    for (int round = 0; round < 3000; ++round) {
        // Signs and space runs of up to forty, with a few other characters that pass.
        QString pane;
        bool spaces = false;
        // Up to thirty-nine pieces per pane; a pane may be empty.
        for (int n = static_cast<int>(rng.bounded(40)); n > 0; --n) {
            // The flag stops two space runs from touching, so each run in the pane is one to forty
            // spaces long.
            if (!spaces && rng.bounded(3) == 0) {
                pane += QString(1 + static_cast<int>(rng.bounded(40)), u' ');
                spaces = true;
            } else {
                // Three times in four only the two signs can be picked; otherwise any of the five
                // tokens, letters and CR LF included.
                pane += tokens[rng.bounded(rng.bounded(4) == 0 ? tokens.size() : 2)];
                spaces = false;
            }
        }
        const QString file = EncodeMrc(pane);
        // Decoding must give back the pane exactly; the message shows both texts when it does not.
        QVERIFY2(DecodeMrc(file) == pane, qPrintable(u"pane \""_s + pane + u"\" file \""_s + file + u'"'));
        // The encoder must also agree with the step-by-step reference.
        QCOMPARE(file, encodeByTheSteps(pane));

        // Any text, long space runs and digits included, is written as the steps write it.
        QString text;
        // This text may hold digits and lone LFs, which do not round-trip, so only the encoding is
        // compared with the reference.
        for (int n = static_cast<int>(rng.bounded(60)); n > 0; --n)
            text += anyChar[rng.bounded(anyChar.size())];
        QCOMPARE(EncodeMrc(text), encodeByTheSteps(text));
    }
}

void TestDocuments::formatByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Format>("saving");
    QTest::addColumn<Format>("opening");

    QTest::newRow(".mrc") << u"/d/a.mrc"_s << Format::TimingText << Format::TimingText;
    QTest::newRow(".MRC") << u"/d/A.MRC"_s << Format::TimingText << Format::TimingText;
    QTest::newRow(".Mrc") << u"a.Mrc"_s << Format::TimingText << Format::TimingText;
    // A .mrb name opens as timing text but is saved as plain text.
    QTest::newRow(".mrb") << u"/d/a.mrb"_s << Format::Plain << Format::TimingText;
    QTest::newRow(".MRB") << u"/d/a.MRB"_s << Format::Plain << Format::TimingText;
    // Saving takes a name ending in "mrc" even without a dot, while opening needs the extension.
    QTest::newRow("mrc without dot") << u"/d/amrc"_s << Format::TimingText << Format::Plain;
    QTest::newRow("just mrc") << u"mrc"_s << Format::TimingText << Format::Plain;
    QTest::newRow(".txt") << u"/d/a.txt"_s << Format::Plain << Format::Plain;
    QTest::newRow(".mrs") << u"/d/a.mrs"_s << Format::Plain << Format::Plain;
    QTest::newRow(".mrc.txt") << u"/d/a.mrc.txt"_s << Format::Plain << Format::Plain;
    QTest::newRow("folder .mrc") << u"/d.mrc/a"_s << Format::Plain << Format::Plain;
    // A trailing LF means the name no longer ends in the extension.
    QTest::newRow(".mrc then LF") << u"a.mrc\n"_s << Format::Plain << Format::Plain;
    QTest::newRow("empty") << QString() << Format::Plain << Format::Plain;
}

void TestDocuments::formatByName()
{
    QFETCH(QString, name);
    QFETCH(Format, saving);
    QFETCH(Format, opening);
    QCOMPARE(DocumentFile::formatForSaving(name), saving);
    QCOMPARE(DocumentFile::formatForOpening(name), opening);
}

void TestDocuments::isFile_data()
{
    QTest::addColumn<QString>("name"); // relative to a folder of fixtures
    QTest::addColumn<bool>("exists");

    // The empty name is passed as it is, not joined to the fixture folder.
    QTest::newRow("empty name") << QString() << false;
    QTest::newRow("file") << u"plain.txt"_s << true;
    QTest::newRow("missing") << u"missing.txt"_s << false;
    QTest::newRow("folder") << u"sub"_s << false;
    QTest::newRow("file in folder") << u"sub/inner.mrc"_s << true;
    // An existing hidden file is not counted, although read() reads hidden files.
    QTest::newRow("hidden") << u".hidden"_s << false;
    QTest::newRow("read-only") << u"ro.txt"_s << true;
    QTest::newRow("pipe") << u"pipe"_s << false;
    QTest::newRow("link to a file") << u"link.txt"_s << true;
    QTest::newRow("broken link") << u"broken"_s << false;
    QTest::newRow("trailing slash") << u"plain.txt/"_s << false;
    // The names may hold * and ? wildcards, and a match against one qualifying file makes the
    // result true.
    QTest::newRow("*") << u"*"_s << true;
    QTest::newRow("*.txt") << u"*.txt"_s << true;
    QTest::newRow("?lain.txt") << u"?lain.txt"_s << true;
    QTest::newRow("pl??n.*") << u"pl??n.*"_s << true;
    QTest::newRow("too many ?") << u"plain.txt?"_s << false;
    // Matching is case-sensitive.
    QTest::newRow("letter case counts") << u"*.TXT"_s << false;
    // A pattern whose matches are only a pipe, a folder, a hidden file or a broken link gives
    // false.
    QTest::newRow("only a pipe matches") << u"pi*"_s << false;
    QTest::newRow("only a folder matches") << u"su*"_s << false;
    QTest::newRow("only a hidden file matches") << u"*hidden"_s << false;
    QTest::newRow("hidden pattern") << u".h*"_s << false;
    QTest::newRow("only a broken link matches") << u"bro*"_s << false;
    // Brackets are literal, so "a[1]*" matches the fixture "a[1].txt" while "[a]*" matches
    // nothing.
    QTest::newRow("brackets are not wildcards") << u"a[1]*"_s << true;
    QTest::newRow("brackets literal") << u"[a]*"_s << false;
    QTest::newRow("wildcard in folder") << u"sub/*.mrc"_s << true;
    QTest::newRow("missing folder") << u"nowhere/*"_s << false;
}

void TestDocuments::isFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    // The fixture folder is rebuilt for each row: regular, hidden, bracketed and read-only files,
    // a subfolder, a named pipe, a link to a file and a link to a file that does not exist.
    TempFolder dir;
    dir.write(u"plain.txt"_s, "A");
    dir.write(u".hidden"_s, "A");
    dir.write(u"a[1].txt"_s, "A");
    QVERIFY(QDir(dir.root()).mkdir(u"sub"_s));
    dir.write(u"sub/inner.mrc"_s, "1");
    const QString ro = dir.write(u"ro.txt"_s, "A");
    // Owner and group may only read; such a file still counts.
    QVERIFY(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup));
    // mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.path(u"pipe"_s)).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.path(u"plain.txt"_s), dir.path(u"link.txt"_s)));
    // gone.txt is never created, so this link is broken.
    QVERIFY(QFile::link(dir.path(u"gone.txt"_s), dir.path(u"broken"_s)));

    // The empty row is not joined to the folder path.
    QCOMPARE(DocumentFile::IsFile(name.isEmpty() ? name : dir.path(name)), exists);
}

void TestDocuments::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<TextEncoding>("encoding");

    // Short names for the common case; CR LF is also the convention reported when a file has no
    // line end at all.
    const auto w = TextEncoding::Windows1251;
    const auto crlf = LineEnd::CrLf;
    // The final line end is not part of the text; finalLineEnd records it.
    QTest::newRow("CR LF at the end") << QByteArray("ABC\r\n") << u"ABC"_s << true << crlf << w;
    QTest::newRow("no line end") << QByteArray("ABC") << u"ABC"_s << false << crlf << w;
    QTest::newRow("empty") << QByteArray() << QString() << false << crlf << w;
    QTest::newRow("one empty line") << QByteArray("\r\n") << QString() << true << crlf << w;
    QTest::newRow("two lines") << QByteArray("A\r\nB") << u"A\r\nB"_s << false << crlf << w;
    // Two line ends at the end: the text keeps the empty line, and the last line end goes to
    // finalLineEnd.
    QTest::newRow("empty last line") << QByteArray("A\r\n\r\n") << u"A\r\n"_s << true << crlf << w;
    // In the text every line end is CR LF, whatever the file used.
    QTest::newRow("lone CR ends lines") << QByteArray("A\rB\r") << u"A\r\nB"_s << true << LineEnd::Cr << w;
    // The first line end is a lone CR, so CR is the convention; the CR LF after it still counts as
    // one line end.
    QTest::newRow("CR then CR LF") << QByteArray("A\r\r\n") << u"A\r\n"_s << true << LineEnd::Cr << w;
    QTest::newRow("LF file") << QByteArray("A\nB\n") << u"A\r\nB"_s << true << LineEnd::Lf << w;
    QTest::newRow("LF file, no final line end") << QByteArray("A\n\nB") << u"A\r\n\r\nB"_s << false << LineEnd::Lf << w;
    QTest::newRow("one LF") << QByteArray("\n") << QString() << true << LineEnd::Lf << w;
    // In an LF file a lone CR also ends a line, so "A\n\rB" holds an empty line.
    QTest::newRow("LF CR") << QByteArray("A\n\rB") << u"A\r\n\r\nB"_s << false << LineEnd::Lf << w;
    QTest::newRow("LF first, then CR LF") << QByteArray("A\nB\r\n") << u"A\r\nB"_s << true << LineEnd::Lf << w;
    // In a CR LF file a lone LF stays inside the line as a character.
    QTest::newRow("LF inside a line") << QByteArray("A\r\nB\nC\r\n") << u"A\r\nB\nC"_s << true << crlf << w;
    // An LF at the very end still counts as the final line end.
    QTest::newRow("CR LF file ending in LF") << QByteArray("A\r\nB\n") << u"A\r\nB"_s << true << crlf << w;
    QTest::newRow("LF inside a CR file") << QByteArray("A\rB\nC") << u"A\r\nB\nC"_s << false << LineEnd::Cr << w;
    // NUL bytes are kept as characters.
    QTest::newRow("NUL bytes") << QByteArray("A\0B\r\n", 5) << QStringView(u"A\0B", 3).toString() << true << crlf << w;
    QTest::newRow("Windows-1251 Cyrillic")
        << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n") << u"Привет"_s << true << crlf << w;
    // Without a byte-order mark, valid UTF-8 beyond ASCII is read as UTF-8.
    QTest::newRow("UTF-8 Cyrillic") << QByteArray("Привет\r\n") << u"Привет"_s << true << crlf << TextEncoding::Utf8;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfЖ") << u"Ж"_s << false << crlf << TextEncoding::Utf8Bom;
    QTest::newRow("UTF-16LE") << QByteArray("\xff\xfe\x16\x04\r\0\n\0", 8) << u"Ж"_s << true << crlf
                              << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16LE, LF") << QByteArray("\xff\xfe\x16\x04\n\0", 6) << u"Ж"_s << true << LineEnd::Lf
                                  << TextEncoding::Utf16LE;
    // A second byte-order mark is a character of the text (a zero-width no-break space).
    QTest::newRow("UTF-8, two BOMs") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfЖ") << u"\uFEFFЖ"_s << false << crlf
                                     << TextEncoding::Utf8Bom;
    QTest::newRow("UTF-16LE, two BOMs") << QByteArray("\xff\xfe\xff\xfe\x16\x04", 6) << u"\uFEFFЖ"_s << false << crlf
                                        << TextEncoding::Utf16LE;
    QTest::newRow("UTF-16BE, two BOMs") << QByteArray("\xfe\xff\xfe\xff\x04\x16", 6) << u"\uFEFFЖ"_s << false << crlf
                                        << TextEncoding::Utf16BE;
}

void TestDocuments::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, finalLineEnd);
    QFETCH(LineEnd, lineEnd);
    QFETCH(TextEncoding, encoding);
    TempFolder dir;
    // The bytes are written to a fresh file and read back through read().
    const DocumentFile::Content c = DocumentFile::read(dir.write(u"doc.txt"_s, bytes));
    QCOMPARE(c.status, Status::Read);
    QCOMPARE(c.text, text);
    QCOMPARE(c.finalLineEnd, finalLineEnd);
    QCOMPARE(c.lineEnd, lineEnd);
    QCOMPARE(c.encoding, encoding);
}

void TestDocuments::readingBadPaths()
{
    TempFolder dir;
    // The lambda keeps the checks below to the status alone.
    auto status = [](const QString& path) { return DocumentFile::read(path).status; };

    // Names of nothing give an empty document; the name is kept by the caller.
    QCOMPARE(status(dir.path(u"missing.txt"_s)), Status::Missing);
    QCOMPARE(status(dir.path(u"no/such/folder/a.txt"_s)), Status::Missing);
    QCOMPARE(status(QString()), Status::Missing);
    QVERIFY(DocumentFile::read(dir.path(u"missing.txt"_s)).text.isEmpty());

    // Things that exist but are no readable document are refused with a reason.
    const DocumentFile::Content folder = DocumentFile::read(dir.root());
    QCOMPARE(folder.status, Status::Failed);
    QVERIFY(folder.error.contains(u"folder"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.path(u"pipe"_s)).constData(), 0600), 0);
    QCOMPARE(status(dir.path(u"pipe"_s)), Status::Failed); // and does not wait for a writer
    // A device file is refused as well.
    QCOMPARE(status(u"/dev/zero"_s), Status::Failed);

    QFile big(dir.path(u"big.txt"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over the limit is enough to be refused.
    QVERIFY(big.resize(DocumentFile::MaxBytes + 1)); // sparse: no time, no disk
    big.close();
    const DocumentFile::Content tooBig = DocumentFile::read(big.fileName());
    QCOMPARE(tooBig.status, Status::Failed);
    QVERIFY(tooBig.error.contains(u"too large"_s));
    // A refused file gives no text.
    QVERIFY(tooBig.text.isEmpty());

    // Hidden files are read like any other.
    QCOMPARE(status(dir.write(u".notes"_s, "A")), Status::Read);
}

void TestDocuments::paneAndFileText()
{
    // Pane text uses LF only: CR LF, lone CR and lone LF all become LF.
    QCOMPARE(DocumentFile::toPaneText(u"A\r\nB\rC\nD\r"_s), u"A\nB\nC\nD\n"_s);
    QCOMPARE(DocumentFile::toFileText(u"A\nB\n"_s), u"A\r\nB\r\n"_s);
    // The name decides: timing text is decoded on opening, encoded on saving.
    QCOMPARE(DocumentFile::paneTextForOpening(u"1 111\r\n10111"_s, u"x.MRB"_s), u". -\n.-"_s);
    QCOMPARE(DocumentFile::paneTextForOpening(u"1 111"_s, u"x.txt"_s), u"1 111"_s);
    // A .mrc name encodes on saving, while .mrb is saved as plain text, matching formatForSaving.
    QCOMPARE(DocumentFile::fileTextForSaving(u". -\n-"_s, u"x.mrc"_s), u"1 111\r\n111"_s);
    QCOMPARE(DocumentFile::fileTextForSaving(u". -\n-"_s, u"x.mrb"_s), u". -\r\n-"_s);
}

void TestDocuments::roundTripKeepsBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    // Each row must come back byte for byte after an open and save without an edit.
    QTest::newRow("ABC CR LF") << u"a.txt"_s << QByteArray("ABC\r\n");
    QTest::newRow("without final line end") << u"a.txt"_s << QByteArray("ABC\r\nDEF");
    QTest::newRow("empty") << u"a.txt"_s << QByteArray();
    QTest::newRow("one line end") << u"a.txt"_s << QByteArray("\r\n");
    QTest::newRow("empty lines at the end") << u"a.txt"_s << QByteArray("A\r\n\r\n\r\n");
    QTest::newRow("Windows-1251") << u"a.txt"_s << QByteArray("\xcf\xd0\xc8\xc2\xc5\xd2\r\n\xa0\xb9\r\n");
    // All 254 non-line-end byte values must survive the Windows-1251 round trip.
    QTest::newRow("every Windows-1251 byte") << u"a.txt"_s << every1251ByteButLineEnds();
    QTest::newRow("UTF-8") << u"a.txt"_s << QByteArray("ПРИВЕТ\xc2\xa0WORLD\r\n");
    QTest::newRow("UTF-8 with BOM") << u"a.txt"_s << QByteArray("\xef\xbb\xbfЖ\r\n");
    QTest::newRow("UTF-16LE") << u"a.txt"_s << QByteArray("\xff\xfe\x16\x04\r\0\n\0", 8);
    QTest::newRow("UTF-8, two BOMs") << u"a.txt"_s
                                     << QByteArray("\xef\xbb\xbf\xef\xbb\xbf"
                                                   "TEXT\r\n");
    QTest::newRow("UTF-16LE, two BOMs") << u"a.txt"_s
                                        << QByteArray("\xff\xfe\xff\xfe"
                                                      "A\0\r\0\n\0",
                                                      10);
    QTest::newRow("UTF-16BE, two BOMs") << u"a.txt"_s
                                        << QByteArray("\xfe\xff\xfe\xff\0"
                                                      "A\0\r\0\n",
                                                      10);
    // Two byte-order marks and no other text: the second mark is the whole text.
    QTest::newRow("UTF-8, BOM alone twice") << u"a.txt"_s << QByteArray("\xef\xbb\xbf\xef\xbb\xbf");
    QTest::newRow("timing text") << u"a.mrc"_s << QByteArray("1 1110001\r\n1 111000111 1 1 1\r\n");
    // Timing text under an upper-case extension with no final line end.
    QTest::newRow("timing text, no final line end") << u"a.MRC"_s << QByteArray("1110000000111");
    QTest::newRow("timing text, common notation") << u"a.mrc"_s << QByteArray("10111000111010101\r\n");
    // Signs in a .mrb file are saved as plain text, so they are not encoded into ones.
    QTest::newRow("Morse as plain text") << u"a.mrb"_s << QByteArray(".-   -...\r\n");
}

void TestDocuments::roundTripKeepsBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    TempFolder dir;
    const QString path = dir.write(name, bytes);
    // Three rounds, so a change that only shows after a repeated save is caught too.
    for (int round = 0; round < 3; ++round) {
        openAndSave(path);
        QCOMPARE(readBytes(path), bytes);
    }
}

void TestDocuments::lineEndConventions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QString>("pane");

    // One line-end convention: its row label, its bytes and the value read() should report.
    struct Convention {
        const char* name;
        QByteArray bytes;
        LineEnd lineEnd;
    };
    const Convention conventions[] = {
        {"CR LF", "\r\n", LineEnd::CrLf}, {"LF", "\n", LineEnd::Lf}, {"CR", "\r", LineEnd::Cr}};
    // A document given as lines, so each convention can join them.
    struct Document {
        const char* name;
        QString file;
        QList<QByteArray> lines;
        QString pane; // lines joined by LF
    };
    const Document documents[] = {
        {"Windows-1251",
         u"a.txt"_s,
         {"\xcf\xd0\xc8\xc2\xc5\xd2 \xcc\xc8\xd0", "", "A.B -1"},
         u"ПРИВЕТ МИР\n\nA.B -1"_s},
        {"UTF-8", u"a.txt"_s, {"ПРИВЕТ МИР", "", "A.B -1"}, u"ПРИВЕТ МИР\n\nA.B -1"_s},
        {"timing text, Windows-1251", u"a.mrc"_s, {"10111000111010101", "", "\xc6 1 111"}, u".-   -...\n\nЖ . -"_s},
        {"timing text, UTF-8", u"a.mrc"_s, {"10111000111010101", "", "Ж 1 111"}, u".-   -...\n\nЖ . -"_s},
    };
    // Four documents, three conventions, with and without a final line end: twenty-four rows.
    for (const Document& d : documents) {
        for (const Convention& c : conventions) {
            for (const bool final : {true, false}) {
                // For example, LF with no final line end joins the UTF-8 lines into "ПРИВЕТ
                // МИР\n\nA.B -1".
                const QByteArray bytes = d.lines.join(c.bytes) + (final ? c.bytes : QByteArray());
                QTest::addRow("%s, %s%s", d.name, c.name, final ? "" : ", no final line end")
                    << d.file << bytes << c.lineEnd << d.pane;
            }
        }
    }
}

void TestDocuments::lineEndConventions()
{
    // Opened, every line shows on its own in the pane; saved without an edit, the file keeps
    // its bytes.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QString, pane);
    TempFolder dir;
    const QString path = dir.write(name, bytes);
    const DocumentFile::Content c = DocumentFile::read(path);
    // read() must report the convention the bytes were joined with.
    QCOMPARE(c.lineEnd, lineEnd);
    // The pane text is the same for every convention.
    QCOMPARE(DocumentFile::paneTextForOpening(c.text, path), pane);
    for (int round = 0; round < 2; ++round) {
        openAndSave(path);
        QCOMPARE(readBytes(path), bytes);
    }
}

void TestDocuments::mixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QByteArray>("saved");

    // The first line end sets the convention; every line end becomes one of it.
    QTest::newRow("LF first") << QByteArray("A\nB\r\nC\rD\n") << u"A\nB\nC\nD"_s << QByteArray("A\nB\nC\nD\n");
    QTest::newRow("CR LF first") << QByteArray("A\r\nB\nC\rD") << u"A\nB\nC\nD"_s << QByteArray("A\r\nB\r\nC\r\nD");
    QTest::newRow("CR first") << QByteArray("A\rB\r\nC\nD\r") << u"A\nB\nC\nD"_s << QByteArray("A\rB\rC\rD\r");
    // LF comes first; the lone CR after it is a line end of its own, and is saved as LF.
    QTest::newRow("LF CR") << QByteArray("A\n\rB") << u"A\n\nB"_s << QByteArray("A\n\nB");
    // CR comes first; the CR LF after it counts as one line end, written back as one CR.
    QTest::newRow("CR CR LF") << QByteArray("A\r\r\nB") << u"A\n\nB"_s << QByteArray("A\r\rB");
    // Three line ends with the last at the end: the pane shows three empty lines, and the file is
    // saved with three LFs.
    QTest::newRow("LF CR LF CR") << QByteArray("\n\r\n\r") << u"\n\n"_s << QByteArray("\n\n\n");
    // A trailing LF in a CR LF file is the final line end, and is saved as CR LF.
    QTest::newRow("CR LF, LF at the end") << QByteArray("A\r\nB\n") << u"A\nB"_s << QByteArray("A\r\nB\r\n");
    QTest::newRow("CR, LF at the end") << QByteArray("A\rB\n") << u"A\nB"_s << QByteArray("A\rB\r");
    QTest::newRow("CR LF, LF CR LF at the end")
        << QByteArray("A\r\nB\n\r\n") << u"A\nB\n"_s << QByteArray("A\r\nB\r\n\r\n");
}

void TestDocuments::mixedLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, pane);
    QFETCH(QByteArray, saved);
    TempFolder dir;
    const QString path = dir.write(u"a.txt"_s, bytes);
    QCOMPARE(DocumentFile::paneTextForOpening(DocumentFile::read(path).text, path), pane);
    // The first save rewrites every line end in the first one's convention; the second must leave
    // those bytes as they are.
    openAndSave(path);
    QCOMPARE(readBytes(path), saved);
    // Nothing was lost: the same lines come back, and the file now stays as it is.
    QCOMPARE(DocumentFile::paneTextForOpening(DocumentFile::read(path).text, path), pane);
    openAndSave(path);
    QCOMPARE(readBytes(path), saved);
}

void TestDocuments::randomLineEnds()
{
    // Whatever the mix, a save keeps every line the pane showed, and the saved file keeps its
    // bytes from then on.
    QRandomGenerator rng(testSeed());
    // Two letters, a space and both line-end bytes, so mixes of CR and LF come up often.
    const char alphabet[] = {'A', 'B', ' ', '\r', '\n'};
    TempFolder dir;
    const QString path = dir.path(u"a.txt"_s);
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes;
        // Up to eleven bytes per round, so short edge cases like "\n\r" show up.
        for (int n = static_cast<int>(rng.bounded(12)); n > 0; --n)
            bytes += alphabet[rng.bounded(5)];
        dir.write(u"a.txt"_s, bytes);
        // The pane text is taken before the first save, then compared with the pane text after it.
        const QString pane = DocumentFile::paneTextForOpening(DocumentFile::read(path).text, path);
        openAndSave(path);
        const QByteArray saved = readBytes(path);
        QVERIFY2(DocumentFile::paneTextForOpening(DocumentFile::read(path).text, path) == pane,
                 qPrintable(QString::fromLatin1(bytes.toPercentEncoding())));
        openAndSave(path);
        // After one save the file must stay byte for byte the same.
        QCOMPARE(readBytes(path), saved);
    }
}

void TestDocuments::writingLineEnds_data()
{
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<QByteArray>("written");

    // A new document's layout writes CR LF.
    const DocumentFile::Layout fresh;
    // The fresh layout's convention and final line end. In the text only CR LF breaks a line; the
    // lone CR and LF inside "B\rC\nD" are written as they are.
    QTest::newRow("new document") << fresh.lineEnd << fresh.finalLineEnd << QByteArray("A\r\nB\rC\nD\r\n");
    // With LF the lone CR is written as LF, just as read() takes a lone CR in an LF file as a line
    // end; the lone LF stays.
    QTest::newRow("LF") << LineEnd::Lf << true << QByteArray("A\nB\nC\nD\n");
    // With CR the lone LF stays as a character inside the line.
    QTest::newRow("CR") << LineEnd::Cr << true << QByteArray("A\rB\rC\nD\r");
    QTest::newRow("LF, no final line end") << LineEnd::Lf << false << QByteArray("A\nB\nC\nD");
    QTest::newRow("CR, no final line end") << LineEnd::Cr << false << QByteArray("A\rB\rC\nD");
}

void TestDocuments::writingLineEnds()
{
    QFETCH(LineEnd, lineEnd);
    QFETCH(bool, finalLineEnd);
    QFETCH(QByteArray, written);
    TempFolder dir;
    const QString path = dir.path(u"a.txt"_s);
    // The text in file form, so CR LF marks each line break.
    QCOMPARE(DocumentFile::write(path, u"A\r\nB\rC\nD"_s, TextEncoding::Windows1251, finalLineEnd, nullptr, lineEnd),
             QString());
    QCOMPARE(readBytes(path), written);
}

// What read() gives, written back with its layout, reads back the same: no line end is
// gained or lost. The pane shows a lone LF as a line end, so these files do not keep their
// bytes through the window.
void TestDocuments::writingWhatWasReadKeepsIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Found by fuzzing: in a CR file, a line that starts with a lone LF after a CR LF line
    // end; written with CR it read back as one CR LF.
    QTest::newRow("CR file, line starting with LF") << QByteArray("A\rB\r\n\nC");
    QTest::newRow("CR file, lines starting with LF") << QByteArray("\r\r\n\n\x8a\r\n\n\r");
    QTest::newRow("CR file, LF alone on its line") << QByteArray("A\rB\r\n\n\r\n\nC");
    QTest::newRow("CR LF file, line starting with LF") << QByteArray("A\r\n\nB\r\n");
}

void TestDocuments::writingWhatWasReadKeepsIt()
{
    QFETCH(QByteArray, bytes);
    TempFolder dir;
    const DocumentFile::Content c = DocumentFile::read(dir.write(u"a.txt"_s, bytes));
    const QString path = dir.path(u"b.txt"_s);
    // Writing to a second file means the check is on what write() produces, not on a file that was
    // left untouched.
    QCOMPARE(DocumentFile::write(path, c.text, c.encoding, c.finalLineEnd, nullptr, c.lineEnd), QString());
    const DocumentFile::Content back = DocumentFile::read(path);
    QCOMPARE(back.text, c.text);
    QCOMPARE(back.finalLineEnd, c.finalLineEnd);
    QCOMPARE(readBytes(path), bytes);
}

void TestDocuments::encodingOnSave_data()
{
    QTest::addColumn<QByteArray>("original"); // empty: a new document
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QByteArray>("written");

    // A new document whose text fits Windows-1251 is written in it.
    QTest::newRow("new, Cyrillic") << QByteArray() << u"ЁЖ"_s << QByteArray("\xa8\xc6\r\n");
    // C6 A8 would read back as the UTF-8 of U+01A8.
    QTest::newRow("Windows-1251 bytes that are UTF-8") << QByteArray() << u"ЖЁ"_s << QByteArray("ЖЁ\r\n");
    // A character that Windows-1251 cannot hold makes the file UTF-8.
    QTest::newRow("new, beyond Windows-1251") << QByteArray() << u"Ж中😀"_s << QByteArray("Ж中😀\r\n");
    // A Windows-1251 file stays Windows-1251 when the new text fits.
    QTest::newRow("Windows-1251 kept") << QByteArray("\xc6\r\n") << u"ЁЖ"_s << QByteArray("\xa8\xc6\r\n");
    // When it no longer fits, the file becomes UTF-8.
    QTest::newRow("Windows-1251 cannot hold it") << QByteArray("\xc6\r\n") << u"Ж Ω"_s << QByteArray("Ж Ω\r\n");
    // A UTF-8 file stays UTF-8 even when its text would fit Windows-1251.
    QTest::newRow("UTF-8 kept though it fits") << QByteArray("Ж\r\n") << u"ЖA"_s << QByteArray("ЖA\r\n");
    // An ASCII-only file is read as Windows-1251, so Cyrillic added to it stays in that encoding.
    QTest::newRow("ASCII file") << QByteArray("A\r\n") << u"Ж"_s << QByteArray("\xc6\r\n");
}

void TestDocuments::encodingOnSave()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, pane);
    QFETCH(QByteArray, written);
    TempFolder dir;
    const QString path = dir.path(u"doc.txt"_s);
    // A default Layout stands for a new document; an empty original is treated as new, even if
    // such a file would exist.
    DocumentFile::Layout layout;
    if (!original.isEmpty()) {
        const DocumentFile::Content c = DocumentFile::read(dir.write(u"doc.txt"_s, original));
        // Like openAndSave, the saving layout comes from what read() found.
        layout = {c.encoding, c.finalLineEnd, c.lineEnd};
    }
    // The pane text is first turned into file text, so its LF becomes CR LF.
    const QString text = DocumentFile::fileTextForSaving(pane, path);
    QCOMPARE(DocumentFile::write(path, text, layout.encodingFor(text), layout.finalLineEnd, nullptr, layout.lineEnd),
             QString());
    QCOMPARE(readBytes(path), written);
    // Nothing is lost on the way back.
    QCOMPARE(DocumentFile::read(path).text, pane);
}

void TestDocuments::failedWrites()
{
    TempFolder dir;
    const QString inMissing = dir.path(u"no/such/folder/a.txt"_s);
    // A folder that does not exist gives a reason, and no file is created.
    QVERIFY(!DocumentFile::write(inMissing, u"A"_s, TextEncoding::Windows1251).isEmpty());
    QVERIFY(!QFileInfo::exists(inMissing));

    QVERIFY(QDir(dir.root()).mkdir(u"sub"_s));
    // Writing over a folder is refused with a reason that names it, and the folder is left in
    // place.
    const QString reason = DocumentFile::write(dir.path(u"sub"_s), u"A"_s, TextEncoding::Windows1251);
    QVERIFY(reason.contains(u"folder"_s));
    QVERIFY(QFileInfo(dir.path(u"sub"_s)).isDir());

    // An empty path is refused too.
    QVERIFY(!DocumentFile::write(QString(), u"A"_s, TextEncoding::Windows1251).isEmpty());

    // A successful write replaces the file as a whole.
    const QString path = dir.write(u"a.txt"_s, "OLD\r\n");
    // Without layout arguments the write ends the text with CR LF, which replaces the old
    // contents.
    QCOMPARE(DocumentFile::write(path, u"NEW"_s, TextEncoding::Windows1251), QString());
    QCOMPARE(readBytes(path), QByteArray("NEW\r\n"));
}

void TestDocuments::binaryFiles()
{
    TempFolder dir;
    // One mebibyte of random bytes.
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    // A fixed seed, so every run uses the same bytes.
    QRandomGenerator rng(42);
    for (char& b : bytes)
        b = static_cast<char>(rng.bounded(256));
    const QString path = dir.write(u"blob.bin"_s, bytes);
    const DocumentFile::Content c = DocumentFile::read(path);
    QCOMPARE(c.status, Status::Read);
    // read() accepts binary data as text instead of refusing it.
    QVERIFY(!c.text.isEmpty());

    // Without line-end bytes, a binary file survives open and save unchanged.
    bytes.replace('\r', 'x').replace('\n', 'y');
    dir.write(u"blob.bin"_s, bytes);
    openAndSave(path);
    QCOMPARE(readBytes(path), bytes);
}

void TestDocuments::dateTimeText_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const QDate day(2024, 3, 5);
    const QDateTime afternoon(day, QTime(14, 7, 9));
    QTest::newRow("en_US") << afternoon << u"en_US"_s << u"3/5/24 2:07:09 PM"_s;
    QTest::newRow("ru_RU") << afternoon << u"ru_RU"_s << u"05.03.2024 14:07:09"_s;
    QTest::newRow("de_DE") << afternoon << u"de_DE"_s << u"05.03.24 14:07:09"_s;
    // At midnight only the date is shown, with no time.
    QTest::newRow("midnight en_US") << QDateTime(day, QTime(0, 0)) << u"en_US"_s << u"3/5/24"_s;
    QTest::newRow("midnight ru_RU") << QDateTime(day, QTime(0, 0)) << u"ru_RU"_s << u"05.03.2024"_s;
    // One second past midnight is enough for the time to be shown.
    QTest::newRow("a second later") << QDateTime(day, QTime(0, 0, 1)) << u"en_US"_s << u"3/5/24 12:00:01 AM"_s;
    QTest::newRow("noon") << QDateTime(day, QTime(12, 0)) << u"ru_RU"_s << u"05.03.2024 12:00:00"_s;
    // The expected text is left empty here; the result is checked by its shape instead.
    QTest::newRow("zone in parentheses") << afternoon << u"fa_IR"_s << QString();
}

void TestDocuments::dateTimeText()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    const QString got = EditText::DateTimeText(when, QLocale(locale));
    // An empty expectation checks the shape: no parentheses, no trailing space, and a start of the
    // locale's short date and a space.
    if (text.isEmpty()) {
        // No time-zone name and no empty parentheses are left behind.
        QVERIFY2(!got.contains(u'(') && !got.endsWith(u' '), qPrintable(got));
        QVERIFY(got.startsWith(QLocale(locale).toString(when.date(), QLocale::ShortFormat) + u' '));
    } else {
        QCOMPARE(got, text);
    }
}

void TestDocuments::selectionText()
{
    // Paragraph and line separators become LF; a no-break space is kept.
    QCOMPARE(EditText::selectionText(u"A\u2029B\u2028C\u00a0D"_s), u"A\nB\nC\u00a0D"_s);
}

void TestDocuments::dialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");

    // The input pairs a description with patterns, separated by "|"; each pair becomes
    // "description (patterns)", with ";" replaced by a space.
    QTest::newRow("pairs") << u"Morse documents (*.mrc, *.mrb)|*.mrc;*.mrb|All files (*)|*"_s
                           << QStringList{u"Morse documents (*.mrc, *.mrb) (*.mrc *.mrb)"_s, u"All files (*) (*)"_s};
    // On Linux "*.*" would leave out names without a dot.
    QTest::newRow("*.* lists every file") << u"All files|*.*"_s << QStringList{u"All files (*)"_s};
    // Spaces around patterns are trimmed.
    QTest::newRow("spaces around patterns") << u"Text| *.txt ; *.mrs "_s << QStringList{u"Text (*.txt *.mrs)"_s};
    // A description with no pattern after it is dropped.
    QTest::newRow("description without pattern") << u"Text|*.txt|Lonely"_s << QStringList{u"Text (*.txt)"_s};
    // A pair with an empty pattern is dropped.
    QTest::newRow("empty pattern dropped") << u"Nothing||Text|*.txt"_s << QStringList{u"Text (*.txt)"_s};
    // With no description, the patterns stand in for it.
    QTest::newRow("no description") << u"|*.dic"_s << QStringList{u"*.dic (*.dic)"_s};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestDocuments::dialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(DialogFilter::toQt(filter), qt);
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
