// The dictionary windows' logic without windows: removing and installing entries of the
// installed-dictionary list, and the editor's reading and saving of a dictionary's pairs.
#include "common/TempFiles.h"
#include "dict/core/DicListEdit.h"
#include "dict/core/DicRows.h"
#include "platform/TextCodec.h"
#include "settings/DicList.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

// Section name for every list key; the fixture and the checks both use it, so they address the
// same keys.
const QString kDics = u"Dics"_s;

// A store listing the names as entries 1..n, each with its own file "f<i>.dic".
struct ListFixture {
    TempFolder dir;
    // Declared after dir, so dir is built first and its path already exists when the store opens
    // its file there.
    SettingsStore store{dir.path(u"Tonvik.ini"_s)};

    // An empty list writes only "DCount" as "0", which gives a store that lists nothing but still
    // has a count.
    explicit ListFixture(const QStringList& names = {})
    {
        for (int i = 1; i <= names.size(); ++i) {
            // Keys are numbered from 1 while the list is 0-based: names {"A","B"} give
            // D1file=f1.dic, D1name=A, D2file=f2.dic, D2name=B, then DCount=2.
            store.write(kDics, u"D%1file"_s.arg(i), u"f%1.dic"_s.arg(i));
            store.write(kDics, u"D%1name"_s.arg(i), names[i - 1]);
        }
        store.write(kDics, u"DCount"_s, QString::number(names.size()));
    }

    QString read(const QString& key) const { return store.read(kDics, key, u"<none>"_s); }
    // DicList::read keeps entry i at index i, so mid(1, count()) skips index 0 and returns entries
    // 1..count in order.
    QStringList names() const { return DicList::read(store).names.mid(1, DicList::read(store).count()); }
    QStringList files() const { return DicList::read(store).files.mid(1, DicList::read(store).count()); }
};

// A failed open returns a marker instead of empty bytes, so a comparison against expected file
// contents fails visibly.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills a table, and its partner
// runs once per row with QFETCH reading that row.
class TestDictMan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removal_data();
    void removal();
    void removalPastTheListedEntries();
    void removalKeepsMissingKeysMissing();
    void listedNames();
    void install_data();
    void install();
    void readRows_data();
    void readRows();
    void savedText();
    void saveKeepsEveryCharacter_data();
    void saveKeepsEveryCharacter();
    void newFileEncoding_data();
    void newFileEncoding();
    void failedWriteReported();
};

void TestDictMan::removal_data()
{
    QTest::addColumn<QStringList>("names");
    // k is the 1-based entry to remove; 0 stands for no selection.
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<QStringList>("filesAfter");
    // The value DicListEdit::remove is expected to return.
    QTest::addColumn<bool>("removed");
    const QStringList abcd{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QTest::newRow("last") << QStringList{u"A"_s, u"B"_s, u"C"_s} << 3 << QStringList{u"A"_s, u"B"_s}
                          << QStringList{u"f1.dic"_s, u"f2.dic"_s} << true;
    // Removing the only entry leaves the count at 0 and no entries.
    QTest::newRow("only") << QStringList{u"A"_s} << 1 << QStringList() << QStringList() << true;
    QTest::newRow("middle of four") << abcd << 2 << QStringList{u"A"_s, u"C"_s, u"D"_s}
                                    << QStringList{u"f1.dic"_s, u"f3.dic"_s, u"f4.dic"_s} << true;
    QTest::newRow("first of four") << abcd << 1 << QStringList{u"B"_s, u"C"_s, u"D"_s}
                                   << QStringList{u"f2.dic"_s, u"f3.dic"_s, u"f4.dic"_s} << true;
    // The position counts, not the name: the second of two equal names goes.
    QTest::newRow("duplicate names") << QStringList{u"A"_s, u"X"_s, u"X"_s, u"B"_s} << 3
                                     << QStringList{u"A"_s, u"X"_s, u"B"_s}
                                     << QStringList{u"f1.dic"_s, u"f2.dic"_s, u"f4.dic"_s} << true;
    // With no selection nothing is changed and remove reports false.
    QTest::newRow("no selection") << abcd << 0 << abcd
                                  << QStringList{u"f1.dic"_s, u"f2.dic"_s, u"f3.dic"_s, u"f4.dic"_s} << false;
    // An entry past DCount is refused the same way, and the stored entry stays.
    QTest::newRow("past the count") << QStringList{u"A"_s} << 2 << QStringList{u"A"_s} << QStringList{u"f1.dic"_s}
                                    << false;
}

void TestDictMan::removal()
{
    QFETCH(QStringList, names);
    QFETCH(int, k);
    QFETCH(QStringList, namesAfter);
    QFETCH(QStringList, filesAfter);
    QFETCH(bool, removed);
    ListFixture f(names);
    // Each later entry moves down one place, so for "first of four" B, C and D become entries 1 to
    // 3 with their own files.
    QCOMPARE(DicListEdit::remove(f.store, k), removed);
    QCOMPARE(f.read(u"DCount"_s), QString::number(namesAfter.size()));
    QCOMPARE(f.names(), namesAfter);
    QCOMPARE(f.files(), filesAfter);
    // Nothing is left behind the new last entry, and the files themselves are not looked at.
    for (int i = namesAfter.size() + 1; i <= names.size(); ++i) {
        QVERIFY(!f.store.contains(kDics, u"D%1file"_s.arg(i)));
        QVERIFY(!f.store.contains(kDics, u"D%1name"_s.arg(i)));
    }
    // Syncing and opening a second store on the same file shows the removal reached the file, not
    // only the first store's memory.
    QVERIFY(f.store.sync());
    SettingsStore again(f.dir.path(u"Tonvik.ini"_s));
    QCOMPARE(DicList::read(again).names.mid(1, namesAfter.size()), namesAfter);
}

void TestDictMan::removalPastTheListedEntries()
{
    // 52 stored entries, of which the list shows 50: removing the first brings the 51st into
    // the list and keeps the 52nd stored.
    QStringList names;
    for (int i = 1; i <= 52; ++i)
        names << u"N%1"_s.arg(i);
    ListFixture f(names);
    // 52 entries are stored but 50 listed; removing entry 1 shifts all 52 down, so N51 lands at
    // 50, N52 at 51, key 52 goes, and DCount drops from 52 to 51.
    QVERIFY(DicListEdit::remove(f.store, 1));
    QCOMPARE(f.read(u"DCount"_s), u"51"_s);
    QCOMPARE(f.read(u"D50name"_s), u"N51"_s);
    QCOMPARE(f.read(u"D51name"_s), u"N52"_s);
    QCOMPARE(f.read(u"D51file"_s), u"f52.dic"_s);
    QVERIFY(!f.store.contains(kDics, u"D52name"_s));

    // A count written by hand far past what is stored does not make the removal run on.
    ListFixture huge({u"A"_s, u"B"_s, u"C"_s});
    // The count claims a billion entries while three are stored.
    huge.store.write(kDics, u"DCount"_s, u"1000000000"_s);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(DicListEdit::remove(huge.store, 2));
    // The time bound shows the shift stops at the stored keys instead of walking up to the count;
    // the count is still lowered by one, to 999999999.
    QVERIFY(clock.elapsed() < 5000);
    QCOMPARE(huge.read(u"D1name"_s), u"A"_s);
    QCOMPARE(huge.read(u"D2name"_s), u"C"_s);
    QVERIFY(!huge.store.contains(kDics, u"D3name"_s));
    QCOMPARE(huge.read(u"DCount"_s), u"999999999"_s);
}

void TestDictMan::removalKeepsMissingKeysMissing()
{
    ListFixture f({u"A"_s, u"B"_s, u"C"_s});
    // Entry 3 keeps its file but loses its name before the removal.
    f.store.remove(kDics, u"D3name"_s);
    QVERIFY(DicListEdit::remove(f.store, 1));
    QCOMPARE(f.read(u"D2file"_s), u"f3.dic"_s);
    // Shifting entry 3 to entry 2 moves the file but writes no name, so the key stays absent
    // rather than becoming empty, and the listed names show DicList::NoData there.
    QVERIFY(!f.store.contains(kDics, u"D2name"_s));
    QCOMPARE(f.names(), (QStringList{u"B"_s, DicList::NoData}));
}

void TestDictMan::listedNames()
{
    ListFixture none;
    none.store.remove(kDics, u"DCount"_s);
    // Without a count there is no list at all, which differs from an empty list.
    QCOMPARE(DicListEdit::listedNames(none.store), std::nullopt);

    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty << u"N%1"_s.arg(i);
    ListFixture full(sixty);
    // Only the first 50 of 60 stored names are listed.
    QCOMPARE(DicListEdit::listedNames(full.store), std::optional<QStringList>(sixty.mid(0, 50)));

    ListFixture gap({u"A"_s, u"B"_s});
    gap.store.remove(kDics, u"D1name"_s);
    // A missing name keeps its place as DicList::NoData instead of closing the gap.
    QCOMPARE(DicListEdit::listedNames(gap.store), std::optional<QStringList>({DicList::NoData, u"B"_s}));
}

void TestDictMan::install_data()
{
    // The expected new entry number.
    QTest::addColumn<QString>("storedCount"); // empty: no "DCount" key
    QTest::addColumn<int>("entry");           // 0: refused
    QTest::newRow("after three") << u"3"_s << 4;
    QTest::newRow("no count") << QString() << 1;
    // A count that is no number is taken as 0, so the new dictionary becomes entry 1.
    QTest::newRow("count not a number") << u"many"_s << 1;
    QTest::newRow("49 listed") << u"49"_s << 50;
    // 50 is the largest count that still accepts none: 49 gives entry 50, and 50 or more is
    // refused.
    QTest::newRow("50 listed: full") << u"50"_s << 0;
    QTest::newRow("past 50: full") << u"70"_s << 0;
}

void TestDictMan::install()
{
    QFETCH(QString, storedCount);
    QFETCH(int, entry);
    ListFixture f({u"A"_s, u"B"_s, u"C"_s});
    if (storedCount.isEmpty())
        f.store.remove(kDics, u"DCount"_s);
    else
        f.store.write(kDics, u"DCount"_s, storedCount);
    // install takes the count read here rather than reading the store itself, so both calls must
    // see the same store.
    const int count = DicListEdit::installedCount(f.store);
    const DicListEdit::InstallOutcome outcome = DicListEdit::install(f.store, count, u"/x/new.dic"_s, u"New"_s);
    if (entry == 0) {
        QCOMPARE(outcome, DicListEdit::InstallOutcome::ListFull);
        // A refused install leaves the stored count exactly as written, even "70".
        QCOMPARE(f.read(u"DCount"_s), storedCount);
        QVERIFY(!f.store.contains(kDics, u"D%1file"_s.arg(count + 1)));
        return;
    }
    QCOMPARE(outcome, DicListEdit::InstallOutcome::Installed);
    QCOMPARE(f.read(u"DCount"_s), QString::number(entry));
    QCOMPARE(f.read(u"D%1file"_s.arg(entry)), u"/x/new.dic"_s);
    QCOMPARE(f.read(u"D%1name"_s.arg(entry)), u"New"_s);
    if (entry == 4)
        QCOMPARE(f.names(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"New"_s}));
}

// Lines alternate between a left and a right column; a CR LF or a lone CR ends a line, while a
// bare LF stays inside the text.
void TestDictMan::readRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    QTest::newRow("small letters") << QByteArray("a\r\n.-\r\nb\r\n-...\r\n") << QStringList{u"A"_s, u"B"_s}
                                   << QStringList{u".-"_s, u"-..."_s};
    // An odd number of lines gives a last pair with an empty right side.
    QTest::newRow("odd line count") << QByteArray("a\r\n.-\r\nb") << QStringList{u"A"_s, u"B"_s}
                                    << QStringList{u".-"_s, QString()};
    // The empty line after the last pair becomes a pair of its own with empty sides.
    QTest::newRow("empty line at the end")
        << QByteArray("a\r\n.-\r\n\r\n") << QStringList{u"A"_s, QString()} << QStringList{u".-"_s, QString()};
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("no line end at the end") << QByteArray("a\r\n.-") << QStringList{u"A"_s} << QStringList{u".-"_s};
    QTest::newRow("lone CR") << QByteArray("a\r.-\r") << QStringList{u"A"_s} << QStringList{u".-"_s};
    QTest::newRow("line feeds stay in the line")
        << QByteArray("a\n.-\n") << QStringList{u"A\n.-\n"_s} << QStringList{QString()};
    // Nothing is trimmed: leading and trailing spaces survive on both sides.
    QTest::newRow("spaces kept") << QByteArray(" a \r\n. -   \r\n") << QStringList{u" A "_s}
                                 << QStringList{u". -   "_s};
    QTest::newRow("UTF-8") << QByteArray("я\r\n.-.-\r\n") << QStringList{u"Я"_s} << QStringList{u".-.-"_s};
    // Bytes that are not UTF-8 are read as Windows-1251; left sides are upper-cased after decoding
    // in either encoding.
    QTest::newRow("Windows-1251") << QByteArray("\xff\xe6\r\n.-.-\r\n") << QStringList{u"ЯЖ"_s}
                                  << QStringList{u".-.-"_s};
}

void TestDictMan::readRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    TempFolder dir;
    const DicRows::ReadOutcome read = DicRows::read(dir.write(u"d.dic"_s, bytes));
    QVERIFY(read.ok());
    QCOMPARE(read.rows.left, left);
    QCOMPARE(read.rows.right, right);
    // Every successful read reports an encoding, even for an empty file, so a later write can
    // reuse it.
    QVERIFY(read.rows.encoding.has_value());
}

void TestDictMan::savedText()
{
    // Each line ends with CR LF and nothing follows the last pair: the engine would take an
    // empty line after it for a third line and reject the file.
    QCOMPARE(DicRows::text({u"A"_s, u"b"_s}, {u".-"_s, u"-..."_s}), u"A\r\n.-\r\nb\r\n-...\r\n"_s);
    // An empty right side still gets its own line end, so the pair keeps two lines.
    QCOMPARE(DicRows::text({u"A"_s}, {QString()}), u"A\r\n\r\n"_s);
    QCOMPARE(DicRows::text({}, {}), QString());

    TempFolder dir;
    const QString path = dir.write(u"d.dic"_s, "a\r\n.-\r\nb\r\n-...\r\n");
    const DicRows::ReadOutcome read = DicRows::read(path);
    // write returns an empty string on success and a message on failure; here it saves in the
    // encoding just read.
    QCOMPARE(DicRows::write(path, read.rows.left, read.rows.right, read.rows.encoding), QString());
    // The saved file holds the upper-cased left column, so "a" comes back as "A".
    QCOMPARE(readBytes(path), QByteArray("A\r\n.-\r\nB\r\n-...\r\n"));
}

void TestDictMan::saveKeepsEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved"); // empty: the same bytes; "<any>": not compared
    QTest::addColumn<bool>("utf8After");
    // Every byte; and every byte that is no line end and that upper-casing leaves alone.
    QByteArray everyByte, keptBytes;
    // keptBytes holds each byte that is neither CR nor LF and that upper-casing leaves unchanged,
    // so a read and save must give those bytes back exactly.
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, static_cast<char>(b));
        everyByte += one;
        const QString c = TextCodec::decodeWindows1251(one);
        if (b != '\r' && b != '\n' && c.toUpper() == c)
            keptBytes += one;
    }
    QTest::newRow("Windows-1251") << QByteArray("\xdf\r\n.-.-\r\n\xd6\r\n-.-.\r\n") << QByteArray() << false;
    QTest::newRow("UTF-8") << QByteArray("Я\r\n.-.-\r\nЦ\r\n-.-.\r\n") << QByteArray() << true;
    // The byte order mark is written again, since the saved bytes must equal the read ones.
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xef\xbb\xbfЯ\r\n.-.-\r\n") << QByteArray() << true;
    // The length is given because the literal holds NUL bytes that would otherwise end it early.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe"
                                          "A\0\r\0\n\0-\0\r\0\n\0",
                                          14)
                            << QByteArray() << false;
    QTest::newRow("binary") << keptBytes + "\r\n" + keptBytes + "\r\n" << QByteArray() << false;
    // These bytes hold line ends and small letters, so the file changes; it includes the micro
    // sign byte, which, as the next row shows, moves the file to UTF-8.
    QTest::newRow("every byte") << everyByte + everyByte << QByteArray("<any>") << true;
    // Upper-cased, this micro sign leaves Windows-1251: the file is written in UTF-8.
    QTest::newRow("capital outside Windows-1251") << QByteArray("\xb5\r\n--\r\n") << QByteArray("Μ\r\n--\r\n") << true;
    // Lone CR line ends are written back as CR LF.
    QTest::newRow("lone CR line ends") << QByteArray("A\r.-\r") << QByteArray("A\r\n.-\r\n") << false;
}

void TestDictMan::saveKeepsEveryCharacter()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    QFETCH(bool, utf8After);
    TempFolder dir;
    const QString path = dir.write(u"d.dic"_s, bytes);
    const DicRows::ReadOutcome first = DicRows::read(path);
    QVERIFY(first.ok());
    QCOMPARE(DicRows::write(path, first.rows.left, first.rows.right, first.rows.encoding), QString());
    if (saved != "<any>")
        QCOMPARE(readBytes(path), saved.isEmpty() ? bytes : saved);
    // A second read of the saved file must give the same pairs, so one save makes the file stable.
    const DicRows::ReadOutcome again = DicRows::read(path);
    QCOMPARE(again.rows.left, first.rows.left);
    QCOMPARE(again.rows.right, first.rows.right);
    // UTF-8 with or without a mark both count as UTF-8.
    QCOMPARE(again.rows.encoding == TextEncoding::Utf8 || again.rows.encoding == TextEncoding::Utf8Bom, utf8After);
}

void TestDictMan::newFileEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Text that fits Windows-1251 is written in it when no encoding is given.
    QTest::newRow("fits Windows-1251") << u"Я"_s << QByteArray("\xdf\r\n.-.-\r\n");
    // Otherwise UTF-8 is used, with no mark before the text.
    QTest::newRow("needs UTF-8") << u"★"_s << QByteArray("★\r\n.-.-\r\n");
}

void TestDictMan::newFileEncoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TempFolder dir;
    // std::nullopt stands for a file that was never read, so write has to choose an encoding
    // itself.
    QCOMPARE(DicRows::write(dir.path(u"new.dic"_s), {text}, {u".-.-"_s}, std::nullopt), QString());
    QCOMPARE(readBytes(dir.path(u"new.dic"_s)), bytes);
}

void TestDictMan::failedWriteReported()
{
    TempFolder dir;
    // A path whose folders do not exist makes write return a message.
    QVERIFY(!DicRows::write(dir.path(u"no/such/folder/d.dic"_s), {u"A"_s}, {u".-"_s}, std::nullopt).isEmpty());
    QVERIFY(QDir(dir.root()).mkdir(u"folder.dic"_s));
    // A directory at the file's path also makes write fail instead of replacing it.
    QVERIFY(!DicRows::write(dir.path(u"folder.dic"_s), {u"A"_s}, {u".-"_s}, std::nullopt).isEmpty());
    // The failed write left the directory in place.
    QVERIFY(QFileInfo(dir.path(u"folder.dic"_s)).isDir());
    // Reading a directory is reported through ok() being false.
    QVERIFY(!DicRows::read(dir.path(u"folder.dic"_s)).ok());
}

// Builds main without a GUI application; the moc include after it is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestDictMan)
#include "tst_dictman.moc"
