/*
 * Tests the find-and-replace dialog frmFindR against a FakeMainWindow that has top, bottom and
 * active panes, and checks what the recorded message service showed. Most tests build a
 * FindFixture, open the dialog through showFor, set its fields and click its buttons. They then
 * check message boxes, pane selection and text, or the frmREfound results window that the dialog
 * creates as a child of the main widget. Closed windows are deleted only once deleteClosed
 * delivers the posted deletes, so checks on deletion follow that call. The last two tests use a
 * real frmMain to cover the Ctrl+F shortcut, the menu item and undo of a replace.
 */
#include "app/frmMain.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "doc/EditText.h"
#include "doc/gui/frmFindR.h"
#include "doc/gui/frmREfound.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using Icon = MessageService::Icon;

Q_DECLARE_METATYPE(MessageService::Icon)

namespace
{

// The shipped language files, the interface in `language`, and a stand-in main window.
struct FindFixture : MainWindowFixture {
    // Built from the base fixture's context(), so the window and the dialogs opened through it
    // read the settings and language files that this fixture writes.
    FakeMainWindow main;

    explicit FindFixture(const QString& language = u"en"_s)
        : MainWindowFixture(shippedFile(u"en.ini"_s)), main(context())
    {
        // Adds ru.ini next to the en.ini given to the base, so the "ru" rows can switch language.
        installShipped({u"ru.ini"_s});
        // The language is stored before open() is called, so the dialog picks it up when it opens;
        // "none" names a file that opensWithItsTexts writes itself.
        settings->write(u"Settings"_s, u"UIlanguage"_s, language);
    }

    // Repeated calls return the window already shown rather than a second one, as
    // isAModelessFixedDialog checks.
    frmFindR* open() { return frmFindR::showFor(main); }
    frmREfound* results() const
    {
        // Results windows are looked up among the main widget's children, and the last one found
        // is returned; null once it has been closed and deleted, which listing and closing tests
        // rely on.
        const QList<frmREfound*> all = main.widget.findChildren<frmREfound*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    // What the message boxes showed, as "icon|title|text".
    QStringList shown() const
    {
        QStringList out;
        // Must give the same "icon|title|text" string as box(), so that expected and shown
        // messages compare as plain strings.
        for (const auto& s : messages.shown)
            out << u"%1|%2|%3"_s.arg(int(s.icon)).arg(s.title, s.text);
        return out;
    }
};

QString box(Icon icon, const QString& title, const QString& text)
{
    // Builds one expected entry in the format that FindFixture::shown produces.
    return u"%1|%2|%3"_s.arg(int(icon)).arg(title, text);
}

// Types characters as a keyboard would, any alphabet.
void type(QWidget* w, const QString& text)
{
    // Each character goes in as a KeyPress event carrying that text with key code 0, so the
    // field's typing path runs, unlike setText.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

QString rawText(const QPlainTextEdit* pane)
{
    // Compares the raw document text after it passes through EditText::selectionText, the form the
    // replace tests write their expected results in.
    return EditText::selectionText(pane->document()->toRawText());
}

std::pair<int, int> selection(const QPlainTextEdit* pane)
{
    const QTextCursor c = pane->textCursor();
    // Start and end are equal when nothing is selected, so an unchanged pair shows that a search
    // left the selection alone.
    return {c.selectionStart(), c.selectionEnd()};
}

void deleteClosed()
{
    // Closing these windows posts a DeferredDelete event, and without an event loop nothing
    // delivers it; sending the posted deletes here lets QPointer and results() see the deletion at
    // once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// English message texts that the en.ini language file supplies, which the default fixture uses.
const QString kNoneToFind = u"Please enter the text to find."_s;
const QString kNothingFound = u"Nothing was found."_s;
const QString kInvalRE = u"The regular expression is not valid. Please check it and try again."_s;
const QString kNoneToRepl = u"Please enter both the text to find and the text to replace it with."_s;

} // namespace

class TestFindWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longListingCanBeCancelled();
    void opensWithItsTexts_data();
    void opensWithItsTexts();
    void isAModelessFixedDialog();
    void fieldsUpperCasedAsTyped_data();
    void fieldsUpperCasedAsTyped();
    void labelsFocusTheirFields();
    void regularExpressionsDisableFolding();
    void findMessages_data();
    void findMessages();
    void findSelectsTheFirstOccurrence();
    void listingInTheResultsWindow();
    void resultsWindowKeepsItsPlaceAndFillsIt();
    void copyingTheListing();
    void replaceMessages_data();
    void replaceMessages();
    void replaceRewritesTheActivePane_data();
    void replaceRewritesTheActivePane();
    void cancelUnloadsTheWindow();
    void mainWindowOpensItWithCtrlF();
    void replaceInTheMainWindowIsOneUndoStep();
};

void TestFindWindow::opensWithItsTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts"); // title, lblWhat, lblWith, chkE, chkRE, cmdFind, cmdReplace, cmdCancel

    QTest::newRow("en") << u"en"_s
                        << QStringList{u"Find and Replace"_s,
                                       u"Find &what:"_s,
                                       u"Replace wit&h:"_s,
                                       u"&Treat the letters Е and Ё as the same"_s,
                                       u"Use &regular expressions (RegExp)"_s,
                                       u"&Find"_s,
                                       u"R&eplace"_s,
                                       u"&Cancel"_s};
    // ru.ini gives the chkE caption with «» quotes, while the designed caption kept for "none" has
    // straight quotes; that is the only difference between the two rows.
    QTest::newRow("ru") << u"ru"_s
                        << QStringList{u"Поиск/замена текста"_s,
                                       u"Ч&то:"_s,
                                       u"Ч&ем:"_s,
                                       u"Не различать буквы «е» и «ё»"_s,
                                       u"Использовать &регулярные выражения (RegExp)"_s,
                                       u"&Найти"_s,
                                       u"&Заменить"_s,
                                       u"&Отмена"_s};
    // A language file without the window's texts leaves the designed captions.
    QTest::newRow("no texts") << u"none"_s
                              << QStringList{u"Поиск/замена текста"_s,
                                             u"Ч&то:"_s,
                                             u"Ч&ем:"_s,
                                             u"Не различать буквы \"е\" и \"ё\""_s,
                                             u"Использовать &регулярные выражения (RegExp)"_s,
                                             u"&Найти"_s,
                                             u"&Заменить"_s,
                                             u"&Отмена"_s};
}

void TestFindWindow::opensWithItsTexts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    FindFixture f(language);
    // A file with only a [frmMain] section, so for "none" every key of the dialog is missing; it
    // is written before open() so that the dialog reads it.
    f.app.write(u"none.ini"_s, "[frmMain]\r\nTitle=Tonvik\r\n");
    frmFindR* w = f.open();
    // Same order as the "texts" column: title, two labels, two check boxes, three buttons.
    const QStringList shown{w->windowTitle(), w->lblWhat->text(), w->lblWith->text(),    w->chkE->text(),
                            w->chkRE->text(), w->cmdFind->text(), w->cmdReplace->text(), w->cmdCancel->text()};
    QCOMPARE(shown, texts);
    // Checks the object names, so that lookups by name in other code still find these widgets.
    for (const char* name :
         {"lblWhat", "txtFind", "lblWith", "txtReplace", "chkE", "chkRE", "cmdFind", "cmdReplace", "cmdCancel"})
        QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
    // A fresh dialog starts with both options off, folding available, an empty field and no
    // message shown.
    QVERIFY(!w->chkE->isChecked());
    QVERIFY(!w->chkRE->isChecked());
    QVERIFY(w->chkE->isEnabled());
    QVERIFY(w->txtFind->text().isEmpty());
    QVERIFY(f.messages.shown.isEmpty());
}

void TestFindWindow::isAModelessFixedDialog()
{
    FindFixture f;
    frmFindR* w = f.open();
    QVERIFY(w->isVisible());
    // Modeless, so the panes stay usable while it is open.
    QVERIFY(!w->isModal());
    QCOMPARE(w->parentWidget(), &f.main.widget);
    // No minimise or maximise buttons, and equal minimum and maximum sizes keep the size fixed.
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // Find is the default button, so Enter searches; Replace is neither default nor auto-default,
    // so Enter never replaces.
    QVERIFY(w->cmdFind->isDefault());
    QVERIFY(w->cmdFind->font().bold());
    QVERIFY(!w->cmdReplace->isDefault() && !w->cmdReplace->autoDefault());
    // Showing it again brings the same window up.
    QCOMPARE(f.open(), w);
}

void TestFindWindow::fieldsUpperCasedAsTyped_data()
{
    QTest::addColumn<bool>("replaceField");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");

    // Each row gives the field, its text and caret before, the input, and the expected text and
    // caret after.
    QTest::newRow("Cyrillic in the middle") << false << u"АВ"_s << 1 << u"б"_s << u"АБВ"_s << 2;
    QTest::newRow("ё") << true << u"ЕЛКА"_s << 0 << u"ё"_s << u"ЁЕЛКА"_s << 1;
    QTest::newRow("Latin at the end") << false << u"A"_s << 1 << u"bc"_s << u"ABC"_s << 3;
    // Backslashes pass through unchanged while the letters after them are raised, so six
    // characters leave the caret at 6.
    QTest::newRow("escape letters") << false << QString() << 0 << u"\\d\\л\\б"_s << u"\\D\\Л\\Б"_s << 6;
    QTest::newRow("replacement syntax") << true << QString() << 0 << u"$1x"_s << u"$1X"_s << 3;
    // The caret stays where the typing left it, also when the upper case is longer.
    QTest::newRow("longer upper case") << false << u"AB"_s << 1 << u"ß"_s << u"ASSB"_s << 2;
}

void TestFindWindow::fieldsUpperCasedAsTyped()
{
    QFETCH(bool, replaceField);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);

    FindFixture f;
    frmFindR* w = f.open();
    QLineEdit* field = replaceField ? w->txtReplace : w->txtFind;
    // Typed, then pasted.
    for (const bool paste : {false, true}) {
        field->setText(before);
        field->setCursorPosition(caret);
        if (paste)
            field->insert(typed);
        else
            type(field, typed);
        // QTEST takes "after" and "caretAfter" straight from the data row, so they need no QFETCH.
        QTEST(field->text(), "after");
        QTEST(field->cursorPosition(), "caretAfter");
    }
}

void TestFindWindow::labelsFocusTheirFields()
{
    FindFixture f;
    frmFindR* w = f.open();
    // Focus changes from mouse clicks need an active window, so the test waits for one first.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(w->lblWith, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->txtReplace);
    QTest::mouseClick(w->lblWhat, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->txtFind);
    // The accelerators lead there too.
    QCOMPARE(w->lblWhat->buddy(), w->txtFind);
    QCOMPARE(w->lblWith->buddy(), w->txtReplace);
}

void TestFindWindow::regularExpressionsDisableFolding()
{
    FindFixture f;
    frmFindR* w = f.open();
    // Folding is switched on first, so the check shows that regular expressions disable it without
    // clearing it, and that unticking them brings it back with its state kept.
    w->chkE->click();
    w->chkRE->click();
    QVERIFY(!w->chkE->isEnabled());
    QVERIFY(w->chkE->isChecked());
    w->chkRE->click();
    QVERIFY(w->chkE->isEnabled());
    QVERIFY(w->chkE->isChecked());
}

void TestFindWindow::findMessages_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("message");

    // Every message title here is "Tonvik" except in the two runaway rows.
    const QString ru = u"Tonvik"_s;
    QTest::newRow("empty field") << u"ABC"_s << QString() << false << box(Icon::Warning, ru, kNoneToFind);
    QTest::newRow("empty field, regular expressions")
        << u"ABC"_s << QString() << true << box(Icon::Warning, ru, kNoneToFind);
    QTest::newRow("nothing found") << u"ABC"_s << u"Z"_s << false << box(Icon::Information, ru, kNothingFound);
    QTest::newRow("unbalanced bracket") << u"ABC"_s << u"[AB"_s << true << box(Icon::Warning, ru, kInvalRE);
    QTest::newRow("unbalanced parenthesis") << u"ABC"_s << u"(AB"_s << true << box(Icon::Warning, ru, kInvalRE);
    // Both the match-limit row and the time-limit row expect this same box, with its own title.
    const QString tooComplex = box(Icon::Warning, u"Ошибка"_s,
                                   u"Internal error:\r\nOut of stack space: the regular expression is too complex "
                                   "for this text(28)"_s);
    // 2000 A's on each line with no B or C after them make one attempt of the nested quantifier
    // run past the match limit.
    QTest::newRow("runaway search") << (QString(2000, u'A') + u'\n').repeated(50) << u"(A+)+[BC]"_s << true
                                    << tooComplex;
    // Under the match limit at every start, for a minute in all: the time limit ends it.
    QTest::newRow("slow search") << (QString(12, u'A') + u'\n').repeated(80'000) << u"(A+)+[BC]"_s << true
                                 << tooComplex;
}

void TestFindWindow::findMessages()
{
    QFETCH(QString, pane);
    QFETCH(QString, what);
    QFETCH(bool, regExp);
    QFETCH(QString, message);

    FindFixture f;
    // The selection is read before the dialog opens, so the last check proves that a failed search
    // moved nothing.
    f.main.top.setPlainText(pane);
    const auto selected = selection(&f.main.top);
    frmFindR* w = f.open();
    // A listing shown before is not touched by a failed one.
    w->ShowAllM(u"XY"_s, u"X"_s);
    frmREfound* results = f.results();
    QVERIFY(results);
    const QString listed = results->listing().text();

    w->txtFind->setText(what);
    w->chkRE->setChecked(regExp);
    w->cmdFind->click();
    // Exactly one box for each row; the earlier results window and its listing stay as they were.
    QCOMPARE(f.shown(), QStringList{message});
    QCOMPARE(f.results(), results);
    QCOMPARE(results->listing().text(), listed);
    QCOMPARE(selection(&f.main.top), selected);
}

void TestFindWindow::longListingCanBeCancelled()
{
    FindFixture f;
    // Under the match limit at every start, for a minute in all without a limit.
    f.main.top.setPlainText((QString(12, u'A') + u'\n').repeated(80'000));
    frmFindR* w = f.open();
    w->txtFind->setText(u"(A+)+[BC]"_s);
    w->chkRE->setChecked(true);

    // The progress window comes up while the search runs; the user cancels it there.
    QString label;
    // click() does not return while the search runs; the timer still fires from the events
    // processed inside it, so the lambda can reach the progress dialog during the search.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(top);
            if (progress && progress->isVisible()) {
                label = progress->labelText();
                // The progress dialog's only push button is taken to be Cancel.
                if (auto* cancel = progress->findChild<QPushButton*>())
                    cancel->click();
            }
        }
    });
    watch.start(50);
    QElapsedTimer clock;
    clock.start();
    w->cmdFind->click();
    watch.stop();
    QCOMPARE(label, u"Searching for the regular expression. Press Cancel to stop."_s);
    // 2.5 s is far below the minute the full search would take, so passing shows that the cancel
    // stopped it.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(u"took %1 ms"_s.arg(clock.elapsed())));
    // A cancelled search shows no message and creates no results window.
    QVERIFY(f.shown().isEmpty());
    QVERIFY(!f.results());

    // The next search runs as before.
    w->txtFind->setText(u"A{12}"_s);
    // Twelve A's match A{12} once, which shows that the cancel left nothing behind to stop the
    // next search.
    f.main.top.setPlainText(u"AAAAAAAAAAAA"_s);
    w->cmdFind->click();
    QVERIFY(f.results());
    QCOMPARE(f.results()->listing().matchCount(), 1);
}

void TestFindWindow::findSelectsTheFirstOccurrence()
{
    FindFixture f;
    f.main.top.setPlainText(u"ABXDEFGHIXK"_s);
    f.main.bottom.setPlainText(u"ВСЁ ЕЩЁ"_s);
    frmFindR* w = f.open();
    // Typed "x" is raised to "X", whose first place in "ABXDEFGHIXK" is index 2.
    type(w->txtFind, u"x"_s);
    // Each click selects index 2 again, so Find always starts from the beginning rather than after
    // the last match.
    for (int click = 0; click < 3; ++click) {
        w->cmdFind->click();
        QCOMPARE(selection(&f.main.top), std::make_pair(2, 3));
    }
    // Every command reads the active pane anew.
    f.main.active = &f.main.bottom;
    w->txtFind->setText(u"ЕЩЕ"_s);
    // "ЕЩЕ" does not match "ЕЩЁ" while folding is off, which gives the one "nothing found" box.
    w->cmdFind->click();
    QCOMPARE(f.shown(), QStringList{box(Icon::Information, u"Tonvik"_s, kNothingFound)});
    w->chkE->setChecked(true);
    w->cmdFind->click();
    // With folding on, "ЕЩЁ" at 4..7 of "ВСЁ ЕЩЁ" matches and no second box appears.
    QCOMPARE(selection(&f.main.bottom), std::make_pair(4, 7));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(selection(&f.main.top), std::make_pair(2, 3));
    // The find window keeps the focus.
    QVERIFY(w->isVisible());
}

void TestFindWindow::listingInTheResultsWindow()
{
    FindFixture f;
    f.main.top.setPlainText(u"A1Б ё-z\nЁ"_s);
    const auto selected = selection(&f.main.top);
    frmFindR* w = f.open();
    w->chkRE->setChecked(true);
    // Typed as "\л\б", stored raised; in "A1Б ё-z\nЁ" it lists the letters at 0, 2, 4, 6 and 8,
    // and leaves out the digit, space, hyphen and line break.
    type(w->txtFind, u"\\л\\б"_s);
    w->cmdFind->click();
    frmREfound* r = f.results();
    QVERIFY(r);
    QVERIFY(r->isVisible());
    QCOMPARE(r->windowTitle(), u"Search results (matches: 5)"_s);
    QCOMPARE(r->listing().text(), u"Matches of the regular expression:\r\nPosition: 0, text: A.\r\n"
                                  "Position: 2, text: Б.\r\nPosition: 4, text: ё.\r\nPosition: 6, text: z.\r\n"
                                  "Position: 8, text: Ё.\r\n"_s);
    // A heading row plus one row per match gives 5 + 1 = 6 rows.
    QCOMPARE(r->txtFound->model()->rowCount(), 6);
    QCOMPARE(r->txtFound->model()->index(1, 0).data().toString(), u"Position: 0, text: A."_s);
    QVERIFY(f.messages.shown.isEmpty());
    // The pane's selection is left alone.
    QCOMPARE(selection(&f.main.top), selected);

    // Three matches; then none.
    f.main.top.setPlainText(u"ТРИ ТРИ ТРИ"_s);
    w->txtFind->setText(u"Т\\S+"_s);
    w->cmdFind->click();
    // A new search fills the same results window instead of opening another.
    QCOMPARE(f.results(), r);
    QCOMPARE(r->windowTitle(), u"Search results (matches: 3)"_s);
    QCOMPARE(r->listing().text(), u"Matches of the regular expression:\r\nPosition: 0, text: ТРИ.\r\n"
                                  "Position: 4, text: ТРИ.\r\nPosition: 8, text: ТРИ.\r\n"_s);
    w->txtFind->setText(u"Q"_s);
    // With no match the listing itself says so and keeps one row; no message box appears, as
    // checked below.
    w->cmdFind->click();
    QCOMPARE(r->windowTitle(), u"Search results (matches: 0)"_s);
    QCOMPARE(r->listing().text(), kNothingFound);
    QCOMPARE(r->txtFound->model()->rowCount(), 1);

    // Past the 16-bit count.
    f.main.top.setPlainText(QString(40'000, u'A'));
    w->txtFind->setText(u"A"_s);
    w->cmdFind->click();
    QCOMPARE(r->windowTitle(), u"Search results (matches: 40000)"_s);
    // Row 40000 is the last match, since row 0 is the heading; its position is 39999.
    QCOMPARE(r->txtFound->model()->index(40'000, 0).data().toString(), u"Position: 39999, text: A."_s);
    QVERIFY(f.messages.shown.isEmpty());

    // The results outlive the find window.
    w->close();
    deleteClosed();
    QVERIFY(r->isVisible());
    QCOMPARE(f.results(), r);
}

void TestFindWindow::resultsWindowKeepsItsPlaceAndFillsIt()
{
    FindFixture f;
    f.main.top.setPlainText(u"AB AB"_s);
    frmFindR* w = f.open();
    // ShowAllM takes the text and the pattern directly, without the dialog's fields.
    w->ShowAllM(rawText(&f.main.top), u"A"_s);
    frmREfound* r = f.results();
    QVERIFY(r);
    QVERIFY(r->windowFlags() & Qt::Tool);
    // The list fills the whole client area, here and again after the resize below.
    QCOMPARE(r->txtFound->geometry(), r->rect());
    const QRect screen = r->screen()->availableGeometry();
    QVERIFY2((r->frameGeometry().center() - screen.center()).manhattanLength() <= 2, "opens centred on the screen");

    r->move(r->pos() + QPoint(17, 9));
    r->resize(r->width() + 40, r->height() - 30);
    QCOMPARE(r->txtFound->geometry(), r->rect());
    const QRect placed = r->geometry();
    // A long match before a short one: the horizontal scroll bar reaches the end of its line.
    const QString longWord = QString(400, u'W');
    // "W+" matches 400 W's at 2 and one W at 2 + 400 + 1 = 403; the longer row comes first.
    w->ShowAllM(u"A "_s + longWord + u" W"_s, u"W+"_s);
    QCOMPARE(f.results(), r);
    QCOMPARE(r->geometry(), placed);
    QCOMPARE(r->listing().matchCount(), 2);
    // QTRY_VERIFY retries because the list view sets its scroll range after it has laid out its
    // rows.
    QTRY_VERIFY(r->txtFound->horizontalScrollBar()->maximum() + r->txtFound->viewport()->width() >=
                r->txtFound->fontMetrics().horizontalAdvance(u"Position: 2, text: "_s + longWord + u'.'));

    // Closed, it comes back centred with the next listing.
    r->close();
    // After the deletes the window is gone; the next listing creates a new one, shown again.
    deleteClosed();
    QVERIFY(!f.results());
    w->ShowAllM(u"A"_s, u"A"_s);
    QVERIFY(f.results());
    QVERIFY(f.results()->isVisible());
}

void TestFindWindow::copyingTheListing()
{
    FindFixture f;
    frmFindR* w = f.open();
    // "[^ ]+" does not exclude the line break, so "AB\nC" at 0 is one match and "AD" at 5 the
    // other.
    w->ShowAllM(u"AB\nC AD"_s, u"A[^ ]+"_s);
    frmREfound* r = f.results();
    QVERIFY(r);
    QListView* view = r->txtFound;
    // A line break inside a match stays on its row.
    QCOMPARE(view->model()->index(1, 0).data().toString(), u"Position: 0, text: AB↵C."_s);

    view->setFocus();
    // With no rows selected, Copy gives the heading and every row, each ending in CR LF, and the
    // real line break instead of ↵.
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"Matches of the regular expression:\r\nPosition: 0, text: AB\nC.\r\n"
             "Position: 5, text: AD.\r\n"_s);
    view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::Select);
    // Rows selected in the order 2 then 1 are copied in row order, joined by CR LF, with no
    // heading and no trailing break.
    view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::Select);
    QTest::keySequence(view, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Position: 0, text: AB\nC.\r\nPosition: 5, text: AD."_s);
}

void TestFindWindow::replaceMessages_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("message");

    const QString t = u"Tonvik"_s;
    // Replace needs both fields filled; an empty replacement is refused with or without regular
    // expressions.
    QTest::newRow("empty search field") << QString() << u"X"_s << true << box(Icon::Warning, t, kNoneToRepl);
    QTest::newRow("empty replacement") << u"A"_s << QString() << true << box(Icon::Warning, t, kNoneToRepl);
    QTest::newRow("empty replacement, plain") << u"A"_s << QString() << false << box(Icon::Warning, t, kNoneToRepl);
    QTest::newRow("invalid pattern") << u"[A"_s << u"X"_s << true << box(Icon::Warning, t, kInvalRE);
    QTest::newRow("plain, nothing found") << u"Z"_s << u"X"_s << false << box(Icon::Information, t, kNothingFound);
}

void TestFindWindow::replaceMessages()
{
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, regExp);
    QFETCH(QString, message);

    FindFixture f;
    f.main.top.setPlainText(u"ABC"_s);
    QSignalSpy changes(&f.main.top, &QPlainTextEdit::textChanged);
    frmFindR* w = f.open();
    w->txtFind->setText(what);
    w->txtReplace->setText(with);
    w->chkRE->setChecked(regExp);
    w->cmdReplace->click();
    QCOMPARE(f.shown(), QStringList{message});
    QCOMPARE(rawText(&f.main.top), u"ABC"_s);
    // No textChanged signal at all, so a refused replace does not touch the document.
    QCOMPARE(changes.size(), 0);
}

void TestFindWindow::replaceRewritesTheActivePane_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("foldE");
    QTest::addColumn<bool>("regExp");
    QTest::addColumn<QString>("result");

    QTest::newRow("every A becomes AB once")
        << u"ABRACADABRA\nA"_s << u"A"_s << u"AB"_s << false << true << u"ABBRABCABDABBRAB\nAB"_s;
    QTest::newRow("groups") << u"AB AB"_s << u"(A)(B)"_s << u"$2-$1"_s << false << true << u"B-A B-A"_s;
    // The class of non-capitals matches the line breaks, so the lines join with hyphens.
    QTest::newRow("across lines") << u"A\nB\nC"_s << u"[^A-Z]"_s << u"-"_s << false << true << u"A-B-C"_s;
    QTest::newRow("plain, folded") << u"ЁЖ ЕЖ\nЕЖ"_s << u"ЕЖ"_s << u"Ж"_s << true << false << u"Ж Ж\nЖ"_s;
    QTest::newRow("plain, unfolded") << u"ЁЖ ЕЖ"_s << u"ЕЖ"_s << u"Ж"_s << false << false << u"ЁЖ Ж"_s;
    // In plain mode the dot matches only itself and "$&" is inserted as it is written.
    QTest::newRow("plain, pattern characters") << u"A.B AXB"_s << u"A.B"_s << u"$&"_s << false << false << u"$& AXB"_s;
    QTest::newRow("no match leaves the pane") << u"ABC"_s << u"Z"_s << u"X"_s << false << true << u"ABC"_s;
}

void TestFindWindow::replaceRewritesTheActivePane()
{
    QFETCH(QString, pane);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, foldE);
    QFETCH(bool, regExp);
    QFETCH(QString, result);

    FindFixture f;
    // The inactive pane gets its own text, so the check below shows that only the active pane was
    // rewritten.
    f.main.top.setPlainText(u"TOP"_s);
    f.main.bottom.setPlainText(pane);
    f.main.active = &f.main.bottom;
    frmFindR* w = f.open();
    w->txtFind->setText(what);
    w->txtReplace->setText(with);
    w->chkE->setChecked(foldE);
    w->chkRE->setChecked(regExp);
    w->cmdReplace->click();
    // No row shows a box, including the one where nothing matched with regular expressions on.
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(rawText(&f.main.bottom), result);
    QCOMPARE(rawText(&f.main.top), u"TOP"_s);
    // One undo step takes it back.
    f.main.bottom.undo();
    QCOMPARE(rawText(&f.main.bottom), pane);
}

void TestFindWindow::cancelUnloadsTheWindow()
{
    FindFixture f;
    // QPointer becomes null when the window is deleted, which proves each way of closing unloads
    // it.
    QPointer<frmFindR> w = f.open();
    w->txtFind->setText(u"ABC"_s);
    w->cmdCancel->click();
    deleteClosed();
    QVERIFY(!w);

    w = f.open();
    // A reopened window starts empty, so nothing typed before survives the close.
    QVERIFY(w->txtFind->text().isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_Escape);
    deleteClosed();
    QVERIFY(!w);

    w = f.open();
    w->close();
    deleteClosed();
    QVERIFY(!w);
}

void TestFindWindow::mainWindowOpensItWithCtrlF()
{
    MainWindowFixture f;
    // Sets the dictionary count to zero before the main window opens.
    f.settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
    frmMain& main = f.open();
    QVERIFY(main.mnuEditFind->isEnabled());
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.txtTop->setFocus();
    // Ctrl+F sent to the focused top pane reaches the window's find action.
    QTest::keyClick(main.txtTop, Qt::Key_F, Qt::ControlModifier);
    frmFindR* w = main.findChild<frmFindR*>();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    // Again: the same window.
    main.mnuEditFind->trigger();
    // Triggering the menu again brings up the existing dialog, so there is still only one.
    QCOMPARE(main.findChildren<frmFindR*>().size(), 1);
}

void TestFindWindow::replaceInTheMainWindowIsOneUndoStep()
{
    MainWindowFixture f;
    // The main window turns the top pane into the bottom one through these dictionary files.
    f.app.write(u"pros.dic"_s, "<AR>\r\n.-.-.\r\n");
    f.installDictionaries({{u"morse.dic"_s, "A\r\n.-\r\nB\r\n-...\r\nC\r\n-.-.\r\n"}});
    frmMain& main = f.open();
    main.txtTop->setPlainText(u"ABBA"_s);
    // The bottom pane holds each letter's code joined together: ".-" + "-..." + "-..." + ".-"
    // gives ".--...-....-".
    QCOMPARE(rawText(main.txtBottom), u".--...-....-"_s);
    // Cleared here, so the check after the replace shows that the replace set it.
    main.IsChanged = false;

    main.mnuEditFind->trigger();
    frmFindR* w = main.findChild<frmFindR*>();
    QVERIFY(w);
    w->chkRE->setChecked(true);
    // Typed in lower case and raised to "B+" and "C", so "ABBA" becomes "ACA", whose codes are
    // ".-" + "-.-." + ".-" = ".--.-..-".
    type(w->txtFind, u"b+"_s);
    type(w->txtReplace, u"c"_s);
    w->cmdReplace->click();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(rawText(main.txtTop), u"ACA"_s);
    QCOMPARE(rawText(main.txtBottom), u".--.-..-"_s);
    QVERIFY(main.IsChanged);

    // One undo from the main menu brings back both the top pane and the bottom pane that follows
    // it.
    main.mnuEditUndo->trigger();
    QCOMPARE(rawText(main.txtTop), u"ABBA"_s);
    QCOMPARE(rawText(main.txtBottom), u".--...-....-"_s);
}

QTEST_MAIN(TestFindWindow)
#include "tst_findwindow.moc"
