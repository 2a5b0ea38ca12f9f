// The Help menu and the About box against a real main window, in a program folder whose path
// holds a space.
#include "about/LinkLabel.h"
#include "about/frmAbout.h"
#include "app/frmMain.h"
#include "common/MainWindowFixture.h"
#include "platform/WebLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

// A minimal language file with CRLF line ends and the sections [Info], [frmMain] and [frmAbout];
// the About box fills each "$" in order, so "Version $ ($)" with Version{2, 2, 0} reads "Version
// 2.2.0 (2.2.0)", and the NoHelp1 and NoHelp3 texts are what helpCommand expects to see shown.
const QByteArray kLanguage = "[Info]\r\nName=Testish\r\nInfo=Texts for a test\r\nCopyright=© Somebody\r\n"
                             "Contact=me@example.org\r\n"
                             "[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\n"
                             "NoHelp1=No help here.\r\nNoHelp3=Russian help instead.\r\n"
                             "[frmAbout]\r\nTitle=About it\r\nlblTitle=The title\r\nlblVersion=Version $ ($)\r\n"
                             "lblLexbind=Lexbind $\r\nlblWWW=Our site\r\n";

using Icon = MessageService::Icon;

// Turns an icon into a lowercase word so that messages_ can compare the shown messages as plain
// strings.
QString iconName(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return u"none"_s;
    case Icon::Information:
        return u"information"_s;
    case Icon::Warning:
        return u"warning"_s;
    case Icon::Critical:
        return u"critical"_s;
    }
    // Reached only for a value outside the four cases, which gives an empty word.
    return {};
}

// A main window whose program folder is "<temp>/Tonvik App".
struct AboutFixture : MainWindowFixture {
    // Absolute path of the program folder; its name holds a space, so the tests prove that paths
    // with blanks are passed on whole.
    QString appDir;

    explicit AboutFixture(const QByteArray& language = kLanguage) : MainWindowFixture(language)
    {
        // The folder and the help files are written before the window is built, and the settings
        // too, apart from those a test writes afterwards.
        appDir = app.path(u"Tonvik App"_s);
        QDir().mkpath(appDir + u"/Help"_s);
        // The same text goes into en.ini, de.ini and ru.ini, so whichever UIlanguage a test
        // stores, the test texts are loaded.
        for (const QString& name : {u"en.ini"_s, u"de.ini"_s, u"ru.ini"_s})
            app.write(u"Tonvik App/"_s + name, language);
        // A stored dictionary count of zero; iconDoubleClickCopiesReport removes the key and then
        // expects the report to give the count as -1.
        settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
        AppContext ctx = context();
        ctx.appDir = appDir;
        window = std::make_unique<frmMain>(ctx);
    }

    // Each file holds the one byte "x"; only its name and presence in Help matter to these tests.
    void helpFiles(const QStringList& names)
    {
        for (const QString& name : names)
            app.write(u"Tonvik App/Help/"_s + name, "x");
    }
    // Formats each shown message, in the order shown, as "icon:title:text", e.g.
    // "critical:Tonvik:No help here.", so one QCOMPARE checks the whole list.
    QStringList messages_() const
    {
        QStringList out;
        for (const auto& m : messages.shown)
            out << iconName(m.icon) + u':' + m.title + u':' + m.text;
        return out;
    }
    // The data the About box receives; the report's Command$, App.Path and App.EXEName lines come
    // from these fields.
    DiagnosticReport::Program program() const
    {
        DiagnosticReport::Program p;
        p.commandLine = u"/x"_s;
        p.appPath = appDir;
        p.exeName = u"tonvik"_s;
        return p;
    }
};

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cleared before each test, so a report copied by an earlier test cannot satisfy a later
    // comparison.
    void init() { QGuiApplication::clipboard()->clear(); }
    void helpCommand_data();
    void helpCommand();
    void forumOpensTopic();
    void aboutBoxTexts();
    void fixedTextsInEveryLanguage();
    void longCreditsPushTheRestDown();
    void aboutFromMenuClosesByEnterAndEsc_data();
    void aboutFromMenuClosesByEnterAndEsc();
    void linkOpensProgramPage();
    void iconDoubleClickCopiesReport();
};

// Columns: the stored language (a null string means none is stored), the files put into Help,
// whether starting the viewer succeeds, the messages expected, and the archive expected as the
// viewer's argument (empty means nothing may be started).
void TestAboutWindow::helpCommand_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("archive");

    const QString viewer = u"lanterna.exe"_s;
    // Both archives are present but lanterna.exe is not, so NoHelp1 is shown as critical and
    // nothing starts.
    QTest::newRow("no viewer") << u"en"_s << QStringList{u"TonvikHelpen.7z"_s, u"TonvikHelpRu.7z"_s} << true
                               << QStringList{u"critical:Tonvik:No help here."_s} << QString();
    // German with only the Russian archive: the NoHelp3 notice is shown as information, then the
    // viewer starts on the Russian archive.
    QTest::newRow("de: NoHelp3, then the Russian help")
        << u"de"_s << QStringList{viewer, u"TonvikHelpRu.7z"_s} << true
        << QStringList{u"information:Tonvik:Russian help instead."_s} << u"TonvikHelpRu.7z"_s;
    QTest::newRow("no language stored: English")
        << QString() << QStringList{viewer, u"TonvikHelpen.7z"_s, u"TonvikHelpRu.7z"_s} << true << QStringList{}
        << u"TonvikHelpen.7z"_s;
    QTest::newRow("ru finds TonvikHelpRu.7z")
        << u"ru"_s << QStringList{viewer, u"TonvikHelpRu.7z"_s} << true << QStringList{} << u"TonvikHelpRu.7z"_s;
    // German with only the English archive gives the NoHelp1 error, so the English archive is not
    // taken in place of a missing German one.
    QTest::newRow("no archive") << u"de"_s << QStringList{viewer, u"TonvikHelpen.7z"_s} << true
                                << QStringList{u"critical:Tonvik:No help here."_s} << QString();
    // The launch is still recorded with the English archive, but since the start fails the NoHelp1
    // error follows.
    QTest::newRow("the viewer does not start")
        << u"en"_s << QStringList{viewer, u"TonvikHelpen.7z"_s} << false
        << QStringList{u"critical:Tonvik:No help here."_s} << u"TonvikHelpen.7z"_s;
}

void TestAboutWindow::helpCommand()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(bool, starts);
    QFETCH(QStringList, messages);
    QFETCH(QString, archive);

    AboutFixture f;
    // isNull tells the row without a stored language apart; only the other rows write UIlanguage.
    if (!language.isNull())
        f.settings->write(u"Settings"_s, u"UIlanguage"_s, language);
    f.helpFiles(files);
    // Decides whether the recording desktop service reports the program start as a success.
    f.desktop.succeed = starts;
    QVERIFY(f.window->mnuHelpHelp->isEnabled());
    QCOMPARE(f.window->mnuHelpHelp->shortcut(), QKeySequence(Qt::Key_F1));
    f.window->mnuHelpHelp->trigger();

    QCOMPARE(f.messages_(), messages);
    if (archive.isEmpty()) {
        QVERIFY(f.desktop.programs.isEmpty());
        return;
    }
    // The viewer's full path and the archive as its one argument, blanks and all.
    QCOMPARE(f.desktop.programs.size(), 1);
    QCOMPARE(f.desktop.programs.first(),
             (QStringList{f.appDir + u"/Help/lanterna.exe"_s, f.appDir + u"/Help/"_s + archive}));
    // Help is opened by starting a program, never through a URL.
    QVERIFY(f.desktop.urls.isEmpty());
}

void TestAboutWindow::forumOpensTopic()
{
    AboutFixture f;
    QVERIFY(f.window->mnuPhpBB->isEnabled());
    // The bug entry is hidden but still triggered: it must give a URL of the same form as the
    // forum entry, hence two URLs.
    QVERIFY(!f.window->mnuBug->isVisible());
    f.window->mnuPhpBB->trigger();
    f.window->mnuBug->trigger();
    QCOMPARE(f.desktop.urls.size(), 2);
    for (const QUrl& url : f.desktop.urls) {
        QCOMPARE(url.scheme(), u"https"_s);
        QCOMPARE(url.host(), WebLinks::Host);
        QCOMPARE(url.path(), u"/phpBB3/viewtopic.php"_s);
        QVERIFY(url.query().contains(u"f="_s) && url.query().contains(u"t="_s));
    }
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(f.desktop.programs.isEmpty());
}

void TestAboutWindow::aboutBoxTexts()
{
    AboutFixture f;
    // The version is given explicitly; the $ fields below are filled from it.
    frmAbout box(*f.window, f.program(), Version{2, 2, 0});
    QCOMPARE(box.windowTitle(), u"About it"_s);
    QCOMPARE(box.lblTitle->text(), u"The title"_s);
    QCOMPARE(box.lblVersion->text(), u"Version 2.2.0 (2.2.0)"_s);
    QCOMPARE(box.lblLexbind->text(), u"Lexbind 2.0.2"_s);
    QCOMPARE(box.lblTransl->text(), u"Testish\nTexts for a test\n© Somebody (me@example.org)"_s);
    QCOMPARE(box.lblWWW->text(), u"Our site"_s);
    QCOMPARE(box.cmdOK->text(), u"&OK"_s);
    QVERIFY(box.cmdOK->isDefault());
    QVERIFY(!box.picIcon->pixmap().isNull());
    // Each name, "Line1(0)" and "Line1(1)" included, must be an object name of a child widget;
    // QVERIFY2 reports the one missing.
    for (const char* name : {"picIcon", "lblTitle", "lblVersion", "lblMIR", "lblLexbind", "Line1(0)", "Line1(1)",
                             "lblTransl", "lblWWW", "lblWHGW", "cmdOK"})
        QVERIFY2(box.findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(box.lblWWW->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(box.lblWWW->font().underline());
    QVERIFY(box.lblWWW->font().bold());
    // Fixed size, no minimise or maximise button.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestAboutWindow::fixedTextsInEveryLanguage()
{
    // Over the shipped English file; the Russian box is built after ru.ini is installed and
    // UIlanguage is switched, so each box takes the language stored when it is built.
    AboutFixture f(shippedFile(u"en.ini"_s));
    frmAbout english(*f.window, f.program());
    f.app.write(u"Tonvik App/ru.ini"_s, shippedFile(u"ru.ini"_s));
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    frmAbout russian(*f.window, f.program());
    QVERIFY(english.windowTitle() != russian.windowTitle());
    const QString mir = english.lblMIR->text();
    QVERIFY(mir.startsWith(u"Сделано в России  "_s));
    QVERIFY(mir.endsWith(u"  Made in Russia"_s));
    QVERIFY(english.lblWHGW->text().contains(u"What hath God wrought"_s));
    QVERIFY(english.lblWHGW->text().contains(u"1844"_s));
    QCOMPARE(russian.lblMIR->text(), mir);
    QCOMPARE(russian.lblWHGW->text(), english.lblWHGW->text());
    QCOMPARE(russian.cmdOK->text(), u"&OK"_s);
    QVERIFY(russian.lblTransl->text().startsWith(u"Русский\n"_s));
}

void TestAboutWindow::longCreditsPushTheRestDown()
{
    QByteArray language = kLanguage;
    // The phrase has 34 characters, so Info grows to 408, long enough for lblTransl to wrap over
    // several lines.
    language.replace("Info=Texts for a test", "Info=" + QByteArray("Long credits of many translators. ").repeated(12));
    AboutFixture f(language);
    frmAbout box(*f.window, f.program());
    // Shown so that the layout gives every control its real geometry.
    box.show();
    // The label is tall enough for its wrapped text, lblWWW starts below it, and the OK button and
    // lblWHGW still lie inside the box.
    QVERIFY(box.lblTransl->heightForWidth(box.lblTransl->width()) <= box.lblTransl->height());
    QVERIFY(box.lblWWW->y() >= box.lblTransl->geometry().bottom());
    QVERIFY(box.rect().contains(box.cmdOK->geometry()));
    QVERIFY(box.rect().contains(box.lblWHGW->geometry()));
}

void TestAboutWindow::aboutFromMenuClosesByEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestAboutWindow::aboutFromMenuClosesByEnterAndEsc()
{
    QFETCH(int, key);
    AboutFixture f;
    QVERIFY(f.window->mnuHelpAbout->isEnabled());
    QString seen;
    bool closedByKey = false;
    // trigger opens the box modally and returns only after it closes, so this zero timer runs
    // inside that modal loop; if the key leaves the box open it is closed here, so the test fails
    // on closedByKey rather than hanging.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        seen = box->objectName();
        QTest::keyClick(box, Qt::Key(key));
        closedByKey = !box->isVisible();
        if (!closedByKey)
            box->close();
    });
    f.window->mnuHelpAbout->trigger();
    QCOMPARE(seen, u"frmAbout"_s);
    QVERIFY(closedByKey);
}

void TestAboutWindow::linkOpensProgramPage()
{
    AboutFixture f;
    frmAbout box(*f.window, f.program(), Version{2, 2, 0});
    box.show();
    // A click on the link label gives exactly one URL; the query v=22 is expected for Version{2,
    // 2, 0}.
    QTest::mouseClick(box.lblWWW, Qt::LeftButton);
    QCOMPARE(f.desktop.urls.size(), 1);
    const QUrl url = f.desktop.urls.first();
    QCOMPARE(url.scheme(), u"https"_s);
    QCOMPARE(url.host(), WebLinks::Host);
    QCOMPARE(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority),
             "/%D0%BF%D1%80%D0%BE%D0%B3%D1%80%D0%B0%D0%BC%D0%BC%D1%8B/%D1%81%D1%82%D1%83%D0%BA%D0%BE%D1%82%D0%BE%D0%BD/"
             "?v=22");
    // Opening the page leaves the About box open.
    QVERIFY(box.isVisible());
}

void TestAboutWindow::iconDoubleClickCopiesReport()
{
    AboutFixture f;
    // With DCount removed the report must read "Installed dictionary count=-1", and WPM 18 appears
    // as the key emulator speed.
    f.settings->remove(u"Dics"_s, u"DCount"_s);
    f.settings->write(u"options"_s, u"WPM"_s, u"18"_s);
    frmAbout box(*f.window, f.program(), Version{2, 2, 0});
    box.show();
    // CRLF between lines and no CRLF after the last; both path lines carry appDir with its space.
    const QString report = u"Отладочная информация Tonvik:\r\n"
                           "Command$=/x\r\n"
                           "App.Path="_s +
                           f.appDir +
                           u"\r\n"
                           "App.EXEName=tonvik\r\n"
                           "Err.Number=0\r\n"
                           "Err.Description=\r\n"
                           "\r\n"
                           "Данные в реестре:\r\n"
                           "Font name=courier new cyr\r\n"
                           "Font size=11\r\n"
                           "Key emulator - words per minute=18\r\n"
                           "TextBox highlight colour=10546175\r\n"
                           "Installed dictionary count=-1\r\n"
                           "Obsolete dictionary path="_s +
                           f.appDir;
    // The clipboard is cleared before each double-click, so the second comparison proves that the
    // report was copied a second time.
    for (int i = 0; i < 2; ++i) {
        QGuiApplication::clipboard()->clear();
        QTest::mouseDClick(box.picIcon, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), report);
    }
    // One information message per double-click: its title ends with ", v2.2.0", and its text is a
    // fixed line, a blank line, then the same report.
    QCOMPARE(f.messages.shown.size(), 2);
    for (const auto& shown : f.messages.shown) {
        QCOMPARE(shown.icon, Icon::Information);
        QVERIFY2(shown.title.endsWith(u", v2.2.0"_s), qPrintable(shown.title));
        QCOMPARE(shown.text, u"Данные скопированы в системный буфер обмена.\r\n\r\n"_s + report);
    }
}

QTEST_MAIN(TestAboutWindow)
#include "tst_about.moc"
