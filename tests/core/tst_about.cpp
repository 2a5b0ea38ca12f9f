// The About box's window-free parts: the diagnostic report, the choice of the help archive
// and the web addresses.
#include "about/core/AboutLinks.h"
#include "about/core/DiagnosticReport.h"
#include "about/core/HelpFiles.h"
#include "common/TempFiles.h"
#include "platform/WebLinks.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QUrlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

// Tests the About box's pure functions against fixed inputs. Each data-driven slot reads its rows
// from the matching _data slot.
class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportLines_data();
    void reportLines();
    void reportMessage();
    void helpArchiveChoice_data();
    void helpArchiveChoice();
    void programPageAddress_data();
    void programPageAddress();
    void forumAddress();
};

// Each row pairs the raw INI bytes with the full report. Report lines are joined by CRLF, and the
// last line has no trailing CRLF.
void TestAbout::reportLines_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("expected");

    // These lines are shared by every row because reportLines sets the same Program fields each
    // time. The command line keeps its quotes as given.
    const QString head = u"Отладочная информация Tonvik:\r\n"
                         "Command$=/x \"a b.txt\"\r\n"
                         "App.Path=/opt/My Programs/Tonvik\r\n"
                         "App.EXEName=tonvik\r\n"
                         "Err.Number=0\r\n"
                         "Err.Description=\r\n"
                         "\r\n"
                         "Данные в реестре:\r\n"_s;
    // An empty store means no file is written, so SettingsStore reads a path that does not exist.
    // The obsolete dictionary path then falls back to the program's folder.
    QTest::newRow("nothing stored: the defaults, the count -1 and the program's folder")
        << QByteArray()
        << head + u"Font name=courier new cyr\r\n"
                  "Font size=11\r\n"
                  "Key emulator - words per minute=10\r\n"
                  "TextBox highlight colour=10546175\r\n"
                  "Installed dictionary count=-1\r\n"
                  "Obsolete dictionary path=/opt/My Programs/Tonvik"_s;
    // The store spells sections and keys in other cases ("settings", "wpm", "activetextboxcolor")
    // and still has its values read. The font size "12.5" is shown as stored, not rounded.
    QTest::newRow("values as stored, names in other letter case")
        << QByteArray("[Options]\nFontN=Liberation Mono\nFontS=12.5\nwpm=25\nDicPath=/old/dics\n"
                      "[settings]\nactivetextboxcolor=255\n[Dics]\nDCount=0\n")
        << head + u"Font name=Liberation Mono\r\n"
                  "Font size=12.5\r\n"
                  "Key emulator - words per minute=25\r\n"
                  "TextBox highlight colour=255\r\n"
                  "Installed dictionary count=0\r\n"
                  "Obsolete dictionary path=/old/dics"_s;
}

void TestAbout::reportLines()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, expected);
    TempFolder dir;
    // The settings path is built in both cases, so the empty row covers a missing file rather than
    // an empty one.
    if (!store.isEmpty())
        dir.write(u"Tonvik.ini"_s, store);
    const SettingsStore settings(dir.path(u"Tonvik.ini"_s));
    DiagnosticReport::Program program;
    program.commandLine = u"/x \"a b.txt\""_s;
    program.appPath = u"/opt/My Programs/Tonvik"_s;
    program.exeName = u"tonvik"_s;
    QCOMPARE(DiagnosticReport::text(settings, program), expected);
}

void TestAbout::reportMessage()
{
    // The notice puts a fixed sentence and a blank line before the report, keeping the report's
    // CRLFs unchanged.
    QCOMPARE(DiagnosticReport::notice(u"A\r\nB"_s), u"Данные скопированы в системный буфер обмена.\r\n\r\nA\r\nB"_s);
    // Only the ending ", v2.2.0" and the word Morse are pinned, so the rest of the title can
    // change without breaking this test.
    const QString title = DiagnosticReport::title(Version{2, 2, 0});
    QVERIFY2(title.endsWith(u", v2.2.0"_s), qPrintable(title));
    QVERIFY(title.contains(u"Morse"_s));
}

void TestAbout::helpArchiveChoice_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("archive");

    using O = HelpFiles::Choice::Outcome;
    const QString viewer = u"lanterna.exe"_s;
    QTest::newRow("en") << u"en"_s << QStringList{viewer, u"TonvikHelpen.7z"_s, u"TonvikHelpRu.7z"_s}
                        << int(O::Language) << u"TonvikHelpen.7z"_s;
    QTest::newRow("ru finds TonvikHelpRu.7z")
        << u"ru"_s << QStringList{viewer, u"TonvikHelpRu.7z"_s} << int(O::Language) << u"TonvikHelpRu.7z"_s;
    QTest::newRow("de falls back to Russian")
        << u"de"_s << QStringList{viewer, u"TonvikHelpRu.7z"_s} << int(O::Russian) << u"TonvikHelpRu.7z"_s;
    QTest::newRow("any letter case") << u"EN"_s << QStringList{u"LANTERNA.EXE"_s, u"tonvikhelpen.7z"_s}
                                     << int(O::Language) << u"tonvikhelpen.7z"_s;
    // The archives are present but there is no viewer, and that alone gives NoHelp.
    QTest::newRow("no viewer") << u"en"_s << QStringList{u"TonvikHelpen.7z"_s, u"TonvikHelpRu.7z"_s} << int(O::NoHelp)
                               << QString();
    QTest::newRow("no archive at all") << u"de"_s << QStringList{viewer} << int(O::NoHelp) << QString();
    // A language value with path parts must not reach the archive under it. The choice falls back
    // to the Russian archive instead.
    QTest::newRow("a language name cannot leave the folder")
        << u"../Help/TonvikHelpen"_s << QStringList{viewer, u"TonvikHelpen.7z"_s, u"TonvikHelpRu.7z"_s}
        << int(O::Russian) << u"TonvikHelpRu.7z"_s;
}

void TestAbout::helpArchiveChoice()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(int, outcome);
    QFETCH(QString, archive);

    TempFolder root;
    // A program folder with a space in its path.
    const QString appDir = root.path(u"My Programs/Tonvik"_s);
    // The Help folder is made first because TempFolder::write cannot create folders.
    QVERIFY(QDir().mkpath(appDir + u"/Help"_s));
    for (const QString& name : files)
        root.write(u"My Programs/Tonvik/Help/"_s + name, "x");

    const HelpFiles::Choice choice = HelpFiles::choose(appDir, language);
    QCOMPARE(int(choice.outcome), outcome);
    // For NoHelp the viewer and archive paths are not checked at all.
    if (choice.outcome == HelpFiles::Choice::Outcome::NoHelp)
        return;
    // The viewer must sit in the Help folder. Its name is compared lower-cased because the "any
    // letter case" row stores it as LANTERNA.EXE.
    QCOMPARE(QFileInfo(choice.viewer).dir().absolutePath(), QDir(appDir + u"/Help"_s).absolutePath());
    QCOMPARE(choice.viewer.section(u'/', -1).toLower(), u"lanterna.exe"_s);
    // The archive comes back as an absolute path with its on-disk spelling, for example
    // tonvikhelpen.7z rather than TonvikHelpen.7z.
    QCOMPARE(choice.archive, QDir(appDir).absoluteFilePath(u"Help/"_s + archive));
}

void TestAbout::programPageAddress_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("query");
    // The query joins major and minor without a separator and ignores the patch number: 3.10.7
    // gives v=310.
    QTest::newRow("2.2") << 2 << 2 << u"v=22"_s;
    QTest::newRow("3.10") << 3 << 10 << u"v=310"_s;
}

void TestAbout::programPageAddress()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, query);
    const QUrl url = AboutLinks::programPage(Version{major, minor, 7});
    QCOMPARE(url.scheme(), u"https"_s);
    QCOMPARE(url.host(), WebLinks::Host);
    // "/программы/стукотон/" as UTF-8, percent-encoded.
    QCOMPARE(
        url.path(QUrl::FullyEncoded),
        u"/%D0%BF%D1%80%D0%BE%D0%B3%D1%80%D0%B0%D0%BC%D0%BC%D1%8B/%D1%81%D1%82%D1%83%D0%BA%D0%BE%D1%82%D0%BE%D0%BD/"_s);
    QCOMPARE(url.query(), query);
    // This checks the full encoded URL: the path's last byte, then "/?", then the query, with
    // nothing between them.
    QVERIFY(url.toEncoded().endsWith("%D0%BD/?" + query.toLatin1()));
}

void TestAbout::forumAddress()
{
    const QUrl url = AboutLinks::forumTopic();
    QCOMPARE(url.scheme(), u"https"_s);
    QCOMPARE(url.host(), WebLinks::Host);
    QCOMPARE(url.path(), u"/phpBB3/viewtopic.php"_s);
    const QUrlQuery query(url);
    // Only the presence of the forum and topic values is checked, not what they are.
    QVERIFY(!query.queryItemValue(u"f"_s).isEmpty());
    QVERIFY(!query.queryItemValue(u"t"_s).isEmpty());
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestAbout)
#include "tst_about.moc"
