/*
 * Tests the start-up sequence of the main window in two ways. Most tests run it in-process: a
 * StartFixture supplies a window, a temporary settings store, a program folder and scripted
 * message boxes, and its start method runs Startup with a command line. ProgramRun instead
 * launches the built program with its own settings folder and reads the exit code, stdout and the
 * stored file. Each in-process test seeds files and settings, then checks the returned optional
 * exit code, the message texts and icons, the stored settings and the widget state. An empty
 * optional means the window keeps running.
 */
#include "app/Startup.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "common/MainWindowFixture.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/DicList.h"
#include "settings/SettingsStore.h"
#include "ui/frmSetts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Texts as the program is to show them, line by line.
const QString kMissingLanguage =
    QStringList{
        u"TONVIK"_s,
        u"This program has performed an illegal operation and will be shut down."_s,
        u"Details:\"Dashwell\" did not found a usable user interface file."_s,
        u"If the problem persists reinstall this program."_s,
        QString(),
        u"TONVIK"_s,
        u"Программа выполнила недопустимую операцию и будет закрыта."_s,
        u"Сведения:\"Стукотон\" не нашёл файла перевода интерфейса."_s,
        u"Если эта ошибка будет повторяться, переустановите программу."_s,
    }
        .join(u"\r\n"_s);

// Shown for "/?" as one box of CRLF-joined lines. The switches test expects the file-not-found box
// for "/?" to follow it.
const QString kSwitchList =
    QStringList{
        u"Good command line switches:"_s,
        u"/reset - reset settings"_s,
        u"/sellang - change UI language"_s,
        u"/dicman - launch the Tonvik dictionary manager"_s,
        u"/fixdic - reset dictionary settings to the fail-safe values"_s,
    }
        .join(u"\r\n"_s);

// Shown after a plain /reset. unsavedSettingsReported requires that it never appears when the
// settings could not be saved.
const QString kResetDone = u"The application's settings is sucscessfully resetted."_s;
// The only message expected before the settings dialog opens for /sellang.
const QString kSelectionPrompt =
    u"Please enter your language's name in the 2 symbol format (samples: ru, en, de, fr, sp, cz)."_s;
// Only a prefix: the full message appends the command line exactly as given, e.g. kNotFound +
// "/RESET".
const QString kNotFound = u"The file named on the command line was not found:\r\n"_s;

// The real program, started with a fresh settings folder.
struct ProgramRun {
    // Its root becomes XDG_CONFIG_HOME for the child. The program's settings therefore land under
    // config/Tonvik/Tonvik.ini, and a test can check the root is still empty.
    TempFolder config;
    QProcess process;

    // Without a display unless `display` is set.
    bool run(const QStringList& arguments, bool display = true)
    {
        // Starts from the test's own environment and overrides only the keys below.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, config.root());
        // With a display the offscreen platform lets the GUI run headless. Without one, the
        // platform override and both display variables are removed, so nothing can be shown and
        // the program must answer before it needs a screen.
        if (display) {
            env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
                env.remove(name);
        }
        process.setProcessEnvironment(env);
        // TONVIK_APP_DIR is a compile-time string macro, joined to the literal by the
        // preprocessor.
        process.start(QStringLiteral(TONVIK_APP_DIR "/tonvik"), arguments);
        // Waits up to 30 s. The result is false on a timeout or a crash, while the exit code is
        // left for the caller to check.
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    }
};

// A program folder holding the shipped language files and dictionaries, and a settings
// store listing one dictionary.
struct StartFixture : MainWindowFixture {
    // The shipped en.ini is the language file handed to the base fixture. Passing false leaves the
    // Dics section unwritten, so a test can store its own count or none.
    explicit StartFixture(bool withDictionaryList = true) : MainWindowFixture(shippedFile(u"en.ini"_s))
    {
        installShipped({u"ru.ini"_s, u"pros.dic"_s, u"MorseInt.dic"_s, u"RuEnT.dic"_s});
        if (withDictionaryList) {
            // Count 1 with one entry: a plain start lists exactly this one dictionary.
            settings->write(u"Dics"_s, u"DCount"_s, u"1"_s);
            listDictionary(1, app.path(u"MorseInt.dic"_s), u"International Morse"_s);
        }
    }

    frmMain& window() { return create(); }

    // Builds a Startup on the window and runs it. An empty result means start-up finished with the
    // window kept, and a value is the exit code. firstStart takes the first-run path, which seeds
    // dictionaries from a shipped defaults file.
    std::optional<int> start(const QString& commandLine, bool firstStart = false)
    {
        Startup s(window(), commandLine, firstStart);
        return s.run();
    }

    // A settings store that cannot be written: a file stands where its folder should be.
    void blockSettings()
    {
        // Points the store at config/Tonvik/Tonvik.ini, then writes a plain file named Tonvik at
        // the config root. The folder can never be made, so every write fails, as
        // unsavedSettingsReported confirms.
        settings = std::make_unique<SettingsStore>(config.path(u"Tonvik/Tonvik.ini"_s));
        config.write(u"Tonvik"_s, "in the way");
    }
};

// An entry that a count of zero or below must not list.
void listDictionaryIn(StartFixture& f)
{
    // Writes entry 1 without touching DCount, so the count alone decides whether the entry is
    // listed.
    f.listDictionary(1, f.app.path(u"MorseInt.dic"_s), u"International Morse"_s);
}
} // namespace

// Each slot whose name ends in _data supplies rows for the slot of the same name without the
// suffix. QtTest runs that slot once per row, reading the values with QFETCH.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainStartShowsTranslatedWindow();
    void missingLanguageFile();
    void missingLanguageKeepsStoredName();
    void missingDictionaryList_data();
    void missingDictionaryList();
    void emptyDictionaryList_data();
    void emptyDictionaryList();
    void storedSettingsApplied();
    void badStoredSettingsSkipped_data();
    void badStoredSettingsSkipped();
    void keyEmulatorHiddenForMinorZero();
    void translateUiRows();
    void splashTitle_data();
    void splashTitle();
    void switches_data();
    void switches();
    void fixdicOnEmptyAndFullStore();
    void firstStartSeeding_data();
    void firstStartSeeding();
    void unsavedSettingsReported_data();
    void unsavedSettingsReported();
    void wildcardOnCommandLine_data();
    void wildcardOnCommandLine();
    void errorReportNamesTheStep();
    void documentOnCommandLine();
    void corruptSettingsAndLongCommandLine();
    void languageSelectionSwitch();
    void realProgramEndsAfterSwitch_data();
    void realProgramEndsAfterSwitch();
    void realProgramAnswersOnTerminal_data();
    void realProgramAnswersOnTerminal();
};

// The dot-time value checked here and the one in storedSettingsApplied both fit dot time = 1200 /
// rate: the default rate of 10 gives 120, and 20 gives 60.
void TestStartup::plainStartShowsTranslatedWindow()
{
    StartFixture f;
    QCOMPARE(f.start(QString()), std::nullopt);
    frmMain& w = f.window();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.windowTitle(), u"Tonvik - [Untitled]"_s);
    QCOMPARE(w.mnuFile->title(), u"&File"_s);
    QCOMPARE(w.cmbDic->count(), 1);
    QCOMPARE(w.cmbDic->currentText(), u"International Morse"_s);
    QCOMPARE(w.ActiveBox, w.txtTop);
    QVERIFY(!w.IsChanged);
    QVERIFY(!w.Splash()->isVisible());
    QCOMPARE(w.DotTime, qint16(120));
}

// With en.ini gone, start ends with code 1 and one critical box in both languages. It also stores
// ru as the language, so a later start can succeed with ru.ini.
void TestStartup::missingLanguageFile()
{
    StartFixture f;
    QFile::remove(f.app.path(u"en.ini"_s));
    QCOMPARE(f.start(QString()), std::optional<int>(1));
    QCOMPARE(f.messages.texts(), QStringList{kMissingLanguage});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Critical);
    QCOMPARE(f.settings->read(u"Settings"_s, u"UIlanguage"_s, {}), u"ru"_s);

    // The next start finds ru.ini.
    StartFixture again;
    again.settings->write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    QFile::remove(again.app.path(u"en.ini"_s));
    QCOMPARE(again.start(QString()), std::nullopt);
    QCOMPARE(again.window().mnuFile->title(), u"&Файл"_s);
}

// Unlike the missing en.ini case, a stored name with no language file is kept as it was, although
// start still fails with code 1.
void TestStartup::missingLanguageKeepsStoredName()
{
    StartFixture f;
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"de"_s);
    QCOMPARE(f.start(QString()), std::optional<int>(1));
    QCOMPARE(f.settings->read(u"Settings"_s, u"UIlanguage"_s, {}), u"de"_s);
}

// An absent count and -1 both count as no list at all. emptyDictionaryList shows that -2 and lower
// do not.
void TestStartup::missingDictionaryList_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("absent") << QString();
    QTest::newRow("minus one") << u"-1"_s;
}

void TestStartup::missingDictionaryList()
{
    QFETCH(QString, count);
    StartFixture f(false);
    if (!count.isNull())
        f.settings->write(u"Dics"_s, u"DCount"_s, count);
    QCOMPARE(f.start(QString()), std::optional<int>(1));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Critical);
    // The message spans several CRLF lines and has no '$' placeholder left unfilled.
    QVERIFY(f.messages.shown.first().text.contains(u"\r\n"_s));
    QVERIFY(!f.messages.shown.first().text.contains(u'$'));
}

// Zero, values below -1 and non-numbers all mean an empty list. The window starts normally with no
// dictionaries and no message.
void TestStartup::emptyDictionaryList_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("zero") << u"0"_s;
    QTest::newRow("minus two") << u"-2"_s;
    QTest::newRow("minus five") << u"-5"_s;
    QTest::newRow("not a number") << u"none"_s;
}

void TestStartup::emptyDictionaryList()
{
    QFETCH(QString, count);
    StartFixture f(false);
    f.settings->write(u"Dics"_s, u"DCount"_s, count);
    // Entry 1 is present but must not show, because the count says there are none.
    listDictionaryIn(f);
    QCOMPARE(f.start(QString()), std::nullopt);
    QCOMPARE(f.window().cmbDic->count(), 0);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestStartup::storedSettingsApplied()
{
    StartFixture f;
    f.settings->write(u"options"_s, u"FontN"_s, u"DejaVu Sans Mono"_s);
    f.settings->write(u"options"_s, u"FontS"_s, u"14"_s);
    f.settings->write(u"options"_s, u"WPM"_s, u"20"_s);
    f.settings->write(u"Settings"_s, u"ActiveTextBoxColor"_s, u"255"_s);
    QCOMPARE(f.start(QString()), std::nullopt);
    frmMain& w = f.window();
    // Font family and size must reach both text panes, not only the active one.
    for (QPlainTextEdit* pane : {static_cast<QPlainTextEdit*>(w.txtTop), static_cast<QPlainTextEdit*>(w.txtBottom)}) {
        QCOMPARE(pane->font().family(), u"DejaVu Sans Mono"_s);
        QCOMPARE(pane->font().pointSizeF(), 14.0);
    }
    QCOMPARE(w.txtWPM->text(), u"20"_s);
    QCOMPARE(w.DotTime, qint16(60));
    QCOMPARE(w.ActiveColor, 255u);
}

// Each row mixes invalid stored values with valid ones. Invalid values are skipped, leaving what
// the window was built with. 10546175 is the colour every row expects after start: the first row
// stores it itself, and -1 and 2^40 must fall back to it.
void TestStartup::badStoredSettingsSkipped_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("wpm");
    QTest::addColumn<QString>("color");
    QTest::newRow("unknown font, size not a number") << u"No Such Font 123"_s << u"big"_s << u"10"_s << u"10546175"_s;
    QTest::newRow("colour -1, rate abc") << u"courier new cyr"_s << u"11"_s << u"abc"_s << u"-1"_s;
    QTest::newRow("colour 2^40, size 0") << u"courier new cyr"_s << u"0"_s << u"300"_s << u"1099511627776"_s;
}

void TestStartup::badStoredSettingsSkipped()
{
    QFETCH(QString, font);
    QFETCH(QString, size);
    QFETCH(QString, wpm);
    QFETCH(QString, color);
    StartFixture f;
    f.settings->write(u"options"_s, u"FontN"_s, font);
    f.settings->write(u"options"_s, u"FontS"_s, size);
    f.settings->write(u"options"_s, u"WPM"_s, wpm);
    f.settings->write(u"Settings"_s, u"ActiveTextBoxColor"_s, color);
    // Read before start, so it holds the font the window was designed with.
    const QFont designed = f.window().txtTop->font();
    QCOMPARE(f.start(QString()), std::nullopt);
    frmMain& w = f.window();
    // Only the unknown family is checked for the family. The size is checked only where the row's
    // size is not the valid value 11.
    if (font.startsWith(u"No Such"_s))
        QCOMPARE(w.txtTop->font().family(), designed.family());
    if (size != u"11"_s)
        QCOMPARE(w.txtTop->font().pointSizeF(), designed.pointSizeF());
    QCOMPARE(w.ActiveColor, 10546175u);
    // Bad rates ("abc", 300) are only required to leave a positive dot time.
    QVERIFY(w.DotTime > 0);
}

// A version whose minor number is 0 hides the key emulator controls. With the fixture's own
// version they are visible. The window is shown first so that isVisible can report true for its
// children.
void TestStartup::keyEmulatorHiddenForMinorZero()
{
    StartFixture f;
    f.window().version = Version{2, 0, 0};
    f.window().show();
    QCOMPARE(f.start(QString()), std::nullopt);
    for (QWidget* w : f.window().keyEmulatorControls())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));

    StartFixture shown;
    shown.window().show();
    QCOMPARE(shown.start(QString()), std::nullopt);
    for (QWidget* w : shown.window().keyEmulatorControls())
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
}

// After the stored language changes, TranslateUI must re-read every row from the new file,
// including hidden items and the hidden splash.
void TestStartup::translateUiRows()
{
    StartFixture f;
    frmMain& w = f.window();
    QCOMPARE(f.start(QString()), std::nullopt);
    QCOMPARE(w.mnuBug->text(), u"&Report a Bug to the Author..."_s);
    QCOMPARE(w.lblWPM->text(), u"wpm"_s);
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    w.TranslateUI();
    // Every row follows the new language, the hidden item and the hidden splash included.
    QCOMPARE(w.windowTitle(), w.GetUiStr(u"Title"_s, u"frmMain"_s)); // the bare title until a caller adds the name
    QCOMPARE(w.mnuFile->title(), u"&Файл"_s);
    QCOMPARE(w.mnuBug->text(), w.GetUiStr(u"mnuBug"_s, u"frmMain"_s));
    QVERIFY(w.mnuBug->text() != u"&Report a Bug to the Author..."_s);
    QCOMPARE(w.lblWPM->text(), w.GetUiStr(u"lblwpm"_s, u"frmMain"_s));
    QCOMPARE(w.chkPros->toolTip(), w.GetUiStr(u"chkpros"_s, u"frmMain"_s));
    QVERIFY(!w.Splash()->isVisible());
    QVERIFY(w.Splash()->lblApp->text().startsWith(w.GetUiStr(u"Label1"_s, u"frmsplash"_s)));
    QCOMPARE(w.Splash()->lblStep->text(), w.GetUiStr(u"Init"_s, u"StartupSteps"_s));
}

// Every '$' in Label2 becomes the version, and none is added if there is no '$'. lblApp is Label1
// and Label2 joined by a newline, e.g. "$ and $" with 2.2.0 gives "2.2.0 and 2.2.0".
void TestStartup::splashTitle_data()
{
    QTest::addColumn<QByteArray>("label2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one $") << QByteArray("Version $") << u"Tonvik\nVersion 2.2.0"_s;
    QTest::newRow("no $") << QByteArray("Version") << u"Tonvik\nVersion"_s;
    QTest::newRow("two $") << QByteArray("$ and $") << u"Tonvik\n2.2.0 and 2.2.0"_s;
}

void TestStartup::splashTitle()
{
    QFETCH(QByteArray, label2);
    QFETCH(QString, expected);
    StartFixture f;
    // Replaces the shipped en.ini with a file that holds only the splash section.
    f.app.write(u"en.ini"_s, "[frmsplash]\nLabel1=Tonvik\nLabel2=" + label2 + "\n");
    frmMain& w = f.window();
    w.version = Version{2, 2, 0};
    w.TranslateUI();
    QCOMPARE(w.Splash()->lblApp->text(), expected);
}

// Switches match case-sensitively: "/RESET" is taken as a document name. "/?" shows the list and
// then still tries to open "/?" as a document. /reset restores fonts and keeps running.
// /resetclose does the same silently and ends with 0.
void TestStartup::switches_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<int>>("end");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("fontsReset");
    const QString fnf = kNotFound;
    QTest::newRow("capitals are a document")
        << u"/RESET"_s << std::optional<int>() << QStringList{fnf + u"/RESET"_s} << false;
    QTest::newRow("switch list, then FNF")
        << u"/?"_s << std::optional<int>() << QStringList{kSwitchList, fnf + u"/?"_s} << false;
    QTest::newRow("reset") << u"/reset"_s << std::optional<int>() << QStringList{kResetDone} << true;
    QTest::newRow("resetclose") << u"/resetclose"_s << std::optional<int>(0) << QStringList() << true;
}

void TestStartup::switches()
{
    QFETCH(QString, line);
    QFETCH(std::optional<int>, end);
    QFETCH(QStringList, messages);
    QFETCH(bool, fontsReset);
    StartFixture f;
    f.settings->write(u"options"_s, u"FontN"_s, u"DejaVu Sans"_s);
    f.settings->write(u"options"_s, u"FontS"_s, u"20"_s);
    f.settings->write(u"options"_s, u"WPM"_s, u"33"_s);
    QCOMPARE(f.start(line), end);
    QCOMPARE(f.messages.texts(), messages);
    // A reset restores the font name and size defaults, while the stored rate stays 33 in every
    // row.
    QCOMPARE(f.settings->read(u"options"_s, u"FontN"_s, {}), fontsReset ? u"Courier New CYR"_s : u"DejaVu Sans"_s);
    QCOMPARE(f.settings->read(u"options"_s, u"FontS"_s, {}), fontsReset ? u"11"_s : u"20"_s);
    QCOMPARE(f.settings->read(u"options"_s, u"WPM"_s, {}), u"33"_s);
    if (line == u"/?"_s)
        QCOMPARE(f.messages.shown.first().title, u"Tonvik 2.2"_s);
    // Whenever the window keeps running, no document name is left set, whether or not the named
    // file was found.
    if (!end)
        QVERIFY(f.window().fiNa.isEmpty());
}

// /fixdic ends with 0. On an empty store it writes a one-entry list. On a store with three entries
// it overwrites only entry 1 and keeps the count and the other entries.
void TestStartup::fixdicOnEmptyAndFullStore()
{
    StartFixture empty(false);
    QCOMPARE(empty.start(u"/fixdic"_s), std::optional<int>(0));
    QCOMPARE(empty.settings->read(u"Dics"_s, u"DCount"_s, {}), u"1"_s);
    QCOMPARE(empty.settings->read(u"Dics"_s, u"D1file"_s, {}), empty.app.path(u"RuEnT.dic"_s));
    QCOMPARE(empty.settings->read(u"Dics"_s, u"D1name"_s, {}), u"Русско-латинский словарь"_s);

    StartFixture full(false);
    full.settings->write(u"Dics"_s, u"DCount"_s, u"3"_s);
    for (int i = 1; i <= 3; ++i)
        full.settings->write(u"Dics"_s, u"D%1name"_s.arg(i), u"old %1"_s.arg(i));
    QCOMPARE(full.start(u"/fixdic"_s), std::optional<int>(0));
    QCOMPARE(full.settings->read(u"Dics"_s, u"DCount"_s, {}), u"3"_s);
    QCOMPARE(full.settings->read(u"Dics"_s, u"D1name"_s, {}), u"Русско-латинский словарь"_s);
    QCOMPARE(full.settings->read(u"Dics"_s, u"D2name"_s, {}), u"old 2"_s);
}

// A first plain start seeds five dictionaries from the defaults file. With /fixdic only its single
// entry is stored.
void TestStartup::firstStartSeeding_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain start") << QString()
                                 << QStringList{u"International Morse"_s, u"Russian Morse"_s,
                                                u"Русско-латинский словарь"_s, u"International Morse (.- -...)"_s,
                                                u"Russian Morse (.- -...)"_s};
    QTest::newRow("fixdic") << u"/fixdic"_s << QStringList{u"Русско-латинский словарь"_s};
}

void TestStartup::firstStartSeeding()
{
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    StartFixture f(false);
    f.installShipped({u"tonvik-defaults.ini"_s, u"MorseRu.dic"_s});
    // The exit code is not checked; only the stored list matters here.
    f.start(line, true);
    const DicList list = DicList::read(*f.settings);
    QCOMPARE(list.count(), names.size());
    // GetDn is 1-based, hence names[i - 1].
    for (int i = 1; i <= names.size(); ++i)
        QCOMPARE(list.GetDn(i), names[i - 1]);
    QCOMPARE(f.settings->read(u"Dics"_s, u"D1file"_s, {}),
             f.app.path(line.isEmpty() ? u"MorseInt.dic"_s : u"RuEnT.dic"_s));
}

// Rows cover every path that writes settings: the reset switches, /fixdic, first start and the
// missing-language fallback. Only the success paths keep the window running.
void TestStartup::unsavedSettingsReported_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<bool>("languageFile");
    QTest::addColumn<std::optional<int>>("end");
    QTest::newRow("reset") << u"/reset"_s << false << true << std::optional<int>();
    QTest::newRow("resetclose") << u"/resetclose"_s << false << true << std::optional<int>(1);
    QTest::newRow("fixdic") << u"/fixdic"_s << false << true << std::optional<int>(1);
    QTest::newRow("first start") << QString() << true << true << std::optional<int>();
    QTest::newRow("missing language file") << QString() << false << false << std::optional<int>(1);
}

// A settings write that fails is told to the user, and no success is shown instead.
void TestStartup::unsavedSettingsReported()
{
    QFETCH(QString, line);
    QFETCH(bool, firstStart);
    QFETCH(bool, languageFile);
    QFETCH(std::optional<int>, end);
    StartFixture f(false);
    f.installShipped({u"tonvik-defaults.ini"_s, u"MorseRu.dic"_s});
    if (!languageFile)
        QFile::remove(f.app.path(u"en.ini"_s));
    f.blockSettings();
    // The write must fail here, which proves the store is blocked before start runs.
    if (!firstStart) {
        QVERIFY(!f.settings->write(u"Dics"_s, u"DCount"_s, u"1"_s));
        listDictionaryIn(f);
    }
    // Clears messages from setup so the counts below cover start alone.
    f.messages.clear();
    QCOMPARE(f.start(line, firstStart), end);

    QStringList expected;
    if (!languageFile)
        expected << kMissingLanguage;
    // Exactly one warning naming the settings file comes last, after the missing-language box when
    // that applies.
    QCOMPARE(f.messages.shown.size(), expected.size() + 1);
    const ScriptedMessageService::Shown& told = f.messages.shown.last();
    QCOMPARE(told.icon, MessageService::Icon::Warning);
    QVERIFY2(told.text.contains(f.settings->fileName()), qPrintable(told.text));
    QCOMPARE(f.messages.texts().mid(0, expected.size()), expected);
    QVERIFY(!f.messages.texts().contains(kResetDone));
    // What could not be stored still counts for this run.
    if (firstStart)
        QCOMPARE(f.window().cmbDic->count(), 5);
}

// Names on the command line are taken literally: '*' and '?' match no other file, and only a file
// really named "*.txt" opens.
void TestStartup::wildcardOnCommandLine_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("opened");
    QTest::newRow("star matching another file") << u"notes.txt"_s << u"*.txt"_s << false;
    QTest::newRow("question mark matching another file") << u"a1.txt"_s << u"a?.txt"_s << false;
    QTest::newRow("star matching nothing") << u"notes.mrs"_s << u"*.txt"_s << false;
    QTest::newRow("a file named with a star") << u"*.txt"_s << u"*.txt"_s << true;
}

void TestStartup::wildcardOnCommandLine()
{
    QFETCH(QString, existing);
    QFETCH(QString, named);
    QFETCH(bool, opened);
    StartFixture f;
    TempFolder docs;
    // The trailing CRLF does not show in the pane, which reads just "SOS".
    docs.write(existing, "SOS\r\n");
    const QString line = docs.path(named);
    QCOMPARE(f.start(line), std::nullopt);
    frmMain& w = f.window();
    QCOMPARE(f.messages.texts(), opened ? QStringList() : QStringList{kNotFound + line});
    QCOMPARE(w.fiNa, opened ? line : QString());
    QCOMPARE(w.txtTop->toPlainText(), opened ? u"SOS"_s : QString());
    QCOMPARE(w.windowTitle(), opened ? u"Tonvik - ["_s + line + u']' : u"Tonvik - [Untitled]"_s);
    QVERIFY(!w.IsChanged);
}

// Runs two steps by hand and then reports error 53. The title gains the error number and the
// step's display name, and the splash closes. Two boxes follow: a warning with the error text,
// then a critical box naming the step.
void TestStartup::errorReportNamesTheStep()
{
    StartFixture f;
    Startup s(f.window(), QString());
    s.checkLanguageFile();
    s.buildInterface();
    s.reportError({53, u"frmMain"_s, u"File not found"_s});
    QCOMPARE(f.window().windowTitle(), u"Tonvik - [Tonvik - err number: 53; at step: Build the user interface]"_s);
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown[0].icon, MessageService::Icon::Warning);
    QVERIFY(f.messages.shown[0].text.startsWith(u"File not found\r\nPlease restart"_s));
    QCOMPARE(f.messages.shown[1].icon, MessageService::Icon::Critical);
    QVERIFY(f.messages.shown[1].text.contains(u"Build the user interface"_s));
    QVERIFY(!f.window().Splash()->isVisible());
}

void TestStartup::documentOnCommandLine()
{
    StartFixture f;
    const QString path = f.app.write(u"my timing doc.MRC"_s, "1 111000111\r\n");
    // The path is quoted because the name has spaces. The quotes are gone from fiNa and the title.
    QCOMPARE(f.start(u'"' + path + u'"'), std::nullopt);
    frmMain& w = f.window();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.txtTop->toPlainText(), u". -   -"_s);
    QCOMPARE(w.fiNa, path);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + path + u']');
    QVERIFY(!w.IsChanged);
    // Opening this document also fills the bottom pane.
    QVERIFY(!w.txtBottom->toPlainText().isEmpty());

    // "/reset" opens no document, even one whose name is on the line.
    StartFixture reset;
    QCOMPARE(reset.start(u"/reset"_s), std::nullopt);
    QVERIFY(reset.window().fiNa.isEmpty());
}

// The store holds a half-written section, control bytes and 3000 0xFF bytes. Start must still read
// the usable keys: two listed dictionaries, the default colour and a positive dot time. A
// 10000-character command line must come back whole in the not-found message.
void TestStartup::corruptSettingsAndLongCommandLine()
{
    StartFixture f(false);
    QByteArray garbage("[Dics]\nDCount=2\nD1file=");
    garbage += f.app.path(u"MorseInt.dic"_s).toUtf8() + "\nD1name=ok\n[options]\nWPM=abc\nFontS=\x01\x02\n[Settings]\n";
    garbage += "ActiveTextBoxColor=1099511627776\n[half-written";
    garbage += QByteArray(3000, '\xff');
    f.app.write(u"Tonvik.ini"_s, garbage);
    f.settings = std::make_unique<SettingsStore>(f.app.path(u"Tonvik.ini"_s));
    const QString longLine(10000, u'x');
    QCOMPARE(f.start(longLine), std::nullopt);
    frmMain& w = f.window();
    // DCount=2 gives two combo rows although only entry 1 is fully written.
    QCOMPARE(w.cmbDic->count(), 2);
    QCOMPARE(w.ActiveColor, 10546175u);
    QVERIFY(w.DotTime > 0);
    // The rate box refuses the stored rate as it refuses a typed one; the document is not found.
    QCOMPARE(f.messages.shown.size(), 2);
    QCOMPARE(f.messages.shown[0].text, w.GetUiStr(u"BadWPM"_s, u"frmMain"_s));
    QCOMPARE(w.txtWPM->text(), u"10"_s);
    QVERIFY(f.messages.shown[1].text.endsWith(longLine));
}

void TestStartup::languageSelectionSwitch()
{
    StartFixture f;
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"xx"_s); // no such file: the window opens all the same
    // The zero-delay timer fires once the modal dialog's own event loop runs. Cancel is disabled,
    // so a language must be chosen; the timer types ru and confirms.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<frmSetts*>(QApplication::activeModalWidget());
        QVERIFY(w);
        QVERIFY(!w->cmdCancel->isEnabled());
        w->txtLang->setText(u"ru"_s);
        w->cmdOk->click();
    });
    // /sellang ends with 0 after storing the choice, and neither the main window nor the splash is
    // shown.
    QCOMPARE(f.start(u"/sellang"_s), std::optional<int>(0));
    QCOMPARE(f.messages.texts(), QStringList{kSelectionPrompt});
    QCOMPARE(f.settings->read(u"Settings"_s, u"UIlanguage"_s, {}), u"ru"_s);
    QVERIFY(!f.window().Splash()->isVisible());
    QVERIFY(!f.window().isVisible());
}

void TestStartup::realProgramEndsAfterSwitch_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("fixdic") << u"/fixdic"_s;
    QTest::newRow("resetclose") << u"/resetclose"_s;
}

// The real program must end on its own with exit code 0 after either switch.
void TestStartup::realProgramEndsAfterSwitch()
{
    QFETCH(QString, line);
    ProgramRun p;
    QVERIFY(p.run({line}));
    QCOMPARE(p.process.exitCode(), 0);
    // The file the program wrote under its XDG_CONFIG_HOME folder.
    SettingsStore stored(p.config.path(u"Tonvik/Tonvik.ini"_s));
    if (line == u"/fixdic"_s) {
        // A first start: the switch's own list only, not the shipped one as well.
        QCOMPARE(stored.read(u"Dics"_s, u"DCount"_s, {}), u"1"_s);
        QCOMPARE(stored.read(u"Dics"_s, u"D1file"_s, {}), QStringLiteral(TONVIK_APP_DIR "/RuEnT.dic"));
        QCOMPARE(stored.read(u"Dics"_s, u"D1name"_s, {}), u"Русско-латинский словарь"_s);
        QVERIFY(!stored.contains(u"Dics"_s, u"D2file"_s));
    } else {
        QCOMPARE(stored.read(u"options"_s, u"FontN"_s, {}), u"Courier New CYR"_s);
        QCOMPARE(stored.read(u"options"_s, u"FontS"_s, {}), u"11"_s);
    }
}

void TestStartup::realProgramAnswersOnTerminal_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("help") << u"--help"_s << QByteArray("Usage: tonvik [FILE]\n");
    QTest::newRow("version") << u"--version"_s << QByteArray("Tonvik 2.2.0\n");
}

// Both answer on standard output and end, also where no display can be reached.
void TestStartup::realProgramAnswersOnTerminal()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, begins);
    ProgramRun p;
    QVERIFY(p.run({argument}, false));
    QCOMPARE(p.process.exitCode(), 0);
    const QByteArray out = p.process.readAllStandardOutput();
    QVERIFY2(out.startsWith(begins), out.constData());
    QCOMPARE(p.process.readAllStandardError(), QByteArray());
    QVERIFY(QDir(p.config.root()).isEmpty());
}

// QTEST_MAIN generates main, which builds the application object and runs every private slot. The
// moc include supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
