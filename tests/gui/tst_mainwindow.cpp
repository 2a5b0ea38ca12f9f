// The main window's frame: the interface translation pass, the tool row, the arrows, the
// window's smallest size, line wrapping and Qt's own texts in the interface language.
#include "app/frmSplash.h"
#include "common/MainWindowFixture.h"
#include "ui/frmSetts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every key of the translation pass with a text of its own, so a key applied to the wrong
// control shows.
QByteArray languageWithOwnTexts()
{
    // The splash window's keys come first. Label2 carries a $ that the pass fills from the
    // version: with version 2.2.0, translationRows expects T-Label1, a newline, then T-Label2
    // 2.2.0. The [frmMain] header opens the section that the loop fills.
    QByteArray ini = "[frmsplash]\r\nLabel1=T-Label1\r\nLabel2=T-Label2 $\r\n"
                     "[StartupSteps]\r\nInit=T-Init\r\n[frmMain]\r\n";
    // Each key gets the value T- followed by the key itself, e.g. mnuFile=T-mnuFile, so a test can
    // predict every translated text from the key alone. The lowercase keys chkpros, mnudicman,
    // lblwpm and cmdkey belong to controls named differently, as the rows of translationRows_data
    // show.
    for (const char* key :
         {"lblDic", "Title", "cmdDic", "chkRevert", "mnuFile", "mnuEdit", "mnuView", "mnuHelp", "mnuFileNew",
          "mnuFileOpen", "mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuFileExit", "mnuEditUndo", "mnuCut",
          "mnuCopy", "mnuPaste", "mnuEditPasteDT", "mnuEditFind", "mnuEditSelectall", "mnuViewOptions", "mnuProsigns",
          "mnuViewSetFont", "mnuHelpHelp", "mnuPhpBB", "mnuBug", "mnuHelpAbout", "chkpros", "mnudicman", "lblwpm",
          "cmdkey", "chkEnableKey"})
        ini += QByteArray(key) + "=T-" + key + "\r\n";
    return ini;
}

// Counts two widgets as overlapping only when both are visible. A check built on this therefore
// also passes when either widget is hidden.
bool overlap(const QWidget* a, const QWidget* b)
{
    return a->isVisible() && b->isVisible() && a->geometry().intersects(b->geometry());
}

} // namespace

// Each private slot is one Qt Test case run by QTEST_MAIN, and a slot ending in _data supplies the
// rows for the slot of the same name without it.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void translationRows_data();
    void translationRows();
    void toolRowShowsWholeTexts_data();
    void toolRowShowsWholeTexts();
    void smallestWindowKeepsControlsApart();
    void oneArrowAtStart();
    void splashFonts();
    void wrapLinesIsStored();
    void qtTextsFollowTheLanguage();
    void unwritableSettingsAreReported();
};

// One row per translated control: its object name, the Qt property the pass sets, its key in the
// language file, and the text it shows before TranslateUI runs.
void TestMainWindow::translationRows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("designed");
    // The rows of the pass after the splash window's two, with the texts shown before it.
    const struct {
        const char* control;
        const char* property;
        const char* key;
        // A QString rather than a char pointer, so rows can hold Cyrillic literals and a null
        // QString for tooltips that have no designed text.
        QString designed;
    } rows[] = {
        {"lblDic", "text", "lblDic", u"Dictionary:"_s},
        {"frmMain", "windowTitle", "Title", u"Tonvik - [Untitled]"_s},
        {"cmdDic", "toolTip", "cmdDic", u"Edit or manage dictionaries"_s},
        {"chkRevert", "toolTip", "chkRevert", QString()},
        {"mnuFile", "title", "mnuFile", u"&Файл"_s},
        {"mnuEdit", "title", "mnuEdit", u"&Правка"_s},
        {"mnuView", "title", "mnuView", u"&Вид"_s},
        {"mnuHelp", "title", "mnuHelp", u"&Справка"_s},
        {"mnuFileNew", "text", "mnuFileNew", u"&Создать"_s},
        {"mnuFileOpen", "text", "mnuFileOpen", u"&Открыть"_s},
        {"mnuFileSave", "text", "mnuFileSave", u"Со&хранить"_s},
        {"mnuFileSaveAs", "text", "mnuFileSaveAs", u"Сохранить к&ак..."_s},
        {"mnuFilePrint", "text", "mnuFilePrint", u"&Печать..."_s},
        {"mnuFileExit", "text", "mnuFileExit", u"&Выход"_s},
        {"mnuEditUndo", "text", "mnuEditUndo", u"&Отменить"_s},
        {"mnuCut", "text", "mnuCut", u"&Вырезать"_s},
        {"mnuCopy", "text", "mnuCopy", u"&Копировать"_s},
        {"mnuPaste", "text", "mnuPaste", u"В&ставить"_s},
        {"mnuEditPasteDT", "text", "mnuEditPasteDT", u"Вставить &дату и время"_s},
        {"mnuEditFind", "text", "mnuEditFind", u"&Поиск/замена текста..."_s},
        {"mnuEditSelectall", "text", "mnuEditSelectall", u"В&ыделить весь текст"_s},
        {"mnuViewOptions", "text", "mnuViewOptions", u"&Настройки..."_s},
        {"mnuProsigns", "text", "mnuProsigns", u"&Специальные коды (prosigns)"_s},
        {"mnuViewSetFont", "text", "mnuViewSetFont", u"Выбор &шрифта..."_s},
        {"mnuHelpHelp", "text", "mnuHelpHelp", u"&Справка"_s},
        {"mnuPhpBB", "text", "mnuPhpBB", u"&Форум технической поддержки"_s},
        {"mnuBug", "text", "mnuBug", u"Сообщить об о&шибке автору..."_s},
        {"mnuHelpAbout", "text", "mnuHelpAbout", u"&О программе"_s},
        {"chkPros", "toolTip", "chkpros", QString()},
        {"mnuDicMan", "text", "mnudicman", u"Dicman"_s},
        {"lblWPM", "text", "lblwpm", u"слов/мин"_s},
        {"Key", "text", "cmdkey", u".-"_s},
        {"chkEnableKey", "toolTip", "chkEnableKey", QString()},
    };
    // The key doubles as the row name, so a failure names it, e.g. translationRows(mnuFileSave);
    // the keys differ from row to row.
    for (const auto& r : rows)
        QTest::newRow(r.key) << QString::fromLatin1(r.control) << QByteArray(r.property)
                             << QString::fromLatin1(r.key) << r.designed;
}

// Checks one control before and after the pass, then runs the pass again with a set version. Every
// row therefore also repeats the splash window's check.
void TestMainWindow::translationRows()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QString, key);
    QFETCH(QString, designed);
    MainWindowFixture f(languageWithOwnTexts());
    frmMain& w = f.create();
    // The window itself is taken directly because findChild searches only an object's descendants,
    // never the object it is called on.
    QObject* target = control == u"frmMain" ? &w : w.findChild<QObject*>(control);
    QVERIFY(target);
    // Before TranslateUI the control must still show its designed text, so a key applied too early
    // to this property fails here.
    QCOMPARE(target->property(property.constData()).toString(), designed);
    w.TranslateUI();
    // After the pass the property must hold exactly T- and this row's key; a control that received
    // another key's text would show that other key's name.
    QCOMPARE(target->property(property.constData()).toString(), u"T-"_s + key);
    // The splash window's rows come along.
    w.version = Version{2, 2, 0};
    w.TranslateUI();
    QCOMPARE(w.Splash()->lblApp->text(), u"T-Label1\nT-Label2 2.2.0"_s);
    QCOMPARE(w.Splash()->lblStep->text(), u"T-Init"_s);
}

// The same layout check runs once per interface language, since the row's widths follow each
// language's texts.
void TestMainWindow::toolRowShowsWholeTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << u"en"_s;
    QTest::newRow("Russian") << u"ru"_s;
}

void TestMainWindow::toolRowShowsWholeTexts()
{
    QFETCH(QString, language);
    // en.ini is the fixture's language file, and ru.ini is installed beside it so that the
    // UIlanguage setting can pick either one.
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.installShipped({u"ru.ini"_s});
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, language);
    f.settings->write(u"Dics"_s, u"DCount"_s, u"2"_s);
    // Two dictionaries with long descriptions give cmbDic real item text, which the width checks
    // below measure.
    f.listDictionary(1, f.app.write(u"a.dic"_s, "A\r\n.-\r\n"), u"International Morse (as keyed)"_s);
    f.listDictionary(2, f.app.write(u"b.dic"_s, "A\r\n.-\r\n"), u"Russian-Latin"_s);
    frmMain& w = f.open();
    w.TranslateUI();
    w.show();
    // Widths are compared only once the window is shown and exposed, so each control already has
    // its laid-out geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Each text fits its control whole.
    QVERIFY(w.lblDic->fontMetrics().horizontalAdvance(w.lblDic->text()) <= w.lblDic->width());
    // Whatever part of the size hint the first item's text does not take is the arrow and frame.
    // If it is positive, the hint leaves room beyond the text itself.
    const int arrowAndFrame = w.cmbDic->sizeHint().width() -
                              w.cmbDic->fontMetrics().horizontalAdvance(w.cmbDic->itemText(0));
    QVERIFY(arrowAndFrame > 0);
    QVERIFY(w.cmbDic->width() >= w.cmbDic->sizeHint().width());
    QVERIFY(w.lblWPM->width() >= w.lblWPM->fontMetrics().horizontalAdvance(w.lblWPM->text()));

    // Left to right, no control covers the next; the label still ends where the list begins.
    const QList<QWidget*> row = {w.lblDic, w.cmbDic, w.chkRevert, w.cmdDic, w.chkPros, w.Line1,
                                 w.chkEnableKey, w.Key, w.txtWPM, w.sbWPM, w.lblWPM};
    // Each control is compared with the one before it. QRect::right() is the last column inside a
    // widget, so neighbours may share at most one column, or two at cmbDic with the tolerance.
    for (qsizetype i = 1; i < row.size(); ++i) {
        const int tolerance = row[i] == w.cmbDic ? 1 : 0; // the designed row overlaps by 15 twips
        QVERIFY2(row[i - 1]->geometry().right() <= row[i]->geometry().left() + tolerance,
                 qPrintable(row[i - 1]->objectName() + u" covers "_s + row[i]->objectName()));
    }
}

// Asks for a window far below any usable size, then checks that the window stays larger and that
// its controls keep apart.
void TestMainWindow::smallestWindowKeepsControlsApart()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
    frmMain& w = f.open();
    w.TranslateUI();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(120, 80);
    // qWait(0) lets the resize and layout events run before any geometry is read.
    QTest::qWait(0);
    QVERIFY(w.width() > 120);
    // Both arrows stand right of the tool row and the panes keep some room.
    for (QLabel* arrow : {w.optA, w.optB}) {
        for (QWidget* other : {static_cast<QWidget*>(w.chkPros), static_cast<QWidget*>(w.lblWPM),
                               static_cast<QWidget*>(w.sbWPM)})
            QVERIFY2(!arrow->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }
    // With a font line of 15 pixels, the upper pane needs at least 45 pixels and the lower pane at
    // least 30.
    QVERIFY(w.txtTop->height() >= 3 * w.txtTop->fontMetrics().height());
    QVERIFY(w.txtBottom->height() >= 2 * w.txtBottom->fontMetrics().height());
    // overlap is false when either widget is hidden, so this line also passes when fraMorz is not
    // shown.
    QVERIFY(!overlap(w.txtTop, w.fraMorz));
}

void TestMainWindow::oneArrowAtStart()
{
    MainWindowFixture f;
    frmMain& w = f.open();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The upper pane is active: only the arrow pointing down shows.
    QVERIFY(w.optB->isVisible());
    QVERIFY(!w.optA->isVisible());
}

void TestMainWindow::splashFonts()
{
    // Constructed alone, without a main window, so the fonts checked are the ones the splash
    // window has from construction.
    frmSplash splash;
    // 14.25 and 9.75 are multiples of 0.25 and so exact in binary; the doubles can be compared for
    // equality without rounding trouble.
    QCOMPARE(splash.lblApp->font().pointSizeF(), 14.25);
    QVERIFY(splash.lblApp->font().bold());
    QCOMPARE(splash.lblStep->font().pointSizeF(), 9.75);
    QVERIFY(splash.lblStep->font().italic());
}

void TestMainWindow::wrapLinesIsStored()
{
    // One fixture keeps the settings across two windows, so the second window reads what the first
    // one stored.
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    {
        frmMain& w = f.open();
        w.TranslateUI();
        QCOMPARE(w.mnuViewWrap->text(), u"&Wrap Lines"_s);
        QVERIFY(!w.mnuViewWrap->isChecked());
        QCOMPARE(w.txtTop->lineWrapMode(), QPlainTextEdit::NoWrap);
        // trigger() on a checkable action toggles it and runs its handler, as a menu click would.
        w.mnuViewWrap->trigger();
        QCOMPARE(w.txtTop->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(w.txtBottom->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // The 1 is already stored while the first window is still open, so the setting is written
        // at the toggle, not on closing.
        QCOMPARE(f.settings->read(u"options"_s, u"WrapLines"_s, {}), u"1"_s);
    }
    // Destroys the first window before the second one opens, so the two never exist at the same
    // time.
    f.window.reset();
    frmMain& again = f.open();
    // The new window starts checked and wrapped from the stored 1, and turning wrapping off writes
    // 0.
    QVERIFY(again.mnuViewWrap->isChecked());
    QCOMPARE(again.txtBottom->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    again.mnuViewWrap->trigger();
    QCOMPARE(again.txtTop->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(f.settings->read(u"options"_s, u"WrapLines"_s, {}), u"0"_s);
}

void TestMainWindow::qtTextsFollowTheLanguage()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.installShipped({u"ru.ini"_s});
    frmMain& w = f.create();
    // A fresh message box on each call, so its standard buttons take their texts from whatever
    // language is active at that moment.
    auto yesText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The three texts are joined with | so that one comparison covers all of them, e.g.
        // &Yes|&No|Cancel.
        return box.button(QMessageBox::Yes)->text() + u'|' + box.button(QMessageBox::No)->text() + u'|' +
               box.button(QMessageBox::Cancel)->text();
    };
    w.TranslateUI();
    QCOMPARE(yesText(), u"&Yes|&No|Cancel"_s);
    // The language changes only through the setting, and the next TranslateUI picks it up.
    // Switching back to en must bring back Qt's English texts rather than keep the Russian ones.
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    w.TranslateUI();
    QCOMPARE(yesText(), u"&Да|&Нет|Отмена"_s);
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"en"_s);
    w.TranslateUI();
    QCOMPARE(yesText(), u"&Yes|&No|Cancel"_s);
}

void TestMainWindow::unwritableSettingsAreReported()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.installShipped({u"ru.ini"_s});
    frmMain& w = f.open();
    w.TranslateUI();
    // A folder where the settings file should be: every write fails.
    const QString file = f.settings->fileName();
    // The file is removed first because mkpath cannot turn an existing file into a folder.
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    const QString told = u"The settings could not be saved to the file "_s + file +
                         u". Check that its folder can be written and that the disk is not full."_s;

    // Toggling wrapping writes options/WrapLines, the first write to fail, and must give exactly
    // one warning naming the file.
    w.mnuViewWrap->trigger();
    QCOMPARE(f.messages.texts(), QStringList{told});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);

    // While the file keeps failing, further writes are not reported again.
    f.messages.clear();
    // Each text change writes the WPM value. Both writes fail, yet neither is reported.
    w.txtWPM->setText(u"12"_s);
    w.txtWPM->setText(u"14"_s);
    QVERIFY(f.messages.shown.isEmpty());
    // Once a write got through, the next failure is told again.
    QVERIFY(QDir(file).removeRecursively());
    // With the folder gone, the write of 16 succeeds and can be read back, and that success ends
    // the silent spell.
    w.txtWPM->setText(u"16"_s);
    QCOMPARE(f.settings->read(u"options"_s, u"WPM"_s, {}), u"16"_s);
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    // With the folder back, the write of 18 fails, and because the previous write succeeded, the
    // same warning appears again.
    w.txtWPM->setText(u"18"_s);
    QCOMPARE(f.messages.texts(), QStringList{told});

    // A colour and a language that cannot be stored are reported; the language still counts
    // for this run, so the second report is already in Russian.
    f.messages.clear();
    frmSetts settings(w, frmSetts::Mode::Normal);
    settings.show();
    settings.txtLang->setText(u"ru"_s);
    settings.cmdOk->click();
    QCOMPARE(f.messages.texts(),
             (QStringList{u"Не удалось сохранить настройки в файл "_s + file +
                                    u". Проверьте, что в его папку можно писать и что диск не заполнен."_s}));
    // A failed write does not stop the dialog from applying: OkPressed is set and the menus
    // already show Russian.
    QVERIFY(settings.OkPressed);
    QCOMPARE(w.mnuFile->title(), u"&Файл"_s);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
