/*
 * Qt Test cases that pin down the settings store's INI file behaviour. Section and key names match
 * whatever their letter case, and hand-written lines and spacing survive later writes. Values
 * round-trip through the file, stores sharing one file see each other's writes, and a failed write
 * returns false while the value still counts in memory. Other cases check the dictionary list read
 * from the store, UI strings picked by the language setting, seeding the dictionary list from a
 * defaults file, and font size text per locale. Each case makes its own TempFolder, so no file
 * carries over from one case to the next.
 */
#include "common/TempFiles.h"
#include "platform/ErrorRecord.h"
#include "settings/DicList.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"
#include "settings/UiStrings.h"
#include "ui/core/FontSize.h"

#include <QtTest>

#include <climits>

using namespace Qt::StringLiterals;

// Each private slot is one test case; a slot ending in _data supplies rows, and QtTest runs the
// slot of the same name once per row.
class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesIgnoreCase();
    void handWrittenFileWithOtherCase();
    void handWrittenValuesReadAsWritten_data();
    void handWrittenValuesReadAsWritten();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void seesOtherWritersChanges();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void defaultsAndEmptyValues();
    void corruptFileGivesDefaults();
    void dicListLimits_data();
    void dicListLimits();
    void indexOutsideListThrows();
    void languageFollowsSetting();
    void langFileInfoJoinsFourValues();
    void firstStartSeedsDictionaryList();
    void fontSizeText_data();
    void fontSizeText();
    void fontSizeStoredAndReadBack_data();
    void fontSizeStoredAndReadBack();
    void unchangedValueLeavesFileAlone();
};

void TestSettings::namesIgnoreCase()
{
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    s.write(u"Dics"_s, u"DCount"_s, u"2"_s);
    QCOMPARE(s.read(u"dics"_s, u"dcount"_s, u"-1"_s), u"2"_s);
    // A later write under other letters replaces the one value instead of adding a second.
    s.write(u"DICS"_s, u"dcount"_s, u"3"_s);
    // The second store below reads the file from disk, so the write must have reached it first.
    QVERIFY(s.sync());
    SettingsStore again(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(again.read(u"Dics"_s, u"DCount"_s, u"-1"_s), u"3"_s);
    QFile f(dir.path(u"Tonvik.ini"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Exactly one "=3" in the raw bytes shows that the three spellings of the key share one line
    // in the file.
    QCOMPARE(f.readAll().count("=3"), 1);
    s.remove(u"dIcS"_s, u"DcOuNt"_s);
    QCOMPARE(s.read(u"Dics"_s, u"DCount"_s, u"-1"_s), u"-1"_s);
}

void TestSettings::handWrittenFileWithOtherCase()
{
    TempFolder dir;
    // Both sections and keys are in letter cases the code never uses when it reads them.
    dir.write(u"Tonvik.ini"_s, "[OPTIONS]\nfontn=Liberation Mono\nFONTS=12\n[settings]\nuilanguage=ru\n");
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(s.read(u"options"_s, u"FontN"_s, u"x"_s), u"Liberation Mono"_s);
    QCOMPARE(s.read(u"Options"_s, u"fontS"_s, u"x"_s), u"12"_s);
    QCOMPARE(s.read(u"Settings"_s, u"UIlanguage"_s, u"en"_s), u"ru"_s);
}

void TestSettings::handWrittenValuesReadAsWritten_data()
{
    QTest::addColumn<QByteArray>("written"); // the text after "D1name="
    QTest::addColumn<QString>("value");
    QTest::newRow("comma in a path") << QByteArray("/home/u/Morse,Int.dic") << u"/home/u/Morse,Int.dic"_s;
    QTest::newRow("comma and blank") << QByteArray("a, b,c") << u"a, b,c"_s;
    QTest::newRow("semicolon") << QByteArray("Morse; Int") << u"Morse; Int"_s;
    QTest::newRow("hash") << QByteArray("#2 Morse # Int") << u"#2 Morse # Int"_s;
    QTest::newRow("backslashes") << QByteArray(R"(C:\Morse\new\x41\\Int.dic)") << uR"(C:\Morse\new\x41\\Int.dic)"_s;
    QTest::newRow("quotes inside") << QByteArray(R"(say "hi")") << uR"(say "hi")"_s;
    QTest::newRow("quote first, not last") << QByteArray(R"("Morse" Int)") << uR"("Morse" Int)"_s;
    QTest::newRow("quote inside quotes") << QByteArray(R"("a"b")") << uR"("a"b")"_s;
    QTest::newRow("unclosed quote") << QByteArray(R"("Morse)") << uR"("Morse)"_s;
    // The closing quote is escaped, so the value counts as unquoted and is returned byte for byte,
    // backslash included.
    QTest::newRow("closing quote escaped") << QByteArray(R"("Morse\")") << uR"("Morse\")"_s;
    // Outside quotes, the blanks and tab around the value are dropped; the blank inside it is
    // kept.
    QTest::newRow("blanks around are layout") << QByteArray("   Morse Int \t") << u"Morse Int"_s;
    QTest::newRow("equals sign") << QByteArray("a=b") << u"a=b"_s;
    QTest::newRow("at sign") << QByteArray("@ByteArray(Morse)") << u"@ByteArray(Morse)"_s;
    QTest::newRow("Cyrillic, UTF-8") << QByteArray("Русско-латинский, словарь") << u"Русско-латинский, словарь"_s;
    QTest::newRow("empty") << QByteArray() << QString();
    // Quoted as the store writes it.
    QTest::newRow("quoted blanks") << QByteArray(R"("  Morse, Int  ")") << u"  Morse, Int  "_s;
    QTest::newRow("quoted escapes") << QByteArray(R"("say \"hi\" \\ a\nb")") << u"say \"hi\" \\ a\nb"_s;
    // A backslash before a letter with no escape meaning stays as it is, even inside quotes.
    QTest::newRow("quoted lone backslash") << QByteArray(R"("C:\dir\Int.dic")") << uR"(C:\dir\Int.dic)"_s;
}

// A file written by a person: every value is the text after "=" as it stands, and writing
// another key leaves the person's lines as they were.
void TestSettings::handWrittenValuesReadAsWritten()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, value);
    TempFolder dir;
    const QByteArray line = "D1name=" + written;
    // The file uses CRLF ends, a comment line, spaces around "=" and a blank line, so that the
    // check below can see which of these the store keeps.
    const QByteArray file = "; my dictionaries\r\n[dics]\r\nDCount = 1\r\n" + line + "\r\n\r\n[Options]\r\nWPM=12\r\n";
    dir.write(u"Tonvik.ini"_s, file);
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(s.read(u"Dics"_s, u"D1name"_s, u"x"_s), value);

    // The earlier value is written without calling sync, so a write goes to the file at once.
    QVERIFY(s.write(u"Dics"_s, u"D2name"_s, u"Second"_s));
    QVERIFY(s.write(u"options"_s, u"WPM"_s, u"20"_s));
    QFile f(dir.path(u"Tonvik.ini"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("; my dictionaries"));
    QCOMPARE(lines.value(2), QByteArray("DCount = 1"));
    QCOMPARE(lines.value(3), line);
    QCOMPARE(lines.value(4), QByteArray("D2name=Second"));
    QCOMPARE(lines.value(7), QByteArray("WPM=20"));
    SettingsStore again(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(again.read(u"Dics"_s, u"D1name"_s, u"x"_s), value);
    QCOMPARE(again.read(u"Dics"_s, u"D2name"_s, u"x"_s), u"Second"_s);
}

void TestSettings::writtenValuesReadBack_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("plain"); // written as it is, for a person to read
    QTest::newRow("comma in a path") << u"/home/u/Morse,Int.dic"_s << true;
    QTest::newRow("semicolon") << u"Morse; Int"_s << true;
    QTest::newRow("hash first") << u"#1"_s << true;
    QTest::newRow("semicolon first") << u"; not a comment"_s << true;
    QTest::newRow("bracket first") << u"[Dics]"_s << true;
    QTest::newRow("backslashes") << uR"(\\server\new\x41\)"_s << true;
    QTest::newRow("quotes inside") << uR"(say "hi")"_s << true;
    // Rows marked false cannot be written bare, because reading them back bare would change them:
    // a quote first and last, blanks at an end, or line breaks.
    QTest::newRow("quoted whole") << uR"("Morse")"_s << false;
    QTest::newRow("one quote") << u"\""_s << false;
    QTest::newRow("quote and backslash") << uR"("\")"_s << false;
    QTest::newRow("leading and trailing blanks") << u"  Morse Int  "_s << false;
    QTest::newRow("only blanks") << u"   "_s << false;
    QTest::newRow("tab first") << u"\tMorse"_s << false;
    QTest::newRow("no-break space last") << u"Morse\u00a0"_s << false;
    // Written bare, these breaks would split the value over several lines; the line count checked
    // below stays at 3 for this row as well.
    QTest::newRow("line breaks") << u"one\ntwo\r\nthree\rfour"_s << false;
    QTest::newRow("escape-like text in quotes") << u" \\n is not a break "_s << false;
    QTest::newRow("Cyrillic") << u"Русско-латинский словарь"_s << true;
    QTest::newRow("beyond the BMP") << u"Morse \U0001F4FB"_s << true;
    QTest::newRow("equals and at sign") << u"@Variant(a=b)"_s << true;
    QTest::newRow("empty") << QString() << true;
}

// What the store writes, it reads back unchanged, in the same run and in the next one.
void TestSettings::writtenValuesReadBack()
{
    QFETCH(QString, value);
    QFETCH(bool, plain);
    TempFolder dir;
    {
        SettingsStore s(dir.path(u"Tonvik.ini"_s));
        QVERIFY(s.write(u"Dics"_s, u"D1name"_s, value));
        QVERIFY(s.write(u"Dics"_s, u"D1file"_s, value));
        QCOMPARE(s.read(u"dics"_s, u"d1name"_s, u"x"_s), value);
    }
    SettingsStore again(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(again.read(u"Dics"_s, u"D1name"_s, u"x"_s), value);
    QCOMPARE(again.read(u"Dics"_s, u"D1file"_s, u"x"_s), value);
    QFile f(dir.path(u"Tonvik.ini"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A plain value must appear verbatim as "D1name=value" ending its line; any other value must
    // not.
    QCOMPARE(bytes.contains("D1name=" + value.toUtf8() + '\n'), plain);
    QCOMPARE(bytes.count('\n'), 3); // the section line and two keys, whatever the value holds
}

void TestSettings::seesOtherWritersChanges()
{
    TempFolder dir;
    SettingsStore first(dir.path(u"Tonvik.ini"_s));
    SettingsStore second(dir.path(u"Tonvik.ini"_s));
    QVERIFY(first.write(u"options"_s, u"WPM"_s, u"12"_s));
    // The second store sees the first store's value without being reopened, so reading picks up
    // what another writer put in the file.
    QCOMPARE(second.read(u"options"_s, u"WPM"_s, {}), u"12"_s);
    QVERIFY(second.write(u"options"_s, u"WPM"_s, u"15"_s));
    QCOMPARE(first.read(u"options"_s, u"WPM"_s, {}), u"15"_s);
    // A write of one key keeps what the other store wrote.
    QVERIFY(first.write(u"options"_s, u"FontS"_s, u"14"_s));
    // A fresh store reads 15 here, so writing FontS through the first store did not bring back its
    // older WPM value of 12.
    QCOMPARE(SettingsStore(dir.path(u"Tonvik.ini"_s)).read(u"options"_s, u"WPM"_s, {}), u"15"_s);
}

void TestSettings::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::newRow("a file where the folder should be") << u"file above"_s;
    QTest::newRow("a folder where the file should be") << u"folder"_s;
    QTest::newRow("a read-only folder") << u"read-only"_s;
}

void TestSettings::failedWriteIsReported()
{
    QFETCH(QString, blocker);
    TempFolder dir;
    QString path = dir.path(u"Tonvik.ini"_s);
    QString unblock;
    if (blocker == u"file above"_s) {
        // The returned path of the blocking file is kept so it can be removed later.
        unblock = dir.write(u"Tonvik"_s, "not a folder");
        path = dir.path(u"Tonvik/Tonvik.ini"_s);
    } else if (blocker == u"folder"_s) {
        QVERIFY(QDir(dir.root()).mkdir(u"Tonvik.ini"_s));
    } else {
        // Removing write permission from the temporary folder keeps the store from creating its
        // file there.
        QVERIFY(QFile::setPermissions(dir.root(), QFile::ReadOwner | QFile::ExeOwner));
        // If a probe file can still be created, as it can for the root user, the permissions are
        // restored before skipping so the folder can be cleaned up.
        if (QFile(dir.path(u"probe"_s)).open(QIODevice::WriteOnly)) {
            QFile::remove(dir.path(u"probe"_s));
            QFile::setPermissions(dir.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not stop this user's writes (root)");
        }
    }
    SettingsStore s(path);
    QVERIFY(!s.write(u"options"_s, u"WPM"_s, u"20"_s));
    QVERIFY(!s.sync());
    // batch returns false when the writes made inside the lambda fail.
    QVERIFY(!s.batch([&] { s.write(u"Dics"_s, u"DCount"_s, u"0"_s); }));
    // The value counts for this run, and goes to the file once it can be written.
    QCOMPARE(s.read(u"options"_s, u"WPM"_s, {}), u"20"_s);
    if (blocker == u"file above"_s)
        QVERIFY(QFile::remove(unblock));
    else if (blocker == u"folder"_s)
        QVERIFY(QDir(dir.root()).rmdir(u"Tonvik.ini"_s));
    else
        QVERIFY(QFile::setPermissions(dir.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Once the blocker is gone, one successful write also stores the earlier failed values, as the
    // fresh store below shows for WPM and DCount.
    QVERIFY(s.write(u"options"_s, u"FontS"_s, u"14"_s));
    QVERIFY(s.sync());
    SettingsStore again(path);
    QCOMPARE(again.read(u"options"_s, u"WPM"_s, {}), u"20"_s);
    QCOMPARE(again.read(u"Dics"_s, u"DCount"_s, {}), u"0"_s);
    QCOMPARE(again.read(u"options"_s, u"FontS"_s, {}), u"14"_s);
}

void TestSettings::defaultsAndEmptyValues()
{
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(s.read(u"options"_s, u"WPM"_s, u"10"_s), u"10"_s);
    s.write(u"options"_s, u"WPM"_s, QString());
    // An empty value counts as present, so read returns it rather than the default.
    QCOMPARE(s.read(u"options"_s, u"WPM"_s, u"10"_s), QString());
    s.write(u"Dics"_s, u"D1name"_s, u"Русско-латинский словарь"_s);
    QVERIFY(s.sync());
    QCOMPARE(SettingsStore(dir.path(u"Tonvik.ini"_s)).read(u"dics"_s, u"d1name"_s, {}), u"Русско-латинский словарь"_s);
}

void TestSettings::corruptFileGivesDefaults()
{
    TempFolder dir;
    // The explicit length of 48 keeps the NUL bytes that a C string would end at, so the store
    // must parse bytes that are not valid text.
    QByteArray garbage("\x00\xff[Dics\nDCount=abc\n\x01\x02=\n[Settings]\nActiveTextBoxColor=", 48);
    garbage.append(QByteArray(5000, '\xfe'));
    dir.write(u"Tonvik.ini"_s, garbage);
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    // The result is ignored; the case only requires that reading damaged data neither crashes nor
    // hangs.
    s.read(u"Settings"_s, u"ActiveTextBoxColor"_s, u"10546175"_s);
    const DicList list = DicList::read(s);
    // Whatever the file held, the list count must stay between 0 and MaxEntries.
    QVERIFY(list.count() >= 0 && list.count() <= DicList::MaxEntries);
}

void TestSettings::dicListLimits_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("held");
    // Columns: the DCount text, or no key at all when null; the number the list parses from it;
    // and how many entries it keeps.
    QTest::newRow("missing") << QString() << -1 << 0;
    QTest::newRow("two") << u"2"_s << 2 << 2;
    // The stored count is kept as 60, but only 50 entries are held.
    QTest::newRow("sixty") << u"60"_s << 60 << 50;
    QTest::newRow("not a number") << u"many"_s << 0 << 0;
    QTest::newRow("zero") << u"0"_s << 0 << 0;
    QTest::newRow("minus one: missing") << u"-1"_s << -1 << 0;
    QTest::newRow("minus five") << u"-5"_s << -5 << 0;
    // -4294967297 is -2^32 - 1, whose low 32 bits are all ones. Truncating it would give -1, which
    // means missing, so the expected value is INT_MIN instead.
    QTest::newRow("below int, would wrap to -1") << u"-4294967297"_s << INT_MIN << 0;
}

void TestSettings::dicListLimits()
{
    QFETCH(QString, stored);
    QFETCH(int, storedCount);
    QFETCH(int, held);
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    // All 60 pairs are written even when DCount is smaller, so the list must stop at its count
    // rather than at the last key present.
    QVERIFY(s.batch([&] {
        if (!stored.isNull())
            s.write(u"Dics"_s, u"DCount"_s, stored);
        for (int i = 1; i <= 60; ++i) {
            s.write(u"Dics"_s, u"D%1file"_s.arg(i), u"/d/%1.dic"_s.arg(i));
            s.write(u"Dics"_s, u"D%1name"_s.arg(i), u"Dic %1"_s.arg(i));
        }
    }));
    const DicList list = DicList::read(s);
    QCOMPARE(list.storedCount, storedCount);
    // Only a count of -1, written or absent, makes the list count as missing.
    QCOMPARE(list.isMissing(), storedCount == -1);
    QCOMPARE(list.count(), held);
    // Index 0 gives an empty string rather than an error.
    QCOMPARE(list.GetDn(0), QString());
    // The last held entry must be read from the D<held>file key; with nothing held, the empty
    // string is expected.
    QCOMPARE(list.GetDic(held), held ? u"/d/%1.dic"_s.arg(held) : QString());
    // One past the held entries gives an empty string, but only while that index is within
    // MaxEntries.
    if (held < DicList::MaxEntries)
        QCOMPARE(list.GetDn(held + 1), QString());
}

void TestSettings::indexOutsideListThrows()
{
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    s.write(u"Dics"_s, u"DCount"_s, u"2"_s);
    s.write(u"Dics"_s, u"D2name"_s, u"Second"_s);
    const DicList list = DicList::read(s);
    QCOMPARE(list.GetDn(2), u"Second"_s);
    // Entry 1 lies within the count but has no keys, so it gives NoData, while entry 3, beyond the
    // count, gives an empty string.
    QCOMPARE(list.GetDn(1), DicList::NoData); // entry 1 has no keys
    QCOMPARE(list.GetDn(3), QString());
    // Each of 51, -1 and 2^40 is outside the list; 2^40 is too big for an int, so it would wrap if
    // it were narrowed before the check.
    for (qint64 dn : {qint64(51), qint64(-1), qint64(1) << 40}) {
        try {
            list.GetDn(dn);
            QFAIL("no index error");
        } catch (const TonvikError& e) {
            // The thrown error must carry record number 9.
            QCOMPARE(e.record().number, 9);
        }
    }
}

void TestSettings::languageFollowsSetting()
{
    TempFolder dir;
    dir.write(u"en.ini"_s, "[frmMain]\nTitle=Tonvik\n");
    // The Russian file has a section in upper case, spaces around "=" and CRLF ends, and lookups
    // must still find its value.
    dir.write(u"ru.ini"_s, "[FRMMAIN]\r\ntitle = Тонвик\r\n");
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    // With no UIlanguage set, strings come from en.ini in the given folder.
    UiStrings strings(s, dir.root());
    QCOMPARE(strings.GetUiStr(u"Title"_s, u"frmMain"_s), u"Tonvik"_s);
    // The language is changed after UiStrings is built, and the next lookup already uses ru.ini,
    // so the setting is read on each lookup.
    s.write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    QCOMPARE(strings.GetUiStr(u"Title"_s, u"frmmain"_s), u"Тонвик"_s);
    QCOMPARE(strings.GetUiStr(u"Missing"_s, u"frmMain"_s), QString());
    s.write(u"Settings"_s, u"UIlanguage"_s, u"de"_s);
    // No de.ini exists, so lookups give an empty string rather than falling back to English.
    QCOMPARE(strings.GetUiStr(u"Title"_s, u"frmMain"_s), QString());
}

void TestSettings::langFileInfoJoinsFourValues()
{
    TempFolder dir;
    dir.write(u"en.ini"_s, "[Info]\nName=A\nInfo=B\nCopyright=C\nContact=D\n");
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(LangFileInfo(UiStrings(s, dir.root())), u"A\r\nB\r\nC (D)"_s);
}

void TestSettings::firstStartSeedsDictionaryList()
{
    TempFolder app;
    // The defaults file sits in the app folder, and its file paths are relative to that folder.
    app.write(FirstStart::DefaultsFileName,
              "[Dics]\nDCount=2\nD1file=MorseInt.dic\nD1name=International Morse\nD2file=sub/../RuEnT.dic\n"
              "D2name=Русско-латинский словарь\n");
    TempFolder config;
    SettingsStore s(config.path(u"Tonvik.ini"_s));
    QCOMPARE(FirstStart::seedDictionaryList(s, app.root()), FirstStart::Seeding::Written);
    const DicList list = DicList::read(s);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.GetDic(1), app.path(u"MorseInt.dic"_s));
    // "sub/../RuEnT.dic" must be stored as the folded path to RuEnT.dic in the app folder.
    QCOMPARE(list.GetDic(2), app.path(u"RuEnT.dic"_s));
    QCOMPARE(list.GetDn(2), u"Русско-латинский словарь"_s);
    // Seeding copies the dictionary keys only; UIlanguage stays unset.
    QVERIFY(!s.contains(u"Settings"_s, u"UIlanguage"_s));
    // Without a defaults file nothing is written.
    TempFolder empty;
    // A different file in the same config folder keeps this check apart from the store seeded
    // above.
    SettingsStore other(config.path(u"Other.ini"_s));
    QCOMPARE(FirstStart::seedDictionaryList(other, empty.root()), FirstStart::Seeding::NothingToSeed);
    QVERIFY(!other.contains(u"Dics"_s, u"DCount"_s));
}

void TestSettings::fontSizeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size"); // 0: not a size
    QTest::newRow("whole") << u"en_US"_s << u"11"_s << 11.0;
    QTest::newRow("decimal point") << u"en_US"_s << u"11.25"_s << 11.25;
    QTest::newRow("decimal comma") << u"de_DE"_s << u"11,25"_s << 11.25;
    QTest::newRow("Russian decimal comma") << u"ru_RU"_s << u"9,75"_s << 9.75;
    // In a locale whose decimal separator is a comma, a point is accepted as well.
    QTest::newRow("a point where the comma is the separator") << u"ru_RU"_s << u"11.25"_s << 11.25;
    QTest::newRow("blanks around") << u"en_US"_s << u" 12 "_s << 12.0;
    QTest::newRow("empty") << u"en_US"_s << u""_s << 0.0;
    QTest::newRow("only a separator") << u"de_DE"_s << u","_s << 0.0;
    QTest::newRow("not a number") << u"en_US"_s << u"big"_s << 0.0;
    // Zero and negative sizes are rejected like text that is not a number.
    QTest::newRow("zero") << u"en_US"_s << u"0"_s << 0.0;
    QTest::newRow("negative") << u"en_US"_s << u"-5"_s << 0.0;
    // 1638 is the largest size accepted; 1639 is rejected.
    QTest::newRow("largest") << u"en_US"_s << u"1638"_s << 1638.0;
    QTest::newRow("too large") << u"en_US"_s << u"1639"_s << 0.0;
}

void TestSettings::fontSizeText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, size);
    const std::optional<double> read = FontSize::fromText(text, QLocale(locale));
    QCOMPARE(read.has_value(), size > 0);
    if (read)
        QCOMPARE(*read, size);
}

void TestSettings::fontSizeStoredAndReadBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole, no decimals") << u"en_US"_s << 10.0 << u"10"_s;
    QTest::newRow("fraction with a point") << u"en_US"_s << 11.25 << u"11.25"_s;
    QTest::newRow("fraction with a comma") << u"de_DE"_s << 11.25 << u"11,25"_s;
    QTest::newRow("Russian") << u"ru_RU"_s << 9.75 << u"9,75"_s;
    // No group separator is written, so 1600.5 does not come out as "1,600.5".
    QTest::newRow("no group separator") << u"en_US"_s << 1600.5 << u"1600.5"_s;
}

void TestSettings::fontSizeStoredAndReadBack()
{
    QFETCH(QString, locale);
    QFETCH(double, size);
    QFETCH(QString, text);
    const QLocale l(locale);
    // The text is checked before it is stored, so a round-trip failure can be told apart from a
    // formatting failure.
    QCOMPARE(FontSize::toText(size, l), text);
    TempFolder dir;
    {
        SettingsStore s(dir.path(u"Tonvik.ini"_s));
        s.write(u"options"_s, u"FontS"_s, FontSize::toText(size, l));
        QVERIFY(s.sync());
    }
    SettingsStore again(dir.path(u"Tonvik.ini"_s));
    // The key is read in lower case, and the stored text must parse back to the exact double in
    // the same locale.
    QCOMPARE(FontSize::fromText(again.read(u"options"_s, u"fonts"_s, u"11"_s), l), std::optional<double>(size));
}

// Storing the value a key already holds does not rewrite the file (which would also drop
// what a person wrote in it, as this comment line).
void TestSettings::unchangedValueLeavesFileAlone()
{
    TempFolder dir;
    const QString path = dir.write(QStringLiteral("Tonvik.ini"), "; rate set by hand\r\n[options]\r\nWPM=10\r\n");
    auto fileText = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    SettingsStore store(path);
    // The same value under other letter cases counts as unchanged.
    store.write(QStringLiteral("Options"), QStringLiteral("wpm"), QStringLiteral("10"));
    QVERIFY(store.sync());
    // The hand-written comment line is still present, so the unchanged value did not cause a
    // rewrite.
    QVERIFY(fileText().contains("; rate set by hand"));
    // A real change must still reach the file, as the fresh store below confirms.
    store.write(QStringLiteral("options"), QStringLiteral("WPM"), QStringLiteral("12"));
    QVERIFY(store.sync());
    QCOMPARE(SettingsStore(path).read(QStringLiteral("options"), QStringLiteral("WPM"), {}), QStringLiteral("12"));
}

// QTEST_GUILESS_MAIN builds a main without a GUI application object; the moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
