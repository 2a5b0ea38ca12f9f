/*
 * Tests the settings window against a main window built by the fixture, which has English texts
 * and a second, Russian, language file installed. Each test sets the colour through scripted
 * colour-dialog answers, types a language name and presses Save or Cancel. It then checks what the
 * settings store holds, what the scripted message service showed, and how the main window was
 * retranslated or repainted. The last test gives the window a fake main window that records the
 * calls made to it.
 */
#include "app/frmMain.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "platform/gui/ColorDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"
#include "ui/frmSetts.h"

#include <QCompleter>
#include <QLabel>
#include <QStringListModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The exact text the window must show when Save meets a refused language name. It is compared
// whole, so any change to the window's wording breaks the refused-language rows.
const QString kNotInstalled =
    u"The requested UI language is not installed. Please enter a valid name or copy the required language file into "
    "the program's folder.\r\n\r\nУказанный Вами язык интерфейса не установлен. Введите другое (правильное) "
    "название языка или установите файл языка в папку программы."_s;
// The text promptForLanguage must show in language-selection mode.
const QString kSelectionPrompt =
    u"Please enter your language's name in the 2 symbol format (samples: ru, en, de, fr, sp, cz)."_s;

// Uses en.ini as the starting language and installs ru.ini, so two languages exist. The dictionary
// count of zero is written before create(), so the main window is built with it.
struct SettsFixture : MainWindowFixture {
    frmMain* main = nullptr;

    SettsFixture() : MainWindowFixture(shippedFile(u"en.ini"_s))
    {
        installShipped({u"ru.ini"_s});
        settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
        main = &create();
        // Applies the language texts, so the settings window's title and button texts compare in
        // English.
        main->TranslateUI();
    }

    // Each call makes a fresh settings window tied to this main window. The unique_ptr destroys it
    // at the end of the test.
    std::unique_ptr<frmSetts> open(frmSetts::Mode mode = frmSetts::Mode::Normal)
    {
        return std::make_unique<frmSetts>(*main, mode);
    }
    QString stored(const QString& key) const { return settings->read(u"Settings"_s, key, u"<none>"_s); }
};
} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithStoredValuesAndTexts();
    void saveInstalledLanguageRetranslates();
    void refusedLanguageKeepsColourAndWindow_data();
    void refusedLanguageKeepsColourAndWindow();
    void cancelStoresNothing();
    void selectionModeOnlyLeavesBySave();
    void saveRepaintsActivePaneWhenKeyOn();
    void offersInstalledLanguages();
    void saveTellsTheMainWindow();
};

void TestSettingsWindow::opensWithStoredValuesAndTexts()
{
    SettsFixture f;
    // The stored number 255 must open as pure red, so the low byte holds red.
    f.settings->write(u"Settings"_s, u"ActiveTextBoxColor"_s, u"255"_s);
    auto w = f.open();
    QCOMPARE(w->windowTitle(), u"Settings"_s);
    QCOMPARE(w->cmdOk->text(), u"&Save"_s);
    QCOMPARE(w->txtLang->text(), u"en"_s);
    QCOMPARE(w->chosenColor(), QColor(255, 0, 0));
    QCOMPARE(w->lblLangNote->text(), u"Ask your language file provider for the language name"_s);
    QVERIFY(w->cmdCancel->isEnabled());
    QVERIFY(f.messages.shown.isEmpty());
}

void TestSettingsWindow::saveInstalledLanguageRetranslates()
{
    SettsFixture f;
    auto w = f.open();
    w->show();
    // The next colour dialog answers blue, and the click below opens it.
    f.colors.answers = {QColor(0, 0, 255)};
    w->cmdColor->click();
    w->txtLang->setText(u"ru"_s);
    w->cmdOk->click();
    QVERIFY(w->OkPressed);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.stored(u"UIlanguage"_s), u"ru"_s);
    // Blue (0, 0, 255) is stored as 0xFF0000: blue in the third byte and red in the lowest, the
    // same layout as the refused-language check.
    QCOMPARE(f.stored(u"ActiveTextBoxColor"_s), QString::number(0xFF0000));
    // A menu title taken from ru.ini shows that Save retranslated the main window.
    QCOMPARE(f.main->mnuFile->title(), u"&Файл"_s);
    QCOMPARE(f.main->windowTitle(), f.main->GetUiStr(u"Title"_s, u"frmMain"_s) + u" - ["_s +
                                        f.main->GetUiStr(u"UntitledFile"_s, u"frmMain"_s) + u"]"_s);
    QCOMPARE(f.main->ActiveColor, 0xFF0000u);
}

void TestSettingsWindow::refusedLanguageKeepsColourAndWindow_data()
{
    QTest::addColumn<QString>("name");
    // Four names that must each be refused: no matching file, an empty name, a path outside the
    // folder and a wildcard.
    QTest::newRow("no such file") << u"de"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("path elsewhere") << u"../en"_s;
    QTest::newRow("wildcard") << u"*"_s;
}

void TestSettingsWindow::refusedLanguageKeepsColourAndWindow()
{
    QFETCH(QString, name);
    SettsFixture f;
    auto w = f.open();
    w->show();
    f.colors.answers = {QColor(1, 2, 3)};
    w->cmdColor->click();
    w->txtLang->setText(name);
    w->cmdOk->click();
    // Exactly one message, with this text.
    QCOMPARE(f.messages.texts(), QStringList{kNotInstalled});
    QCOMPARE(f.messages.shown.first().title, u"Error"_s);
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Critical);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtLang->text(), name);
    // The colour is stored even though the language is refused: 1 | 2<<8 | 3<<16 = 1 + 512 +
    // 196608 = 197121. The language itself is not stored.
    QCOMPARE(f.stored(u"ActiveTextBoxColor"_s), QString::number(1 | 2 << 8 | 3 << 16));
    QCOMPARE(f.stored(u"UIlanguage"_s), u"<none>"_s);
}

void TestSettingsWindow::cancelStoresNothing()
{
    SettsFixture f;
    auto w = f.open();
    w->show();
    f.colors.answers = {QColor(9, 9, 9)};
    w->cmdColor->click();
    // A scripted nullopt answers the second dialog as cancelled.
    f.colors.answers = {std::nullopt}; // a second opening cancelled keeps the choice
    w->cmdColor->click();
    QCOMPARE(w->chosenColor(), QColor(9, 9, 9));
    w->txtLang->setText(u"ru"_s);
    w->cmdCancel->click();
    QVERIFY(!w->isVisible());
    // Cancel writes neither key, not even the colour chosen earlier.
    QCOMPARE(f.stored(u"ActiveTextBoxColor"_s), u"<none>"_s);
    QCOMPARE(f.stored(u"UIlanguage"_s), u"<none>"_s);
}

void TestSettingsWindow::selectionModeOnlyLeavesBySave()
{
    SettsFixture f;
    auto w = f.open(frmSetts::Mode::LanguageSelection);
    w->show();
    // The prompt is an Information message with an empty title.
    w->promptForLanguage();
    QCOMPARE(f.messages.texts(), QStringList{kSelectionPrompt});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Information);
    QCOMPARE(f.messages.shown.first().title, QString());
    QVERIFY(!w->cmdCancel->isEnabled());
    // In this mode both close() and Escape leave the window open; only Save hides it.
    w->close();
    QVERIFY(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->txtLang->setText(u"ru"_s);
    w->cmdOk->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(f.stored(u"UIlanguage"_s), u"ru"_s);
}

void TestSettingsWindow::saveRepaintsActivePaneWhenKeyOn()
{
    SettsFixture f;
    frmMain& m = *f.main;
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    // With the key emulator enabled, Save paints the active pane's Base colour with the chosen
    // colour.
    m.Key->setEnabled(true); // the key emulator is on
    m.ActivatePane(m.txtBottom);
    auto w = f.open();
    f.colors.answers = {QColor(10, 200, 30)};
    w->cmdColor->click();
    w->cmdOk->click();
    QCOMPARE(m.txtBottom->palette().color(QPalette::Base), QColor(10, 200, 30));
    // The pane that becomes active later takes the new colour too.
    m.ActivatePane(m.txtTop);
    QCOMPARE(m.txtTop->palette().color(QPalette::Base), QColor(10, 200, 30));

    // With the emulator off, Save leaves the active pane in the window colour.
    m.Key->setEnabled(false);
    auto again = f.open();
    f.colors.answers = {QColor(1, 1, 1)};
    again->cmdColor->click();
    again->cmdOk->click();
    // With the key off, the active pane keeps the application palette's Base colour.
    QCOMPARE(m.txtTop->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}


void TestSettingsWindow::offersInstalledLanguages()
{
    SettsFixture f;
    // Writes a further .ini file into the fixture's app folder. The completer's list must still
    // hold just en and ru.
    f.app.write(u"tonvik-defaults.ini"_s, "[Dics]\r\nDCount=0\r\n");
    auto w = f.open();
    QCompleter* offered = w->txtLang->completer();
    QVERIFY(offered);
    auto* model = qobject_cast<QStringListModel*>(offered->model());
    QVERIFY(model);
    QCOMPARE(model->stringList(), (QStringList{u"en"_s, u"ru"_s}));
    // A typed name still counts.
    w->txtLang->setText(u"ru"_s);
    w->cmdOk->click();
    QCOMPARE(f.stored(u"UIlanguage"_s), u"ru"_s);
}

void TestSettingsWindow::saveTellsTheMainWindow()
{
    SettsFixture f;
    // The fake records the calls the settings window makes. fiNa is the file name the caption is
    // expected to show after Save.
    FakeMainWindow fake(f.context());
    fake.fiNa = u"/docs/a.txt"_s;
    frmSetts w(fake, frmSetts::Mode::Normal);
    f.colors.answers = {QColor(0x11, 0x22, 0x33)};
    w.cmdColor->click();
    w.cmdOk->click();
    // Save must call TranslateUI and then ActivatePane, once each and in this order.
    QCOMPARE(fake.calls, (QStringList{u"TranslateUI"_s, u"ActivatePane"_s}));
    QCOMPARE(fake.caption, u"/docs/a.txt"_s);
    // (0x11, 0x22, 0x33) is stored as 0x332211: red goes in the low byte.
    QCOMPARE(fake.activeColor, 0x332211u);
    QCOMPARE(fake.activePane(), &fake.top);
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
