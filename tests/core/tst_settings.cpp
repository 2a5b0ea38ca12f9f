#include "common/TempFiles.h"
#include "platform/ErrorRecord.h"
#include "settings/DicList.h"
#include "settings/FirstStart.h"
#include "settings/SettingsStore.h"
#include "settings/UiStrings.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesIgnoreCase();
    void handWrittenFileWithOtherCase();
    void defaultsAndEmptyValues();
    void corruptFileGivesDefaults();
    void dicListLimits_data();
    void dicListLimits();
    void indexOutsideListThrows();
    void languageFollowsSetting();
    void langFileInfoJoinsFourValues();
    void firstStartSeedsDictionaryList();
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
    QVERIFY(s.sync());
    SettingsStore again(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(again.read(u"Dics"_s, u"DCount"_s, u"-1"_s), u"3"_s);
    QFile f(dir.path(u"Tonvik.ini"_s));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count("=3"), 1);
    s.remove(u"dIcS"_s, u"DcOuNt"_s);
    QCOMPARE(s.read(u"Dics"_s, u"DCount"_s, u"-1"_s), u"-1"_s);
}

void TestSettings::handWrittenFileWithOtherCase()
{
    TempFolder dir;
    dir.write(u"Tonvik.ini"_s, "[OPTIONS]\nfontn=Liberation Mono\nFONTS=12\n[settings]\nuilanguage=ru\n");
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(s.read(u"options"_s, u"FontN"_s, u"x"_s), u"Liberation Mono"_s);
    QCOMPARE(s.read(u"Options"_s, u"fontS"_s, u"x"_s), u"12"_s);
    QCOMPARE(s.read(u"Settings"_s, u"UIlanguage"_s, u"en"_s), u"ru"_s);
}

void TestSettings::defaultsAndEmptyValues()
{
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    QCOMPARE(s.read(u"options"_s, u"WPM"_s, u"10"_s), u"10"_s);
    s.write(u"options"_s, u"WPM"_s, QString());
    QCOMPARE(s.read(u"options"_s, u"WPM"_s, u"10"_s), QString());
    s.write(u"Dics"_s, u"D1name"_s, u"Русско-латинский словарь"_s);
    QVERIFY(s.sync());
    QCOMPARE(SettingsStore(dir.path(u"Tonvik.ini"_s)).read(u"dics"_s, u"d1name"_s, {}), u"Русско-латинский словарь"_s);
}

void TestSettings::corruptFileGivesDefaults()
{
    TempFolder dir;
    QByteArray garbage("\x00\xff[Dics\nDCount=abc\n\x01\x02=\n[Settings]\nActiveTextBoxColor=", 48);
    garbage.append(QByteArray(5000, '\xfe'));
    dir.write(u"Tonvik.ini"_s, garbage);
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    s.read(u"Settings"_s, u"ActiveTextBoxColor"_s, u"10546175"_s);
    const DicList list = DicList::read(s);
    QVERIFY(list.count() >= 0 && list.count() <= DicList::MaxEntries);
}

void TestSettings::dicListLimits_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("held");
    QTest::newRow("missing") << QString() << -1 << 0;
    QTest::newRow("two") << u"2"_s << 2 << 2;
    QTest::newRow("sixty") << u"60"_s << 60 << 50;
    QTest::newRow("not a number") << u"many"_s << 0 << 0;
    QTest::newRow("zero") << u"0"_s << 0 << 0;
}

void TestSettings::dicListLimits()
{
    QFETCH(QString, stored);
    QFETCH(int, storedCount);
    QFETCH(int, held);
    TempFolder dir;
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    if (!stored.isNull())
        s.write(u"Dics"_s, u"DCount"_s, stored);
    for (int i = 1; i <= 60; ++i) {
        s.write(u"Dics"_s, u"D%1file"_s.arg(i), u"/d/%1.dic"_s.arg(i));
        s.write(u"Dics"_s, u"D%1name"_s.arg(i), u"Dic %1"_s.arg(i));
    }
    const DicList list = DicList::read(s);
    QCOMPARE(list.storedCount, storedCount);
    QCOMPARE(list.count(), held);
    QCOMPARE(list.GetDn(0), QString());
    QCOMPARE(list.GetDic(held), held ? u"/d/%1.dic"_s.arg(held) : QString());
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
    QCOMPARE(list.GetDn(1), DicList::NoData); // entry 1 has no keys
    QCOMPARE(list.GetDn(3), QString());
    for (qint64 dn : {qint64(51), qint64(-1), qint64(1) << 40}) {
        try {
            list.GetDn(dn);
            QFAIL("no index error");
        } catch (const TonvikError& e) {
            QCOMPARE(e.record().number, 9);
        }
    }
}

void TestSettings::languageFollowsSetting()
{
    TempFolder dir;
    dir.write(u"en.ini"_s, "[frmMain]\nTitle=Tonvik\n");
    dir.write(u"ru.ini"_s, "[FRMMAIN]\r\ntitle = Тонвик\r\n");
    SettingsStore s(dir.path(u"Tonvik.ini"_s));
    UiStrings strings(s, dir.root());
    QCOMPARE(strings.GetUiStr(u"Title"_s, u"frmMain"_s), u"Tonvik"_s);
    s.write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    QCOMPARE(strings.GetUiStr(u"Title"_s, u"frmmain"_s), u"Тонвик"_s);
    QCOMPARE(strings.GetUiStr(u"Missing"_s, u"frmMain"_s), QString());
    s.write(u"Settings"_s, u"UIlanguage"_s, u"de"_s);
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
    app.write(FirstStart::DefaultsFileName,
              "[Dics]\nDCount=2\nD1file=MorseInt.dic\nD1name=International Morse\nD2file=sub/../RuEnT.dic\n"
              "D2name=Русско-латинский словарь\n");
    TempFolder config;
    SettingsStore s(config.path(u"Tonvik.ini"_s));
    QVERIFY(FirstStart::seedDictionaryList(s, app.root()));
    const DicList list = DicList::read(s);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.GetDic(1), app.path(u"MorseInt.dic"_s));
    QCOMPARE(list.GetDic(2), app.path(u"RuEnT.dic"_s));
    QCOMPARE(list.GetDn(2), u"Русско-латинский словарь"_s);
    QVERIFY(!s.contains(u"Settings"_s, u"UIlanguage"_s));
    // Without a defaults file nothing is written.
    TempFolder empty;
    SettingsStore other(config.path(u"Other.ini"_s));
    QVERIFY(!FirstStart::seedDictionaryList(other, empty.root()));
    QVERIFY(!other.contains(u"Dics"_s, u"DCount"_s));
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
    store.write(QStringLiteral("Options"), QStringLiteral("wpm"), QStringLiteral("10"));
    QVERIFY(store.sync());
    QVERIFY(fileText().contains("; rate set by hand"));
    store.write(QStringLiteral("options"), QStringLiteral("WPM"), QStringLiteral("12"));
    QVERIFY(store.sync());
    QCOMPARE(SettingsStore(path).read(QStringLiteral("options"), QStringLiteral("WPM"), {}), QStringLiteral("12"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
