// The dictionary manager, the installation window and the dictionary editor, driven offscreen
// with scripted message boxes and dialogs; and how the main window and the start-up use them.
#include "app/Startup.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "dict/frmAddDic.h"
#include "dict/frmDicMan.h"
#include "dict/frmEditDic.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// Drives the dictionary manager (frmDicMan), the installation window (frmAddDic) and the editor
// (frmEditDic) against a settings store whose section kDics keeps DCount and, for each entry
// numbered from 1, D<i>name and D<i>file. DictFixture fills that store and builds a FakeMainWindow
// whose recorded calls show whether the main dictionary list was rebuilt or the main window was
// asked to close. Message boxes and file dialogs come from scripted services: they hand out queued
// answers in order and record each request. whenModal must be armed before the call that opens a
// modal window, because that call blocks in the window's own event loop until the scripted action
// closes it. The last tests use the real frmMain and Startup with a command line.
const QString kDics = u"Dics"_s;
// The question the manager asks before removing an entry; removal_data replaces '$' with the
// selected entry's name to build each row's expected text.
const QString kDelAsk = u"Remove the dictionary \"$\" from the list? The dictionary file itself will not be deleted."_s;

// A program folder with the shipped language files, a store listing the given names (files
// "f<i>.dic" in the program folder, not written) and a stand-in main window.
struct DictFixture : MainWindowFixture {
    // Built last in the constructor, after the store is filled, so every window given *main sees
    // the prepared list from the start.
    std::unique_ptr<FakeMainWindow> main;

    // For {"A","B"} this writes D1name=A and D1file=<program folder>/f1.dic, then the same for
    // entry 2, and DCount=2. With no names DCount is "0". The .dic files are not created, so a
    // test that opens the editor must write them first or expect the missing-file warning.
    explicit DictFixture(const QStringList& names = {}) : MainWindowFixture(shippedFile(u"en.ini"_s))
    {
        installShipped({u"ru.ini"_s});
        // Entries are numbered from 1 while names is 0-based, hence names[i - 1].
        for (int i = 1; i <= names.size(); ++i)
            listDictionary(i, app.path(u"f%1.dic"_s.arg(i)), names[i - 1]);
        // DCount is written after the entries; tests that need the "no list" case remove it again
        // afterwards.
        settings->write(kDics, u"DCount"_s, QString::number(names.size()));
        main = std::make_unique<FakeMainWindow>(context());
    }

    QString stored(const QString& key) const { return settings->read(kDics, key, u"<none>"_s); }
    QStringList listed() const
    {
        // Reads the list back through DicList, the same reader the windows use, rather than
        // reading the keys one by one.
        const DicList list = DicList::read(*settings);
        // Position 0 is skipped and count() names are taken, which matches the 1-based numbering
        // of entries.
        return list.names.mid(1, list.count());
    }
    // Each rebuild of the main window's dictionary list is recorded as one "ReloadDicList" call;
    // tests compare this count to see when a window triggers a rebuild.
    int reloads() const { return static_cast<int>(main->calls.count(u"ReloadDicList"_s)); }
};

// Returns the item texts in row order, so a list widget can be compared with a QStringList in one
// step.
QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Runs `act` on the modal window of type T as soon as one is shown (other windows may run
// the event loop before it comes up).
template <typename T> void whenModal(std::function<void(T*)> act)
{
    // Both timers live on the heap because the lambda outlives this function: the caller goes on
    // to open the window, and the lambda then runs inside that window's event loop.
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
        // qobject_cast yields null while no modal window is up or while the active one is of
        // another type, so the timer keeps polling.
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // Keeps waiting for up to 10 000 ms; after that the lambda goes on with w still null so
        // the test fails instead of hanging.
        if (!w && waited->elapsed() < 10000)
            return;
        poll->stop();
        // deleteLater rather than delete, because this lambda is running from poll's own timeout
        // signal.
        poll->deleteLater();
        delete waited;
        // A null w records the failure and returns from the lambda, so act never receives a null
        // pointer.
        QVERIFY2(w, "no such modal window");
        act(w);
    });
    // Polls every 5 ms; the first check runs only after control reaches an event loop, normally
    // the modal window's exec().
    poll->start(5);
}

// Reads a whole file as raw bytes so tests can check the exact encoding and line endings that were
// saved.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened yields "<missing>", which differs from every expected content,
    // including an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// QtTest runs each private slot as one test in declaration order; a slot named X_data supplies the
// rows for X, which reads them back with QFETCH.
class TestDictWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // the manager
    void managerListsNamesAndTexts();
    void managerWithoutListDoesNotOpen();
    void removal_data();
    void removal();
    void rightClickKeepsSelection();
    void doubleClickEdits();
    void exitRebuildsMainListTitleBarCloseDoesNot();
    void exitWithoutListClosesMainWindow();
    void installFromManagerListsNewName();
    // the installation window
    void installAfterThreeEntries();
    void installWithoutCount();
    void enterAtOnceInstallsPrompt();
    void browseAndCancel();
    void catalogueOpensBrowser();
    void fullListRefused();
    void unwritableSettingsReported();
    // the editor
    void editorFourLinesOfSmallLetters();
    void editorAddedPairKeptAsTyped();
    void editorFollowsClicksOnEitherList();
    void editorChangeAndDelete();
    void editorDeleteOnlyRow();
    void editorRenameOnly();
    void editorMissingFileCreatedOnSave();
    void editorUnwritablePathKeepsRows();
    void editorEntryWithoutFile();
    void editorKeys();
    void editorOddFiles_data();
    void editorOddFiles();
    // the main window and the start-up
    void mainWindowOpensManager();
    void reloadTranslatesAgain();
    void dicmanSwitch_data();
    void dicmanSwitch();
};

void TestDictWindows::managerListsNamesAndTexts()
{
    // Three entries, so the manager's list, its names member and the store can all be compared in
    // the same order.
    DictFixture f({u"One"_s, u"Two"_s, u"Three"_s});
    frmDicMan w(*f.main);
    QVERIFY(w.Load());
    QCOMPARE(items(w.lstDics), (QStringList{u"One"_s, u"Two"_s, u"Three"_s}));
    // names must mirror the visible list row for row; later tests read names in place of the
    // widget.
    QCOMPARE(w.names, items(w.lstDics));
    QCOMPARE(w.windowTitle(), u"Dictionary Manager"_s);
    QCOMPARE(w.lnkInstall->text(), u"&Add a dictionary to this list..."_s);
    QCOMPARE(w.cmdExit->text(), u"E&xit"_s);
    QCOMPARE(w.cmdEdit->toolTip(), u"Edit the selected dictionary"_s);
    QCOMPARE(w.cmdDelete->toolTip(), u"Remove the selected dictionary from the list (its file is kept)"_s);
    QVERIFY(!w.cmdEdit->icon().pixmap(16, 16).isNull());
    QVERIFY(!w.cmdDelete->icon().pixmap(16, 16).isNull());
    // The menu title is expected as the Russian text even while the English language file is
    // loaded.
    QCOMPARE(w.mnuContext->title(), u"Контекстное меню"_s);
    QVERIFY(f.messages.shown.isEmpty());

    // In Russian the same section answers to both spellings.
    f.settings->write(u"Settings"_s, u"UIlanguage"_s, u"ru"_s);
    // Load can be called again on the same window and picks up the language currently set in the
    // store.
    QVERIFY(w.Load());
    QCOMPARE(w.windowTitle(), u"Диспетчер словарей"_s);
}

void TestDictWindows::managerWithoutListDoesNotOpen()
{
    // One entry is listed and DCount is then removed, so entry data exists but the count does not.
    DictFixture f({u"One"_s});
    f.settings->remove(kDics, u"DCount"_s);
    frmDicMan w(*f.main);
    // With no count Load returns false and warns. The store is left as it was: DCount stays absent
    // and the entry's name is still there.
    QVERIFY(!w.Load());
    QCOMPARE(f.messages.texts(), QStringList{u"Невозможно загрузить список словарей, ибо мало данных в реестре."_s});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(f.messages.shown.first().title, u"Tonvik"_s);
    QVERIFY(!f.settings->contains(kDics, u"DCount"_s));
    QCOMPARE(f.stored(u"D1name"_s), u"One"_s);
}

void TestDictWindows::removal_data()
{
    QTest::addColumn<QStringList>("names");
    // Rows are 0-based, so the entry removed is number row + 1 and its file is f<row + 1>.dic.
    QTest::addColumn<int>("row"); // -1: none selected
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("removedFile"); // empty: none
    const QStringList abcd{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QString ask = kDelAsk;
    // Row 1 of four selects B, the second entry, so f2.dic is the file that must disappear from
    // the list.
    QTest::newRow("middle of four") << abcd << 1 << true << QStringList{u"A"_s, u"C"_s, u"D"_s}
                                    << QString(ask).replace(u'$', u"B"_s) << u"f2.dic"_s;
    QTest::newRow("last") << abcd << 3 << true << QStringList{u"A"_s, u"B"_s, u"C"_s}
                          << QString(ask).replace(u'$', u"D"_s) << u"f4.dic"_s;
    QTest::newRow("only") << QStringList{u"A"_s} << 0 << true << QStringList() << QString(ask).replace(u'$', u"A"_s)
                          << u"f1.dic"_s;
    // Both X entries have the same name; row 2 selects the second one, so f3.dic must go and
    // f2.dic must stay. This proves removal goes by position, not by name.
    QTest::newRow("duplicate names") << QStringList{u"A"_s, u"X"_s, u"X"_s} << 2 << true << QStringList{u"A"_s, u"X"_s}
                                     << QString(ask).replace(u'$', u"X"_s) << u"f3.dic"_s;
    // Answering No asks the same question but leaves all four entries in place.
    QTest::newRow("answered No") << abcd << 1 << false << abcd << QString(ask).replace(u'$', u"B"_s) << QString();
    // With no row selected the manager shows a plain Ok notice and asks nothing.
    QTest::newRow("no selection") << abcd << -1 << true << abcd
                                  << u"Please select the dictionary to remove from the list first."_s << QString();
}

void TestDictWindows::removal()
{
    QFETCH(QStringList, names);
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, after);
    QFETCH(QString, message);
    QFETCH(QString, removedFile);
    DictFixture f(names);
    frmDicMan w(*f.main);
    QVERIFY(w.Load());
    if (row >= 0)
        w.lstDics->setCurrentRow(row);
    // One scripted reply, which the removal question uses up.
    f.messages.answers = {yes ? MessageService::Answer::Yes : MessageService::Answer::No};
    w.cmdDelete->click();

    QCOMPARE(f.messages.texts(), QStringList{message});
    const ScriptedMessageService::Shown& shown = f.messages.shown.first();
    QCOMPARE(shown.icon, MessageService::Icon::Warning);
    QCOMPARE(shown.title, QString());
    // A selected row leads to a Yes/No question; no selection leads to an Ok notice.
    QCOMPARE(shown.buttons, row >= 0 ? MessageService::Buttons::YesNo : MessageService::Buttons::Ok);
    QCOMPARE(f.listed(), after);
    QCOMPARE(items(w.lstDics), after);
    // DCount must follow the new length, for example 4 → 3 after one removal.
    QCOMPARE(f.stored(u"DCount"_s), QString::number(after.size()));
    if (removedFile.isEmpty()) {
        // When nothing was removed, the main window's list is not rebuilt.
        QCOMPARE(f.reloads(), 0);
        return;
    }
    // The entry at the selected position went, whatever its name, and nothing is left
    // behind the new last entry.
    for (int i = 1; i <= after.size(); ++i)
        QVERIFY(f.stored(u"D%1file"_s.arg(i)) != f.app.path(removedFile));
    // Entries are compacted, so the old last number (names.size(), e.g. 4 when B is removed from
    // four) must hold neither a name nor a file.
    QVERIFY(!f.settings->contains(kDics, u"D%1name"_s.arg(names.size())));
    QVERIFY(!f.settings->contains(kDics, u"D%1file"_s.arg(names.size())));
    QCOMPARE(f.reloads(), 1); // the main window's list follows at once
}

void TestDictWindows::rightClickKeepsSelection()
{
    DictFixture f({u"A"_s, u"B"_s, u"C"_s});
    frmDicMan w(*f.main);
    QVERIFY(w.Load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.lstDics->setCurrentRow(0);
    // The third row's centre is used so the right-click lands on a row other than the selected
    // one.
    const QPoint onThird = w.lstDics->visualItemRect(w.lstDics->item(2)).center();
    QTest::mouseClick(w.lstDics->viewport(), Qt::RightButton, {}, onThird);
    // A right-click does not move the current row or the selection; both stay on row 0.
    QCOMPARE(w.lstDics->currentRow(), 0);
    QCOMPARE(w.lstDics->selectedItems(), QList<QListWidgetItem*>{w.lstDics->item(0)});
    QTRY_VERIFY(w.mnuContext->isVisible());
    // Only install and edit are offered.
    QVERIFY(w.mnuAddDic->isVisible());
    QVERIFY(w.mnuEditDic->isVisible());
    // The delete action exists but is not shown in this menu.
    QVERIFY(!w.mnuDelDic->isVisible());
    w.mnuContext->hide();

    // With nothing selected, the menu's Edit warns.
    w.lstDics->clearSelection();
    QTest::mouseClick(w.lstDics->viewport(), Qt::RightButton, {}, onThird);
    QVERIFY(w.lstDics->selectedItems().isEmpty());
    QTRY_VERIFY(w.mnuContext->isVisible());
    // Triggering Edit with nothing selected shows a warning with an empty title and opens no
    // editor.
    w.mnuEditDic->trigger();
    w.mnuContext->hide();
    QCOMPARE(f.messages.texts(), QStringList{u"Please select a dictionary in the list first."_s});
    QCOMPARE(f.messages.shown.first().title, QString());
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
}

void TestDictWindows::doubleClickEdits()
{
    DictFixture f({u"A"_s, u"B"_s});
    // The second entry's file is written, so the editor opens without the missing-file warning.
    f.app.write(u"f2.dic"_s, "a\r\n.-\r\n");
    frmDicMan w(*f.main);
    QVERIFY(w.Load());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int editedEntry = 0;
    // Armed before the double-click because the editor runs modally inside the double-click
    // handler and blocks until cmdSave closes it.
    whenModal<frmEditDic>([&](frmEditDic* editor) {
        editedEntry = editor->dicID;
        editor->txtTitle->setText(u"B renamed"_s);
        editor->cmdSave->click();
    });
    const QPoint onSecond = w.lstDics->visualItemRect(w.lstDics->item(1)).center();
    // The single click makes row 1 current before the double-click on the same spot.
    QTest::mouseClick(w.lstDics->viewport(), Qt::LeftButton, {}, onSecond);
    QTest::mouseDClick(w.lstDics->viewport(), Qt::LeftButton, {}, onSecond);
    // dicID is the entry number, so row 1 maps to entry 2.
    QCOMPARE(editedEntry, 2);
    // The new name shows at once.
    QCOMPARE(items(w.lstDics), (QStringList{u"A"_s, u"B renamed"_s}));
    QVERIFY(f.messages.shown.isEmpty());
}

void TestDictWindows::exitRebuildsMainListTitleBarCloseDoesNot()
{
    DictFixture f({u"A"_s});
    {
        frmDicMan w(*f.main);
        QVERIFY(w.Load());
        w.show();
        // close(), as from the title bar, hides the window without rebuilding the main list.
        w.close();
        QCOMPARE(f.reloads(), 0);
    }
    // Exit and Escape must each accept the dialog and each trigger one rebuild, giving 2 in total.
    for (const bool byEsc : {false, true}) {
        frmDicMan w(*f.main);
        QVERIFY(w.Load());
        w.show();
        if (byEsc)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.cmdExit->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), QDialog::Accepted);
    }
    QCOMPARE(f.reloads(), 2);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestDictWindows::exitWithoutListClosesMainWindow()
{
    for (const bool mainCloses : {true, false}) {
        DictFixture f({u"A"_s});
        // closes sets whether the fake main window really closes when it is asked to.
        f.main->closes = mainCloses;
        frmDicMan w(*f.main);
        QVERIFY(w.Load());
        w.show();
        // The count is removed after Load, so only the Exit step finds the list unreadable.
        f.settings->remove(kDics, u"DCount"_s);
        w.cmdExit->click();
        QCOMPARE(f.messages.texts(),
                 QStringList{u"The list of installed dictionaries cannot be loaded.\r\nStart the program once with "
                             "the /fixdic switch to restore the default list, then start it again."_s});
        QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Critical);
        // In both runs the main window is asked to close after the critical message.
        QVERIFY(f.main->calls.contains(u"closeMainWindow"_s));
        // With the main window the program ends; a main window that stays keeps the manager.
        QCOMPARE(w.isVisible(), !mainCloses);
    }
}

void TestDictWindows::installFromManagerListsNewName()
{
    DictFixture f({u"A"_s, u"B"_s});
    frmDicMan w(*f.main);
    QVERIFY(w.Load());
    w.show();
    // lnkInstall opens frmAddDic modally; this scripted action fills it in and installs, so the
    // click returns once the entry is stored.
    whenModal<frmAddDic>([&](frmAddDic* add) {
        add->txtFiNa->setText(f.app.path(u"new.dic"_s));
        add->txtTitle->setText(u"New"_s);
        add->cmdGo->click();
    });
    w.lnkInstall->click();
    // The new entry is appended as the third name, after the two already listed.
    QCOMPARE(items(w.lstDics), (QStringList{u"A"_s, u"B"_s, u"New"_s}));

    // Cancelled from the pop-up menu: the list is read again and stays.
    whenModal<frmAddDic>([](frmAddDic* add) { add->Command1->click(); });
    w.mnuAddDic->trigger();
    QCOMPARE(items(w.lstDics), (QStringList{u"A"_s, u"B"_s, u"New"_s}));
    QCOMPARE(f.stored(u"DCount"_s), u"3"_s);
}

void TestDictWindows::installAfterThreeEntries()
{
    DictFixture f({u"A"_s, u"B"_s, u"C"_s});
    frmAddDic w(*f.main);
    // dicCount is read when the window is built, so changes to the store made after construction
    // are not seen.
    QCOMPARE(w.dicCount, 3);
    QCOMPARE(w.windowTitle(), u"Install a New Dictionary"_s);
    QCOMPARE(w.cmdGo->text(), u"&Install the dictionary!"_s);
    QCOMPARE(w.lblInternet->toolTip(), u"Download dictionaries from the internet"_s);
    w.txtFiNa->setText(u"/somewhere/x.dic"_s);
    w.txtTitle->setText(u"X"_s);
    w.cmdGo->click();
    QCOMPARE(w.result(), QDialog::Accepted);
    // The new entry takes number dicCount + 1, here 3 + 1 = 4.
    QCOMPARE(f.stored(u"D4file"_s), u"/somewhere/x.dic"_s);
    QCOMPARE(f.stored(u"D4name"_s), u"X"_s);
    QCOMPARE(f.stored(u"DCount"_s), u"4"_s);
    QCOMPARE(f.listed(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"X"_s}));
    // Written to disk, not only kept in memory.
    SettingsStore again(f.settings->fileName());
    QCOMPARE(again.read(kDics, u"D4name"_s, {}), u"X"_s);
}

void TestDictWindows::installWithoutCount()
{
    DictFixture f;
    // Without DCount the window counts 0 entries and writes the new one as entry 1.
    f.settings->remove(kDics, u"DCount"_s);
    frmAddDic w(*f.main);
    QCOMPARE(w.dicCount, 0);
    w.txtFiNa->setText(u"/x.dic"_s);
    w.cmdGo->click();
    QCOMPARE(f.stored(u"D1file"_s), u"/x.dic"_s);
    // An empty title is stored as the default name.
    QCOMPARE(f.stored(u"D1name"_s), u"Untitled dictionary"_s);
    QCOMPARE(f.stored(u"DCount"_s), u"1"_s);
}

void TestDictWindows::enterAtOnceInstallsPrompt()
{
    DictFixture f({u"A"_s});
    frmAddDic w(*f.main);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.txtFiNa->setFocus();
    // Return in the path box accepts the window; the box's prompt text, never changed, is stored
    // as the file.
    QTest::keyClick(w.txtFiNa, Qt::Key_Return);
    QCOMPARE(w.result(), QDialog::Accepted);
    // One entry existed, so the new one is entry 2.
    QCOMPARE(f.stored(u"D2file"_s), u"Type a file name or press the \"Browse...\" button"_s);
    QCOMPARE(f.stored(u"D2name"_s), u"Untitled dictionary"_s);
    QCOMPARE(f.stored(u"DCount"_s), u"2"_s);
}

void TestDictWindows::browseAndCancel()
{
    DictFixture f;
    frmAddDic w(*f.main);
    // A first Cancel empties the path box; later ones show the file chosen before.
    w.cmdBrowse->click();
    QCOMPARE(w.txtFiNa->text(), QString());
    // Queued answers are used in order: a chosen path, then an empty one standing for Cancel.
    f.dialogs.answers = {u"/dics/a.dic"_s, QString()};
    w.cmdBrowse->click();
    QCOMPARE(w.txtFiNa->text(), u"/dics/a.dic"_s);
    w.txtFiNa->setText(u"typed"_s);
    // The empty answer puts back the path chosen earlier, not the text typed since.
    w.cmdBrowse->click();
    QCOMPARE(w.txtFiNa->text(), u"/dics/a.dic"_s);
    // One request per click, three in all, each of the Open kind.
    QCOMPARE(f.dialogs.requests.size(), 3);
    QCOMPARE(f.dialogs.requests.first().kind, FileDialogService::Kind::Open);
    // The filter of the language file.
    QCOMPARE(f.dialogs.requests.first().filters.size(), 2);
    QVERIFY(f.dialogs.requests.first().filters.first().contains(u"*.dic"_s));
    // Browsing alone never writes an entry.
    QVERIFY(!f.settings->contains(kDics, u"D1file"_s));
}

void TestDictWindows::catalogueOpensBrowser()
{
    DictFixture f;
    frmAddDic w(*f.main);
    w.show();
    // One click hands exactly one address to the desktop service and leaves the window open.
    w.lblInternet->click();
    QCOMPARE(f.desktop.urls, QList<QUrl>{QUrl(u"https://tonvik.example.org/lettora_dics/index.php?tonvik=1"_s)});
    QVERIFY(w.isVisible());
    QCOMPARE(w.lblInternet->cursor().shape(), Qt::PointingHandCursor);
}

void TestDictWindows::fullListRefused()
{
    QStringList fifty;
    // Fifty entries, which is as many as the list can hold.
    for (int i = 1; i <= 50; ++i)
        fifty << u"N%1"_s.arg(i);
    DictFixture f(fifty);
    frmAddDic w(*f.main);
    w.show();
    // Installing into a full list is refused with a message, and the window stays open.
    w.cmdGo->click();
    QCOMPARE(f.messages.texts(), QStringList{u"The list already holds 50 dictionaries, as many as it can show. "
                                             "Remove one from the list before adding another."_s});
    QVERIFY(w.isVisible());
    QCOMPARE(f.stored(u"DCount"_s), u"50"_s);
    // Nothing is written at number 51, and DCount stays 50.
    QVERIFY(!f.settings->contains(kDics, u"D51file"_s));
}

void TestDictWindows::unwritableSettingsReported()
{
    DictFixture f({u"A"_s});
    // sync makes sure the file exists on disk before it is removed.
    QVERIFY(f.settings->sync());
    // The settings file turns into a folder: nothing can be written there any more.
    QVERIFY(QFile::remove(f.settings->fileName()));
    // A folder now has the settings file's name, so any write to the store fails.
    QVERIFY(QDir().mkdir(f.settings->fileName()));
    frmAddDic w(*f.main);
    w.show();
    // The failed write is reported and the window stays open.
    w.cmdGo->click();
    QCOMPARE(f.messages.texts(),
             QStringList{u"The dictionary could not be added: the settings file cannot be written."_s});
    QVERIFY(w.isVisible());
}

void TestDictWindows::editorFourLinesOfSmallLetters()
{
    DictFixture f({u"Small"_s});
    // Letter and code lines alternate in the file: the letters fill lstDic[0] and the codes fill
    // lstDic[1].
    const QString path = f.app.write(u"f1.dic"_s, "a\r\n.-\r\nb\r\n-...\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    QCOMPARE(w.windowTitle(), u"Edit Dictionary"_s);
    QCOMPARE(w.cmdSave->text(), u"&Save"_s);
    QCOMPARE(w.txtTitle->text(), u"Small"_s);
    QCOMPARE(w.txtFiNa->text(), path);
    // Loaded letters are shown upper-case: "a" and "b" become "A" and "B".
    QCOMPARE(items(w.lstDic[0]), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(items(w.lstDic[1]), (QStringList{u".-"_s, u"-..."_s}));
    // A loaded file's path is fixed.
    QVERIFY(w.txtFiNa->isReadOnly());
    QVERIFY(w.cmdSelectF->isHidden());
    // With no current row, Edit and Delete start disabled.
    QVERIFY(!w.cmdEdit->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
    w.cmdSave->click();
    QCOMPARE(w.result(), QDialog::Accepted);
    // Saving writes the pairs back upper-cased, each line ending in CRLF.
    QCOMPARE(fileBytes(path), QByteArray("A\r\n.-\r\nB\r\n-...\r\n"));
    QCOMPARE(f.stored(u"D1file"_s), path);
    QCOMPARE(f.stored(u"D1name"_s), u"Small"_s);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestDictWindows::editorAddedPairKeptAsTyped()
{
    DictFixture f({u"D"_s});
    const QString path = f.app.write(u"f1.dic"_s, "A\r\n.-\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    // txtEdit[0] and txtEdit[1] are the letter box and the code box of the pair being added.
    w.txtEdit[0]->setText(u"c"_s);
    w.txtEdit[1]->setText(u"-.-."_s);
    w.cmdAdd->click();
    QCOMPARE(items(w.lstDic[0]), (QStringList{u"A"_s, u"c"_s}));
    // Adding keeps the current row: there is still none.
    QCOMPARE(w.currentRow(), -1);
    w.cmdSave->click();
    // A pair added by hand is saved exactly as typed; only loaded letters are upper-cased.
    QCOMPARE(fileBytes(path), QByteArray("A\r\n.-\r\nc\r\n-.-.\r\n"));
}

void TestDictWindows::editorFollowsClicksOnEitherList()
{
    DictFixture f({u"D"_s});
    f.app.write(u"f1.dic"_s, "A\r\n.-\r\nB\r\n-...\r\nC\r\n-.-.\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The click goes to the code list so the test can show that the letter list follows it.
    QTest::mouseClick(w.lstDic[1]->viewport(), Qt::LeftButton, {},
                      w.lstDic[1]->visualItemRect(w.lstDic[1]->item(1)).center());
    QCOMPARE(w.lstDic[0]->currentRow(), 1);
    QCOMPARE(w.txtEdit[0]->text(), u"B"_s);
    QCOMPARE(w.txtEdit[1]->text(), u"-..."_s);
    // Both lists and currentRow() agree on row 1, and both boxes show that row's pair.
    QCOMPARE(w.currentRow(), 1);
    QVERIFY(w.cmdEdit->isEnabled());
    QVERIFY(w.cmdDelete->isEnabled());
    // Clicking the row again brings back its forms after they were typed over.
    w.txtEdit[0]->setText(u"typed"_s);
    QTest::mouseClick(w.lstDic[0]->viewport(), Qt::LeftButton, {},
                      w.lstDic[0]->visualItemRect(w.lstDic[0]->item(1)).center());
    QCOMPARE(w.txtEdit[0]->text(), u"B"_s);
}

void TestDictWindows::editorChangeAndDelete()
{
    DictFixture f({u"D"_s});
    f.app.write(u"f1.dic"_s, "A\r\n.-\r\nB\r\n-...\r\nC\r\n-.-.\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    w.lstDic[0]->setCurrentRow(1);
    w.txtEdit[0]->setText(u"b2"_s);
    w.txtEdit[1]->setText(u"-.."_s);
    // cmdEdit replaces the current row's pair with the two boxes' texts, keeping its position.
    w.cmdEdit->click();
    QCOMPARE(items(w.lstDic[0]), (QStringList{u"A"_s, u"b2"_s, u"C"_s}));
    QCOMPARE(items(w.lstDic[1]), (QStringList{u".-"_s, u"-.."_s, u"-.-."_s}));

    // Delete asks with the pair; No keeps it.
    f.messages.answers = {MessageService::Answer::No};
    w.cmdDelete->click();
    QCOMPARE(f.messages.texts(),
             QStringList{u"Вы уверены, что нужно удалить следующую запись в словаре:\r\nb2=-..?"_s});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(f.messages.shown.first().title, u"Tonvik"_s);
    QCOMPARE(f.messages.shown.first().buttons, MessageService::Buttons::YesNo);
    QCOMPARE(w.lstDic[0]->count(), 3);
    // Yes removes it from both lists; the row index stays, now on the row after it.
    w.cmdDelete->click();
    QCOMPARE(items(w.lstDic[0]), (QStringList{u"A"_s, u"C"_s}));
    QCOMPARE(items(w.lstDic[1]), (QStringList{u".-"_s, u"-.-."_s}));
    // After row 1 of three is removed, row 1 now holds C in both lists.
    QCOMPARE(w.currentRow(), 1);
    QCOMPARE(w.lstDic[1]->currentRow(), 1);
    // Past the end the current row moves to the new last one.
    w.cmdDelete->click();
    QCOMPARE(items(w.lstDic[0]), QStringList{u"A"_s});
    QCOMPARE(w.currentRow(), 0);
}

void TestDictWindows::editorDeleteOnlyRow()
{
    DictFixture f({u"D"_s});
    const QString path = f.app.write(u"f1.dic"_s, "A\r\n.-\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    w.lstDic[0]->setCurrentRow(0);
    // No answers are scripted for this question; the row is still removed.
    w.cmdDelete->click();
    QCOMPARE(w.lstDic[0]->count(), 0);
    QCOMPARE(w.lstDic[1]->count(), 0);
    // No row is left to change or delete: both do nothing and are disabled.
    QVERIFY(!w.cmdDelete->isEnabled());
    QVERIFY(!w.cmdEdit->isEnabled());
    QCOMPARE(w.currentRow(), -1);
    // Called directly, past the disabled buttons, to show that they do nothing without a row.
    w.Change();
    w.Delete();
    // Only the one deletion question was shown; Change and Delete added no message.
    QCOMPARE(f.messages.shown.size(), 1);
    w.cmdSave->click();
    // Saving an empty list writes an empty file, not a missing one.
    QCOMPARE(fileBytes(path), QByteArray());
}

void TestDictWindows::editorRenameOnly()
{
    DictFixture f({u"Old"_s});
    const QString path = f.app.write(u"f1.dic"_s, "A\r\n.-\r\n");
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    w.txtTitle->setText(u"New name"_s);
    // Saving with only the title changed updates D1name and keeps D1file.
    w.cmdSave->click();
    QCOMPARE(f.stored(u"D1name"_s), u"New name"_s);
    QCOMPARE(f.stored(u"D1file"_s), path);
    // The file already held upper-case letters, so saving rewrites it unchanged.
    QCOMPARE(fileBytes(path), QByteArray("A\r\n.-\r\n"));
}

void TestDictWindows::editorMissingFileCreatedOnSave()
{
    DictFixture f({u"Lost"_s});
    // f1.dic was never written, so Open warns but still returns true with empty lists.
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    QCOMPARE(f.messages.texts(), QStringList{u"Файл словаря не найден."_s});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(w.lstDic[0]->count(), 0);
    // Without a loaded file the path can be typed in or chosen with cmdSelectF.
    QVERIFY(!w.txtFiNa->isReadOnly());
    QVERIFY(!w.cmdSelectF->isHidden());
    const QString typed = f.app.path(u"made.dic"_s);
    w.txtFiNa->setText(typed);
    w.txtEdit[0]->setText(u"Я"_s);
    w.txtEdit[1]->setText(u".-.-"_s);
    w.cmdAdd->click();
    w.cmdSave->click();
    QCOMPARE(w.result(), QDialog::Accepted);
    // A new file is Windows-1251 when every character fits.
    QCOMPARE(fileBytes(typed), QByteArray("\xdf\r\n.-.-\r\n"));
    // Saving to the new path also moves the entry's file to that path.
    QCOMPARE(f.stored(u"D1file"_s), typed);
}

void TestDictWindows::editorUnwritablePathKeepsRows()
{
    DictFixture f({u"Lost"_s});
    // A path inside folders that do not exist, so the save cannot create the file.
    const QString unwritable = f.app.path(u"no/such/folder/d.dic"_s);
    f.settings->write(kDics, u"D1file"_s, unwritable);
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    w.show();
    // Drops the messages from Open so only the save's message is counted.
    f.messages.clear();
    w.txtEdit[0]->setText(u"A"_s);
    w.txtEdit[1]->setText(u".-"_s);
    w.cmdAdd->click();
    w.txtTitle->setText(u"Renamed"_s);
    w.cmdSave->click();
    // A single Ok box with no icon reports the failure; the window stays open with its rows.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::None);
    QCOMPARE(f.messages.shown.first().buttons, MessageService::Buttons::Ok);
    QVERIFY(!f.messages.shown.first().text.isEmpty());
    QVERIFY(w.isVisible());
    QCOMPARE(items(w.lstDic[0]), QStringList{u"A"_s});
    // The file was not written, so neither is the entry.
    QCOMPARE(f.stored(u"D1name"_s), u"Lost"_s);
    QCOMPARE(f.stored(u"D1file"_s), unwritable);
}

// Entry 2 keeps its name but has no file key.
void TestDictWindows::editorEntryWithoutFile()
{
    DictFixture f({u"A"_s, u"B"_s});
    f.settings->remove(kDics, u"D2file"_s);
    frmEditDic w(*f.main, 2);
    // Open returns false after two messages: a warning about the entry, then a critical one.
    QVERIFY(!w.Open());
    QCOMPARE(f.messages.texts(), (QStringList{u"Ошибка в реестре. Словарь №2 неизвестен."_s,
                                              u"Нарушена стабильность работы Стукотона, ибо произошла ошибка.\r\n"
                                              "Сохраните данные и перезапустите Стукотон.\r\n\r\n"
                                              "Если ошибка повторится, переустановите программу."_s}));
    QCOMPARE(f.messages.shown[0].icon, MessageService::Icon::Warning);
    QCOMPARE(f.messages.shown[1].icon, MessageService::Icon::Critical);
    // The missing key is not written back.
    QVERIFY(!f.settings->contains(kDics, u"D2file"_s));

    // Through the manager the editor is never shown, and the list is read again.
    frmDicMan man(*f.main);
    QVERIFY(man.Load());
    man.lstDics->setCurrentRow(1);
    // Edit through the manager shows the same two messages, making four in all, and the manager
    // then reads the list again without change.
    man.cmdEdit->click();
    QCOMPARE(f.messages.shown.size(), 4);
    QCOMPARE(items(man.lstDics), (QStringList{u"A"_s, u"B"_s}));
}

void TestDictWindows::editorKeys()
{
    DictFixture f({u"D"_s});
    const QString path = f.app.write(u"f1.dic"_s, "a\r\n.-\r\n");
    // Escape runs first, so the file is still lower-case when the Enter run reopens it.
    for (const bool enter : {false, true}) {
        frmEditDic w(*f.main, 1);
        QVERIFY(w.Open());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txtEdit[1]->setFocus();
        // The key goes to the code box, so Return and Escape reach the dialog from inside a text
        // box.
        QTest::keyClick(w.txtEdit[1], enter ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        // Esc leaves the file as it was; Enter saves it (upper-cased as loaded).
        QCOMPARE(fileBytes(path), enter ? QByteArray("A\r\n.-\r\n") : QByteArray("a\r\n.-\r\n"));
    }
}

void TestDictWindows::editorOddFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // rows is the number of letter/code pairs loaded into each list.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray();
    // A last letter without a code line still makes a row; saving writes its empty code as an
    // empty CRLF line.
    QTest::newRow("odd line count") << QByteArray("A\r\n.-\r\nB") << 2 << QByteArray("A\r\n.-\r\nB\r\n\r\n");
    // A UTF-8 file and a Windows-1251 file are each saved back in their own encoding.
    QTest::newRow("UTF-8") << QByteArray("Я\r\n.-.-\r\n") << 1 << QByteArray("Я\r\n.-.-\r\n");
    QTest::newRow("Windows-1251") << QByteArray("\xdf\r\n.-.-\r\n") << 1 << QByteArray("\xdf\r\n.-.-\r\n");
    // Explicit lengths are needed because the bytes contain a NUL.
    QTest::newRow("binary") << QByteArray("\x00\x01\x98\xff\r\n\x7f", 7) << 1
                            << QByteArray("\x00\x01\x98\xdf\r\n\x7f\r\n", 9);
}

void TestDictWindows::editorOddFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QByteArray, saved);
    DictFixture f({u"D"_s});
    const QString path = f.app.write(u"f1.dic"_s, bytes);
    frmEditDic w(*f.main, 1);
    QVERIFY(w.Open());
    QCOMPARE(w.lstDic[0]->count(), rows);
    QCOMPARE(w.lstDic[1]->count(), rows);
    w.cmdSave->click();
    QCOMPARE(fileBytes(path), saved);
    // None of these files leads to a message, on loading or on saving.
    QVERIFY(f.messages.shown.isEmpty());
}

void TestDictWindows::mainWindowOpensManager()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    // One dictionary file is installed; the manager lists its name as a.dic.
    f.installDictionaries({{u"a.dic"_s, "A\r\n1\r\n"}});
    frmMain& w = f.open();
    w.TranslateUI();
    QVERIFY(w.cmdDic->isEnabled());
    QVERIFY(w.mnuDicMan->isEnabled());
    QCOMPARE(w.mnuDicMan->text(), u"&Dictionary Manager..."_s);
    // Two ways to open the manager, each tried in turn with a fresh whenModal.
    for (const std::function<void()>& open :
         {std::function<void()>([&] { w.cmdDic->click(); }), std::function<void()>([&] { w.mnuDicMan->trigger(); })}) {
        QStringList listed;
        whenModal<frmDicMan>([&](frmDicMan* man) {
            listed = man->names;
            // The manager is a child of the main window.
            QCOMPARE(man->parentWidget(), &w);
            man->cmdExit->click();
        });
        open();
        QCOMPARE(listed, QStringList{u"a.dic"_s});
    }
}

void TestDictWindows::reloadTranslatesAgain()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.app.write(u"pros.dic"_s, "<AR>\r\n.-.-.\r\n");
    f.installDictionaries({{u"one.dic"_s, "A\r\n1\r\n"}, {u"two.dic"_s, "A\r\n2\r\n"}});
    frmMain& w = f.open();
    // The second dictionary is chosen, so the letter A translates to "2".
    w.cmbDic->setCurrentIndex(1);
    w.txtTop->setPlainText(u"A"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u"2"_s);

    // Removing the chosen dictionary: the first one is chosen and translates at once.
    frmDicMan man(w);
    QVERIFY(man.Load());
    man.lstDics->setCurrentRow(1);
    // Removing entry 2, the chosen one, rebuilds the combo box; index 0 is chosen and the text
    // translates again at once.
    man.cmdDelete->click();
    QCOMPARE(w.cmbDic->count(), 1);
    QCOMPARE(w.cmbDic->currentIndex(), 0);
    QCOMPARE(w.txtBottom->toPlainText(), u"1"_s);

    // An installed dictionary is listed last after Exit; the first stays chosen.
    f.app.write(u"three.dic"_s, "A\r\n3\r\n");
    // Entry 2 is written straight into the store, as an installation would, before Exit reads the
    // list again.
    f.listDictionary(2, f.app.path(u"three.dic"_s), u"three"_s);
    f.settings->write(kDics, u"DCount"_s, u"2"_s);
    // Exit rebuilds the list: the new name comes last and index 0 stays chosen.
    man.cmdExit->click();
    QCOMPARE(w.cmbDic->count(), 2);
    QCOMPARE(w.cmbDic->itemText(1), u"three"_s);
    QCOMPARE(w.cmbDic->currentIndex(), 0);
    w.cmbDic->setCurrentIndex(1);
    QCOMPARE(w.txtBottom->toPlainText(), u"3"_s);
    // Only the removal question was shown during this test.
    QVERIFY(f.messages.shown.size() == 1); // the removal question only
}

void TestDictWindows::dicmanSwitch_data()
{
    QTest::addColumn<QString>("line");
    // byExit: true closes the manager with Exit, false with close() as from the title bar.
    QTest::addColumn<bool>("byExit");
    QTest::newRow("/dicman, Exit") << u"/dicman"_s << true;
    QTest::newRow("/d, Exit") << u"/d"_s << true;
    QTest::newRow("/dicman, title bar") << u"/dicman"_s << false;
    QTest::newRow("/d, title bar") << u"/d"_s << false;
}

void TestDictWindows::dicmanSwitch()
{
    QFETCH(QString, line);
    QFETCH(bool, byExit);
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.installDictionaries({{u"a.dic"_s, "A\r\n1\r\n"}, {u"b.dic"_s, "B\r\n2\r\n"}});
    // create() builds the main window without showing it, so Startup decides what is shown.
    frmMain& w = f.create();
    bool shownAlone = false;
    whenModal<frmDicMan>([&](frmDicMan* man) {
        // While the manager is up, neither the main window nor the splash is visible, and both
        // dictionaries are listed.
        shownAlone = !w.isVisible() && !w.Splash()->isVisible() && man->names.size() == 2;
        // The first entry is removed so the test can check later that the change reached the file.
        man->lstDics->setCurrentRow(0);
        man->cmdDelete->click();
        if (byExit)
            man->cmdExit->click();
        else
            man->close();
    });
    Startup startup(w, line);
    // With the switch, run() returns 0 once the manager is closed, however it was closed.
    QCOMPARE(startup.run(), std::optional<int>(0));
    QVERIFY(shownAlone);
    // No document of that name was looked for; the removal was stored.
    QCOMPARE(f.messages.shown.size(), 1);
    // The switch is not taken as a document name: fiNa stays empty and the main window is never
    // shown.
    QVERIFY(w.fiNa.isEmpty());
    QVERIFY(!w.isVisible());
    // Read from disk: b.dic moved up to entry 1, and DCount is 1.
    SettingsStore stored(f.settings->fileName());
    QCOMPARE(stored.read(kDics, u"DCount"_s, {}), u"1"_s);
    QCOMPARE(stored.read(kDics, u"D1name"_s, {}), u"b.dic"_s);
}

// QTEST_MAIN builds the application and runs the class; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestDictWindows)
#include "tst_dictwindows.moc"
