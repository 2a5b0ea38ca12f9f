/*
 * Exercises the platform helpers against real files in a TempFolder: TextCodec guessing and
 * choosing encodings, TextFile splitting lines and replacing a file, IniReader looking up section
 * keys, and DialogFilter choosing a saved name and a dialog's start folder. Each *_data table
 * feeds its slot one row at a time. TempFolder gives a test a fresh directory, and its write
 * returns the path of the file it made, which the INI and dialog tests pass straight back in.
 */
#include "common/TempFiles.h"
#include "platform/DialogFilter.h"
#include "platform/IniReader.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedNameGetsFilterExtension_data();
    void savedNameGetsFilterExtension();
    void dialogStartFolder();
    void detectEncoding_data();
    void detectEncoding();
    void windows1251RoundTrip();
    void encodingForWriting();
    void splitLines_data();
    void splitLines();
    void writeReplacesWholeOrNothing();
    void iniReader_data();
    void iniReader();
    void iniReaderLongLinesAndMissingFile();
};

// Each row holds raw bytes, the text they must decode to and the encoding the decoder must report.
// The check also encodes the text back with that encoding and demands the very same bytes, so a
// BOM must be written again.
void TestPlatform::detectEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    const QString ru = u"Привет, мир"_s;
    // Pure ASCII is reported as Windows-1251, not UTF-8, since it decodes the same either way.
    QTest::newRow("ascii is 1251") << QByteArray("SOS") << u"SOS"_s << int(TextEncoding::Windows1251);
    QTest::newRow("1251 Cyrillic") << TextCodec::encodeWindows1251(ru) << ru << int(TextEncoding::Windows1251);
    QTest::newRow("utf-8") << ru.toUtf8() << ru << int(TextEncoding::Utf8);
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + ru.toUtf8() << ru << int(TextEncoding::Utf8Bom);
    QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(ru.utf16()), ru.size() * 2)
                                  << ru << int(TextEncoding::Utf16LE);
    // Bytes that only look like UTF-8 in part are Windows-1251.
    QTest::newRow("broken utf-8") << QByteArray("\xD0\x9F\xD0") << u"Рџ"_s + QChar(0x0420) << int(TextEncoding::Windows1251);
    // An overlong two-byte form is not accepted as UTF-8, so the bytes fall back to Windows-1251
    // as two characters, one per byte.
    QTest::newRow("overlong is not utf-8") << QByteArray("\xC0\xAF") << u"АЇ"_s << int(TextEncoding::Windows1251);
}

void TestPlatform::detectEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const DecodedText d = TextCodec::decode(bytes);
    QCOMPARE(d.text, text);
    QCOMPARE(int(d.encoding), encoding);
    QCOMPARE(TextCodec::encode(d.text, d.encoding), bytes);
}

void TestPlatform::windows1251RoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Decoding and then encoding every byte value from 0 to 255 must give back all 256 bytes, so
    // no byte may decode to a character the encoder cannot turn back.
    QCOMPARE(TextCodec::encodeWindows1251(TextCodec::decodeWindows1251(all)), all);
}

void TestPlatform::encodingForWriting()
{
    // A new file stays Windows-1251 when every character fits it, even with Cyrillic and Latin
    // mixed, and becomes UTF-8 otherwise. A rewrite leaves 1251 only when the new text needs it (Ω
    // does), and a UTF-8 file stays UTF-8 even for plain ASCII.
    QCOMPARE(TextCodec::encodingForNewFile(u"Ёлка SOS"_s), TextEncoding::Windows1251);
    QCOMPARE(TextCodec::encodingForNewFile(u"日本"_s), TextEncoding::Utf8);
    QCOMPARE(TextCodec::encodingForRewrite(TextEncoding::Windows1251, u"Ω"_s), TextEncoding::Utf8);
    QCOMPARE(TextCodec::encodingForRewrite(TextEncoding::Utf8, u"A"_s), TextEncoding::Utf8);
}

// CR LF and a lone CR both end a line, while a lone LF stays inside it. A final line end adds no
// empty line, and empty text gives no lines.
void TestPlatform::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("crlf") << u"a\r\nb\r\n"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("no final end") << u"a\r\nb"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone cr") << u"a\rb\r"_s << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lone lf stays") << u"a\nb\r\n"_s << QStringList{u"a\nb"_s};
    QTest::newRow("empty lines") << u"\r\n\r\n"_s << QStringList{QString(), QString()};
    // The first CR ends "a", then CR LF ends an empty line, and b is the last line.
    QTest::newRow("cr cr lf") << u"a\r\r\nb"_s << QStringList{u"a"_s, QString(), u"b"_s};
}

void TestPlatform::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::splitLines(text), lines);
}

void TestPlatform::writeReplacesWholeOrNothing()
{
    TempFolder dir;
    const QString path = dir.path(u"doc.txt"_s);
    // write returns an empty string on success and an error message otherwise; reading back proves
    // the Windows-1251 bytes decode to the same word.
    QVERIFY(TextFile::write(path, u"Щука"_s, TextEncoding::Windows1251).isEmpty());
    const TextFileContent back = TextFile::read(path);
    QVERIFY(back.ok);
    QCOMPARE(back.text, u"Щука"_s);
    // A folder that does not exist: the failure is reported, not swallowed.
    QVERIFY(!TextFile::write(dir.path(u"no/such/doc.txt"_s), u"x"_s, TextEncoding::Utf8).isEmpty());
    // Reading a folder instead of a file must set ok to false and fill in error.
    const TextFileContent folder = TextFile::read(dir.root());
    QVERIFY(!folder.ok);
    QVERIFY(!folder.error.isEmpty());
}

// The rows share one file with two sections. Lookups trim blanks around values, ignore case in
// section and key names, and split a line at its first = only. A missing key, a missing section
// and an empty value all return an empty string.
void TestPlatform::iniReader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QByteArray base = "; comment\r\n[frmMain]\r\nTitle = Tonvik \r\nlblDic=Dictionary:\r\nEmpty=\r\n"
                            "[frmDicMan]\r\nTitle=Manager\r\nEq=a=b\r\n";
    QTest::newRow("plain") << base << u"frmMain"_s << u"lblDic"_s << u"Dictionary:"_s;
    QTest::newRow("blanks dropped") << base << u"frmMain"_s << u"Title"_s << u"Tonvik"_s;
    QTest::newRow("case-insensitive") << base << u"FRMDICMAN"_s << u"title"_s << u"Manager"_s;
    QTest::newRow("value with =") << base << u"frmDicMan"_s << u"Eq"_s << u"a=b"_s;
    QTest::newRow("missing key") << base << u"frmMain"_s << u"Nope"_s << QString();
    QTest::newRow("missing section") << base << u"frmNone"_s << u"Title"_s << QString();
    QTest::newRow("empty value") << base << u"frmMain"_s << u"Empty"_s << QString();
    // Files in Windows-1251, and in UTF-8 with a BOM and LF line ends, are decoded before lookup.
    QTest::newRow("1251 file") << TextCodec::encodeWindows1251(u"[Info]\r\nName=Русский\r\n"_s) << u"Info"_s << u"Name"_s
                               << u"Русский"_s;
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[Info]\nName=Русский\n") << u"info"_s << u"NAME"_s << u"Русский"_s;
    // Double quotes keep the blanks they enclose and are themselves removed; of two equal keys the
    // first wins.
    QTest::newRow("quotes keep blanks") << QByteArray("[a]\nk = \" at \" \n") << u"a"_s << u"k"_s << u" at "_s;
    QTest::newRow("first of duplicates") << QByteArray("[a]\nk=1\nk=2\n") << u"a"_s << u"k"_s << u"1"_s;
}

void TestPlatform::iniReader()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TempFolder dir;
    QCOMPARE(IniReader().ReadString(section, key, dir.write(u"x.ini"_s, file)), value);
}

void TestPlatform::iniReaderLongLinesAndMissingFile()
{
    TempFolder dir;
    const QByteArray longValue(200000, 'x');
    // 200000-character lines guard against a fixed line buffer: k must come back whole, and the
    // equally long noise line before it must not run into it.
    const QString path = dir.write(u"long.ini"_s, "[a]\nnoise=" + longValue + "\nk=" + longValue + "\n");
    QCOMPARE(IniReader().ReadString(u"a"_s, u"k"_s, path).size(), longValue.size());
    // A missing file gives an empty string rather than an error.
    QCOMPARE(IniReader().ReadString(u"a"_s, u"k"_s, dir.path(u"none.ini"_s)), QString());
}

// The saved name gains the extension of the filter's first pattern only when the name has none of
// its own. A dot in the folder part does not count, and *, *.*, a filter with no pattern or a
// pattern with a name part (log*.txt) add nothing.
void TestPlatform::savedNameGetsFilterExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");
    const QString text = u"Text files (*.txt, *.mrs) (*.txt *.mrs)"_s;
    QTest::newRow("no extension") << u"/d/note"_s << text << u"/d/note.txt"_s;
    QTest::newRow("timing text") << u"/d/note"_s << u"MRC (*.mrc)"_s << u"/d/note.mrc"_s;
    // An extension already present is kept even when it differs from the filter's.
    QTest::newRow("own extension") << u"/d/note.mrs"_s << u"MRC (*.mrc)"_s << u"/d/note.mrs"_s;
    QTest::newRow("dot in the folder only") << u"/d.x/note"_s << text << u"/d.x/note.txt"_s;
    QTest::newRow("every file") << u"/d/note"_s << u"All files (*)"_s << u"/d/note"_s;
    QTest::newRow("star dot star") << u"/d/note"_s << u"All (*.*)"_s << u"/d/note"_s;
    QTest::newRow("no pattern") << u"/d/note"_s << u"Notes"_s << u"/d/note"_s;
    QTest::newRow("name pattern") << u"/d/note"_s << u"Logs (log*.txt)"_s << u"/d/note"_s;
}

void TestPlatform::savedNameGetsFilterExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QCOMPARE(DialogFilter::withExtension(path, filter), saved);
}

// startFolder takes the current document, another path and home. It returns the folder of the
// first of the two paths whose folder exists, and home when neither does.
void TestPlatform::dialogStartFolder()
{
    TempFolder dir;
    const QString doc = dir.write(u"a.txt"_s, "A");
    const QString home = u"/home/someone"_s;
    QCOMPARE(DialogFilter::startFolder(doc, u"/elsewhere/b.txt"_s, home), dir.root());
    QCOMPARE(DialogFilter::startFolder({}, doc, home), dir.root());
    QCOMPARE(DialogFilter::startFolder({}, {}, home), home);
    // A folder that is gone is passed over.
    QCOMPARE(DialogFilter::startFolder(u"/no/such/folder/a.txt"_s, doc, home), dir.root());
    QCOMPARE(DialogFilter::startFolder(u"/no/such/folder/a.txt"_s, {}, home), home);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
