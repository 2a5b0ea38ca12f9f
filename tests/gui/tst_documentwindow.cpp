/*
 * Drives the main window through its file and edit commands and checks what reaches the disk, the
 * panes, the caption, the clipboard and the message boxes. Each test builds its own Fixture, so
 * every window starts from a fresh temporary program folder, a clean flag and the untitled
 * caption. File dialogs and message boxes are scripted: answers are queued before a command runs
 * and consumed in order, and every request is recorded for later checks. Steps inside a test build
 * on one another, so their order is part of what is checked.
 */
#include "app/frmMain.h"
#include "common/MainWindowFixture.h"
#include "doc/EditText.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using Answer = MessageService::Answer;

// Registers Answer with the meta-type system so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(MessageService::Answer)

namespace {

// Language file in sections with CR LF line ends. Its masks are label|pattern pairs that reach the
// dialog as "label (pattern)" with ";" turned into a space, so "Text files (*.txt)|*.txt" is
// offered as "Text files (*.txt) (*.txt)".
const QByteArray kLanguage = "[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\n"
                             "OpenMask=Morse documents (*.mrc, *.mrb)|*.mrc;*.mrb|All files|*.*\r\n"
                             "OpenTitle=Open Document\r\n"
                             "SaveMask=Text files (*.txt)|*.txt|Timing text|*.mrc|All files|*\r\n"
                             "SaveTitle=Save Document As\r\n"
                             "SaveAsk=Save the changes?\r\n"
                             "CantFindProsDic=The prosign dictionary is missing.\r\n"
                             "[StartupSteps]\r\nError=The command failed:\r\n";
// Dictionary lines alternate letter and code. Codes are joined with no separator, so "AB"
// translates to ".--...". The Cyrillic letter is used by the encoding tests.
const QByteArray kMorse = "A\r\n.-\r\nB\r\n-...\r\nC\r\n-.-.\r\nЖ\r\n...-\r\n";
// A single prosign with its code, written as pros.dic by the fixture.
const QByteArray kPros = "<AR>\r\n.-.-.\r\n";
// The [StartupSteps] Error text followed by a space; failure messages are matched by prefix
// because the reason comes after it.
const QString kError = u"The command failed: "_s;
// Title, " - [", the UntitledFile text and "]": the caption pattern every named document follows
// too.
const QString kUntitled = u"Tonvik - [Untitled]"_s;

// Returns a marker instead of empty bytes, so a file that was never written can't pass as an
// expected empty file.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// A main window over a temporary program folder (a small language file, a Morse dictionary,
// the prosign dictionary), a settings store, scripted message boxes and scripted dialogs.
struct Fixture : MainWindowFixture {
    // Documents live in their own temporary folder, so paths such as missing/folder/x.txt point to
    // folders that really do not exist.
    TempFolder docs;

    // The prosign dictionary goes into the program folder and the Morse dictionary is installed
    // before any window is opened.
    Fixture() : MainWindowFixture(kLanguage)
    {
        app.write(u"pros.dic"_s, kPros);
        installDictionaries({{u"morse.dic"_s, kMorse}});
    }

    // The caption and the flag are reset after opening, so every test starts at kUntitled with
    // nothing that could trigger the save question.
    frmMain& open()
    {
        MainWindowFixture::open();
        window->SetCaption(window->GetUiStr(u"UntitledFile"_s, u"frmMain"_s));
        window->IsChanged = false;
        return *window;
    }

    // Focus-dependent behaviour (the active pane, shortcuts) needs a shown, active window. A
    // refused activation only warns, so the test runs on and fails at the check that needs focus.
    frmMain& openShown()
    {
        frmMain& w = open();
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("the window did not become active");
        return w;
    }

    // doc only builds a path inside the documents folder; write also creates the file and returns
    // its path.
    QString doc(const QString& name) const { return docs.path(name); }
    QString write(const QString& name, const QByteArray& bytes) const { return docs.write(name, bytes); }
};

// The pane's text as it stands (toPlainText() shows no-break spaces as spaces).
QString rawText(const QPlainTextEdit* pane)
{
    return EditText::selectionText(pane->document()->toRawText());
}

// Types characters as a keyboard would, any alphabet.
void type(QPlainTextEdit* pane, const QString& text)
{
    pane->setFocus();
    for (const QChar c : text) {
        if (c.isSurrogate())
            continue; // typed keys stay in the Basic Multilingual Plane here
        // Key code 0 with the character as the event text, so the pane takes it as typed text and
        // no shortcut can match. sendEvent is synchronous, so the pane has handled each key when
        // type returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pane, &press);
    }
}

// Anchor at from, cursor at to. On "AB\nC", select(1, 4) covers "B", the line break and "C",
// because a paragraph break counts as one position.
void select(QPlainTextEdit* pane, int from, int to)
{
    QTextCursor c = pane->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    pane->setTextCursor(c);
}

} // namespace

// Each slot makes its own Fixture and window, so no document state carries from one test to the
// next. Data-driven slots take their rows from the matching _data slot.
class TestDocumentsGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void stateTable();
    void dialogKeepsItsFileName();
    void saveChangesQuestion_data();
    void saveChangesQuestion();
    void cancelledOpenChangesNothing_data();
    void cancelledOpenChangesNothing();
    void saveAsNamesTheDocument();
    void saveDialogNamesAndFolders_data();
    void saveDialogNamesAndFolders();
    void openFailuresAreReportedAndNotAdopted();
    void missingFileOpensEmptyUnderItsName();
    void openAndSaveKeepBytes_data();
    void openAndSaveKeepBytes();
    void encodingsThroughTheWindow();
    void formatsThroughTheWindow();
    void failedSaveIsReported();
    void publicFileRoutines();
    void editCommands();
    void insertDateAndTime();
    void shortcutsFromAnywhere_data();
    void shortcutsFromAnywhere();
    void undoLeavesTypableStates();
    void exitMenu();
};

void TestDocumentsGui::init()
{
    // Runs before every test, so no clipboard text left by one test can be pasted in the next.
    QGuiApplication::clipboard()->clear();
}

void TestDocumentsGui::stateTable()
{
    // One window passes through start, edit, Save, Save, Save As, New and Open, and each step
    // checks the state the step before it left.
    Fixture f;
    frmMain& w = f.openShown();

    // Start-up without a file.
    QCOMPARE(w.fiNa, QString());
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), kUntitled);

    // An edit marks the document, nothing else.
    type(w.txtTop, u"ab"_s);
    QVERIFY(w.IsChanged);
    QCOMPARE(w.fiNa, QString());
    QCOMPARE(w.windowTitle(), kUntitled);

    // Save on an untitled document asks for a name with an empty name box.
    const QString first = f.doc(u"first.txt"_s);
    // The queued path answers the one save dialog the command opens.
    f.dialogs.answers = {first};
    w.mnuFileSave->trigger();
    QCOMPARE(f.dialogs.requests.size(), 1);
    const FileDialogService::Request save = f.dialogs.requests.first();
    QCOMPARE(save.kind, FileDialogService::Kind::Save);
    QCOMPARE(save.title, u"Save Document As"_s);
    QCOMPARE(save.fileName, QString());
    // Both labels here already hold their pattern, so it appears twice; the pattern "*" gives "All
    // files (*)".
    QCOMPARE(save.filters,
             (QStringList{u"Text files (*.txt) (*.txt)"_s, u"Timing text (*.mrc)"_s, u"All files (*)"_s}));
    // The file holds the document now: nothing is unsaved and the caption names it.
    QCOMPARE(w.fiNa, first);
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + first + u"]"_s);
    QCOMPARE(readBytes(first), QByteArray("AB\r\n"));

    // Save on a named document: no dialog.
    type(w.txtTop, u"c"_s);
    QVERIFY(w.IsChanged);
    w.mnuFileSave->trigger();
    // The request count stays at 1 because a named document is saved without a dialog.
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(readBytes(first), QByteArray("ABC\r\n"));
    QCOMPARE(w.fiNa, first);
    QVERIFY(!w.IsChanged);

    // Save As offers the current name and makes the new one the document's.
    const QString second = f.doc(u"second.txt"_s);
    f.dialogs.answers = {second};
    w.mnuFileSaveAs->trigger();
    QCOMPARE(f.dialogs.requests.last().fileName, first);
    QCOMPARE(w.fiNa, second);
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + second + u"]"_s);
    QCOMPARE(readBytes(second), QByteArray("ABC\r\n"));
    QVERIFY(f.messages.shown.isEmpty());

    // New asks first once the document is edited again.
    type(w.txtTop, u"d"_s);
    // No discards the edit, so New goes on and empties both panes.
    f.messages.answers = {Answer::No};
    w.mnuFileNew->trigger();
    QCOMPARE(f.messages.texts(), QStringList{u"Save the changes?"_s});
    QCOMPARE(f.messages.shown.first().buttons, MessageService::Buttons::YesNoCancel);
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(w.fiNa, QString());
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), kUntitled);
    QCOMPARE(w.txtTop->toPlainText(), QString());
    QCOMPARE(w.txtBottom->toPlainText(), QString());

    // Open: the chosen path, both panes filled, a clean flag, the path as caption.
    f.messages.clear();
    // The document was just reset by New, so Open shows no question and goes straight to the
    // dialog.
    f.dialogs.answers = {first};
    w.mnuFileOpen->trigger();
    QVERIFY(f.messages.shown.isEmpty()); // unchanged: no question
    const FileDialogService::Request open = f.dialogs.requests.last();
    QCOMPARE(open.kind, FileDialogService::Kind::Open);
    QCOMPARE(open.title, u"Open Document"_s);
    QCOMPARE(open.filters, (QStringList{u"Morse documents (*.mrc, *.mrb) (*.mrc *.mrb)"_s, u"All files (*)"_s}));
    QCOMPARE(w.fiNa, first);
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + first + u']');
    QCOMPARE(w.txtTop->toPlainText(), u"ABC"_s);
    // The lower pane is "ABC" translated through kMorse: ".-", "-...", "-.-." run together.
    QCOMPARE(w.txtBottom->toPlainText(), u".--...-.-."_s);
}

// FileOpen(a) leaves the dialog remembering a. After FileNew, the next (cancelled) Open still
// offers a although the document is untitled. An untitled Save As empties the box, and the next
// Open then shows an empty box too, so the two dialogs share one remembered name.
void TestDocumentsGui::dialogKeepsItsFileName()
{
    Fixture f;
    frmMain& w = f.open();
    const QString a = f.write(u"a.txt"_s, "A");
    f.dialogs.answers = {a};
    // The document is unchanged, so FileNew asks nothing and needs no queued answer.
    w.FileOpen();
    // The open dialog shows what it kept from its last use, whatever the document is now.
    w.FileNew();
    w.FileOpen(); // cancelled
    QCOMPARE(f.dialogs.requests.last().fileName, a);
    QCOMPARE(w.fiNa, QString());
    // Save As sets the name to the document's; an untitled one empties the box.
    w.FileSaveAs();
    QCOMPARE(f.dialogs.requests.last().fileName, QString());
    w.FileOpen();
    QCOMPARE(f.dialogs.requests.last().fileName, QString());
}

void TestDocumentsGui::saveChangesQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("named");      // the document has a file name
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("saveTo");   // "" cancels the save dialog; "bad" cannot be written
    QTest::addColumn<bool>("goesOn");      // the command went past the question
    QTest::addColumn<bool>("written");

    // For a named document Yes saves without a dialog, so saveTo stays empty. "bad" sends the save
    // into a folder that does not exist.
    QTest::newRow("close, cancel") << u"close"_s << true << Answer::Cancel << QString() << false << false;
    QTest::newRow("close, no") << u"close"_s << true << Answer::No << QString() << true << false;
    QTest::newRow("close, yes") << u"close"_s << true << Answer::Yes << QString() << true << true;
    QTest::newRow("close, yes, untitled, saved") << u"close"_s << false << Answer::Yes << u"saved.txt"_s << true << true;
    QTest::newRow("close, yes, untitled, cancelled") << u"close"_s << false << Answer::Yes << QString() << false << false;
    QTest::newRow("close, yes, write fails") << u"close"_s << false << Answer::Yes << u"bad"_s << false << false;
    QTest::newRow("new, cancel") << u"new"_s << true << Answer::Cancel << QString() << false << false;
    QTest::newRow("new, no") << u"new"_s << true << Answer::No << QString() << true << false;
    QTest::newRow("new, yes") << u"new"_s << true << Answer::Yes << QString() << true << true;
    QTest::newRow("new, yes, cancelled") << u"new"_s << false << Answer::Yes << QString() << false << false;
    QTest::newRow("new, yes, write fails") << u"new"_s << false << Answer::Yes << u"bad"_s << false << false;
    QTest::newRow("open, cancel") << u"open"_s << true << Answer::Cancel << QString() << false << false;
    QTest::newRow("open, yes, write fails") << u"open"_s << false << Answer::Yes << u"bad"_s << false << false;
    // Yes on a named document saves to its own file and then goes on to open the other document.
    QTest::newRow("open, yes") << u"open"_s << true << Answer::Yes << QString() << true << true;
}

void TestDocumentsGui::saveChangesQuestion()
{
    QFETCH(QString, command);
    QFETCH(bool, named);
    QFETCH(Answer, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, goesOn);
    QFETCH(bool, written);

    Fixture f;
    frmMain& w = f.openShown();
    const QString original = f.write(u"doc.txt"_s, "AB\r\n");
    const QString other = f.write(u"other.txt"_s, "C\r\n");
    if (named) {
        QVERIFY(w.OpenDocument(original));
        // OpenDocument leaves the cursor at the start; moving it to the end makes the typed "a"
        // give "ABA\r\n". An untitled document holds only "A\r\n".
        w.txtTop->moveCursor(QTextCursor::End);
    }
    type(w.txtTop, u"a"_s);
    // Snapshot taken before the command, to prove that a stopped command left everything as it
    // was.
    const QString top = w.txtTop->toPlainText();
    const QString bottom = w.txtBottom->toPlainText();
    const QString fiNa = w.fiNa;
    const QString caption = w.windowTitle();

    // Dialog answers are consumed in queue order: the save dialog's answer comes first, then the
    // open dialog's.
    f.messages.answers = {answer};
    if (!saveTo.isEmpty())
        f.dialogs.answers.append(saveTo == u"bad" ? f.doc(u"missing/folder/x.txt"_s) : f.doc(saveTo));
    if (command == u"open")
        f.dialogs.answers.append(other);

    bool closed = false;
    // close() returns false when the save question stops the window from closing.
    if (command == u"close")
        closed = w.close();
    else if (command == u"new")
        w.mnuFileNew->trigger();
    else
        w.mnuFileOpen->trigger();

    QCOMPARE(f.messages.shown.first().text, u"Save the changes?"_s);
    const QString savedTo = named ? original : f.doc(saveTo);
    if (written)
        QCOMPARE(readBytes(savedTo), QByteArray(named ? "ABA\r\n" : "A\r\n"));
    else if (named)
        QCOMPARE(readBytes(original), QByteArray("AB\r\n"));
    // A failed write adds a second message, the warning, after the question.
    if (saveTo == u"bad") {
        QCOMPARE(f.messages.shown.size(), 2);
        QVERIFY(f.messages.shown.last().text.startsWith(kError));
        QCOMPARE(f.messages.shown.last().icon, MessageService::Icon::Warning);
    } else {
        QCOMPARE(f.messages.shown.size(), 1);
    }

    if (!goesOn) {
        // Everything stays: panes, name, flag, caption, and the window.
        QCOMPARE(w.txtTop->toPlainText(), top);
        QCOMPARE(w.txtBottom->toPlainText(), bottom);
        QVERIFY(w.IsChanged);
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(w.isVisible(), true);
        QVERIFY(!closed);
        if (saveTo != u"bad")
            QCOMPARE(w.fiNa, fiNa);
        return;
    }
    if (command == u"close") {
        QVERIFY(closed);
        QVERIFY(!w.isVisible());
    } else if (command == u"new") {
        QCOMPARE(w.fiNa, QString());
        QCOMPARE(w.txtTop->toPlainText(), QString());
        QVERIFY(!w.IsChanged);
    } else {
        QCOMPARE(w.fiNa, other);
        QCOMPARE(w.txtTop->toPlainText(), u"C"_s);
        QVERIFY(!w.IsChanged);
    }
}

void TestDocumentsGui::cancelledOpenChangesNothing_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("saved first") << Answer::Yes;
    QTest::newRow("not saved") << Answer::No;
}

// Typing right after OpenDocument goes in at the start, so "c" turns "AB" into "CAB". With Yes the
// document is saved before the dialog and the flag is clear; with No it stays set.
void TestDocumentsGui::cancelledOpenChangesNothing()
{
    // Once this emptied the panes under the old name, so the next Save wrote an empty file
    // over a saved one.
    QFETCH(Answer, answer);
    Fixture f;
    frmMain& w = f.openShown();
    const QString earlier = f.write(u"earlier.txt"_s, "AB\r\n");
    QVERIFY(w.OpenDocument(earlier));
    type(w.txtTop, u"c"_s);
    const QString morse = w.txtBottom->toPlainText();

    f.messages.answers = {answer};
    w.mnuFileOpen->trigger(); // the open dialog is cancelled
    // The count of 1 is the cancelled open dialog alone; a named document is saved without a
    // dialog.
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(w.txtTop->toPlainText(), u"CAB"_s);
    QCOMPARE(w.txtBottom->toPlainText(), morse);
    QCOMPARE(w.fiNa, earlier);
    QCOMPARE(w.IsChanged, answer == Answer::No);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + earlier + u"]"_s);

    // In both rows Save must write the text still in the pane, not an empty file.
    w.mnuFileSave->trigger();
    QCOMPARE(readBytes(earlier), QByteArray("CAB\r\n"));
}

void TestDocumentsGui::saveAsNamesTheDocument()
{
    Fixture f;
    frmMain& w = f.openShown();
    const QString first = f.write(u"first.txt"_s, "A\r\n");
    QVERIFY(w.OpenDocument(first));
    type(w.txtTop, u"b"_s);

    // A failed write keeps the name, the caption and the changed flag.
    QVERIFY(QDir(f.docs.root()).mkdir(u"folder.txt"_s));
    f.dialogs.answers = {f.doc(u"folder.txt"_s)};
    // SaveDoc(true) goes through the save dialog, as Save As does, and returns false when the
    // write fails.
    QVERIFY(!w.SaveDoc(true));
    QCOMPARE(w.fiNa, first);
    QVERIFY(w.IsChanged);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + first + u"]"_s);

    const QString second = f.doc(u"second.txt"_s);
    f.dialogs.answers = {second};
    f.messages.clear();
    w.mnuFileSaveAs->trigger();
    QCOMPARE(w.fiNa, second);
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + second + u"]"_s);
    // "b" went in before "A" because the cursor starts at the beginning after OpenDocument; the
    // first file keeps its old bytes.
    QCOMPARE(readBytes(second), QByteArray("BA\r\n"));
    QCOMPARE(readBytes(first), QByteArray("A\r\n"));

    // Nothing is unsaved, so New asks nothing; Ctrl+S writes to the new name.
    w.mnuFileNew->trigger();
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.windowTitle(), kUntitled);
}

// The chosen filter decides the extension added to a typed name without one: 0 adds .txt, 1 adds
// .mrc, a typed extension stays, and 2 ("All files", pattern "*") adds nothing.
void TestDocumentsGui::saveDialogNamesAndFolders_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("text filter") << u"note"_s << 0 << u"note.txt"_s;
    QTest::newRow("mrc filter") << u"note"_s << 1 << u"note.mrc"_s;
    QTest::newRow("own extension kept") << u"note.mrs"_s << 1 << u"note.mrs"_s;
    QTest::newRow("every file") << u"note"_s << 2 << u"note"_s;
}

void TestDocumentsGui::saveDialogNamesAndFolders()
{
    QFETCH(QString, typed);
    QFETCH(int, filter);
    QFETCH(QString, saved);
    Fixture f;
    frmMain& w = f.openShown();
    type(w.txtTop, u"ab"_s);

    // Untitled, nothing chosen before: the dialog starts in the home folder.
    f.dialogs.answers = {f.doc(typed)};
    f.dialogs.filterAnswers = {filter};
    w.mnuFileSave->trigger();
    // With no document folder and no earlier choice, the dialog starts in the home folder.
    QCOMPARE(f.dialogs.requests.last().folder, QDir::homePath());
    QCOMPARE(w.fiNa, f.doc(saved));
    QCOMPARE(readBytes(f.doc(saved)), QByteArray("AB\r\n"));

    // Then the document's folder, for Save As and Open alike.
    w.mnuFileSaveAs->trigger();
    QCOMPARE(f.dialogs.requests.last().folder, f.docs.root());
    w.mnuFileOpen->trigger();
    QCOMPARE(f.dialogs.requests.last().kind, FileDialogService::Kind::Open);
    QCOMPARE(f.dialogs.requests.last().folder, f.docs.root());
    QCOMPARE(w.fiNa, f.doc(saved));
}

// The document's folder, a sparse 100 MiB file and an endless device each give exactly one
// warning. The window keeps the earlier document, its name and caption.
void TestDocumentsGui::openFailuresAreReportedAndNotAdopted()
{
    Fixture f;
    frmMain& w = f.open();
    const QString doc = f.write(u"doc.txt"_s, "AB\r\n");
    QVERIFY(w.OpenDocument(doc));

    QFile big(f.doc(u"big.txt"_s));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(100 * 1024 * 1024)); // sparse: no time, no disk
    big.close();
    QVERIFY(QDir(f.docs.root()).mkdir(u"folder"_s));

    for (const QString& bad : {f.doc(u"folder"_s), big.fileName(), u"/dev/zero"_s}) {
        f.messages.clear();
        f.dialogs.answers = {bad};
        w.mnuFileOpen->trigger();
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.shown.first().text.startsWith(kError), qPrintable(f.messages.shown.first().text));
        QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
        QCOMPARE(w.fiNa, doc);
        QCOMPARE(w.txtTop->toPlainText(), u"AB"_s);
        QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + doc + u']');
    }
    // A later Save still writes the document where it came from.
    w.mnuFileSave->trigger();
    QCOMPARE(readBytes(doc), QByteArray("AB\r\n"));
    QVERIFY(QFileInfo(f.doc(u"folder"_s)).isDir());
}

// A path that does not exist opens as an empty, unchanged document under that name, with no
// message, even when its folder is missing.
void TestDocumentsGui::missingFileOpensEmptyUnderItsName()
{
    Fixture f;
    frmMain& w = f.open();
    for (const QString& path : {f.doc(u"new.txt"_s), f.doc(u"no/folder/new.txt"_s)}) {
        f.messages.clear();
        f.dialogs.answers = {path};
        w.mnuFileOpen->trigger();
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(w.fiNa, path);
        QCOMPARE(w.txtTop->toPlainText(), QString());
        QVERIFY(!w.IsChanged);
        QCOMPARE(w.windowTitle(), u"Tonvik - ["_s + path + u']');
    }
    // Saving into a folder that does not exist is reported, never shown as success.
    w.mnuFileSave->trigger();
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.texts().first().startsWith(kError));
    QVERIFY(!QFileInfo::exists(w.fiNa));
    // A Save under the first name creates the file.
    f.messages.clear();
    f.dialogs.answers = {f.doc(u"new.txt"_s)};
    w.mnuFileOpen->trigger();
    w.mnuFileSave->trigger();
    QVERIFY(f.messages.shown.isEmpty());
    // A new empty document is saved as a single CR LF, whereas the "empty file" row in
    // openAndSaveKeepBytes writes back no bytes.
    QCOMPARE(readBytes(f.doc(u"new.txt"_s)), QByteArray("\r\n"));
}

// Each row pairs a file's bytes with the raw pane text it must open as. CR LF, LF and CR each
// become one line break in the pane, and Save must reproduce the original bytes, line-end style
// and missing final line end included.
void TestDocumentsGui::openAndSaveKeepBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("pane");

    QTest::newRow("ABC") << u"a.txt"_s << QByteArray("ABC\r\n") << u"ABC"_s;
    QTest::newRow("no final line end") << u"a.txt"_s << QByteArray("A\r\nB") << u"A\nB"_s;
    QTest::newRow("empty file") << u"a.txt"_s << QByteArray() << QString();
    QTest::newRow("empty lines") << u"a.txt"_s << QByteArray("\r\n\r\nA\r\n\r\n") << u"\n\nA\n"_s;
    QTest::newRow("Windows-1251 with no-break space") << u"a.txt"_s << QByteArray("\xcf\xd0\xc8\xa0\xc2\xc5\xd2\r\n")
                                                      << u"ПРИ\u00a0ВЕТ"_s;
    QTest::newRow("UTF-8") << u"a.txt"_s << QByteArray("ПРИВЕТ\r\n") << u"ПРИВЕТ"_s;
    QTest::newRow("NUL bytes") << u"a.txt"_s << QByteArray("A\0B\r\n", 5) << QStringView(u"A\0B", 3).toString();
    QTest::newRow("tabs and spaces") << u"a.txt"_s << QByteArray("\tA  \r\n   ") << u"\tA  \n   "_s;
    // For timing text, "1" shows as ".", "111" as "-", "000" as three spaces and a space stays a
    // space, so "1 1110001" opens as ". -   .".
    QTest::newRow("timing text") << u"a.mrc"_s << QByteArray("1 1110001\r\n") << u". -   ."_s;
    QTest::newRow("timing text upper-case name") << u"B.MRC"_s << QByteArray("111 1 1 1") << u"- . . ."_s;
    QTest::newRow("Unix line ends") << u"a.txt"_s << QByteArray("AB\nC\n") << u"AB\nC"_s;
    QTest::newRow("old Mac line ends") << u"a.txt"_s << QByteArray("AB\rC") << u"AB\nC"_s;
    // A single "0" between marks leaves nothing, so "10111000111010101" reads ".", "-", "   ",
    // "-", ".", ".", ".": ".-   -...".
    QTest::newRow("timing text, common notation")
        << u"c.mrc"_s << QByteArray("10111000111010101\r\n") << u".-   -..."_s;
    QTest::newRow("timing text, Unix line ends") << u"c.mrc"_s << QByteArray("10111\n111\n") << u".-\n-"_s;
}

void TestDocumentsGui::openAndSaveKeepBytes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, pane);
    Fixture f;
    frmMain& w = f.open();
    const QString path = f.write(name, bytes);
    // Three rounds of Open and Save, so a change that builds up from one round to the next also
    // fails.
    for (int round = 0; round < 3; ++round) {
        f.dialogs.answers = {path};
        w.mnuFileOpen->trigger();
        QCOMPARE(rawText(w.txtTop), pane);
        QVERIFY(!w.IsChanged);
        w.mnuFileSave->trigger();
        QCOMPARE(readBytes(path), bytes);
    }
    QVERIFY(f.messages.shown.isEmpty());
}

void TestDocumentsGui::encodingsThroughTheWindow()
{
    Fixture f;
    frmMain& w = f.openShown();
    // A Windows-1251 and a UTF-8 document keep their Cyrillic, and the translator sees it.
    for (const QByteArray& bytes : {QByteArray("\xc6\xc6\r\n"), QByteArray("ЖЖ\r\n")}) {
        f.dialogs.answers = {f.write(u"cyr.txt"_s, bytes)};
        w.mnuFileOpen->trigger();
        QCOMPARE(w.txtTop->toPlainText(), u"ЖЖ"_s);
        QCOMPARE(w.txtBottom->toPlainText(), u"...-...-"_s);
    }

    // Characters that Windows-1251 lacks survive Save and Open.
    const QString path = f.write(u"win.txt"_s, "\xc6\r\n");
    f.dialogs.answers = {path};
    w.mnuFileOpen->trigger();
    w.txtTop->moveCursor(QTextCursor::End);
    // The typed "ω" shows up upper-cased. The emoji is a surrogate pair that type() skips, so it
    // arrives through the clipboard instead.
    type(w.txtTop, u"ω中"_s);
    QApplication::clipboard()->setText(u"😀"_s);
    w.mnuPaste->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"ЖΩ中😀"_s);
    w.mnuFileSave->trigger();
    QCOMPARE(readBytes(path), QByteArray("ЖΩ中😀\r\n"));
    f.messages.answers = {Answer::No};
    w.mnuFileNew->trigger();
    f.dialogs.answers = {path};
    w.mnuFileOpen->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"ЖΩ中😀"_s);
}

// The lower pane is active, so saves write its text and opens fill it. Timing text is chosen by
// the name: the table expects "upper.MRC" and "nodotmrc" saved as digits and "plain.mrb" and
// "plain.txt" as written. On opening, ".mrb" is decoded but "nodotmrc" is not.
void TestDocumentsGui::formatsThroughTheWindow()
{
    Fixture f;
    frmMain& w = f.openShown();
    type(w.txtTop, u"ab"_s); // the lower pane holds ".--..."
    w.txtBottom->setFocus();
    // The active pane follows the focus, and the file commands act on it.
    QCOMPARE(w.ActiveBox, w.txtBottom);
    w.txtBottom->setPlainText(u". -   - . . ."_s);

    const QList<std::pair<QString, QByteArray>> saves = {
        {u"upper.MRC"_s, "1 111000111 1 1 1\r\n"},
        {u"plain.mrb"_s, ". -   - . . .\r\n"},
        {u"nodotmrc"_s, "1 111000111 1 1 1\r\n"},
        {u"plain.txt"_s, ". -   - . . .\r\n"},
    };
    for (const auto& [name, bytes] : saves) {
        f.dialogs.answers = {f.doc(name)};
        // Filter 2 adds no extension, so each name reaches the disk exactly as listed.
        f.dialogs.filterAnswers = {2}; // every file: the name stays as typed
        w.mnuFileSaveAs->trigger();
        QCOMPARE(readBytes(f.doc(name)), bytes);
    }
    // Opening: ".mrb" is decoded, a name ending in "mrc" without a dot is not.
    const QList<std::pair<QString, QString>> opens = {
        {u"upper.MRC"_s, u". -   - . . ."_s},
        {u"plain.mrb"_s, u". -   - . . ."_s},
        {u"nodotmrc"_s, u"1 111000111 1 1 1"_s},
    };
    for (const auto& [name, pane] : opens) {
        // The flag is cleared so no save question stops each Open.
        w.IsChanged = false;
        f.dialogs.answers = {f.doc(name)};
        w.mnuFileOpen->trigger();
        QCOMPARE(w.ActiveBox->toPlainText(), pane);
    }
    // Only the digit runs are decoded and other characters stay: "10111" gives ".-", the space and
    // "A" stay, and the last "1" gives ".".
    f.dialogs.answers = {f.write(u"digits.mrb"_s, "10111 A1\r\n")};
    w.mnuFileOpen->trigger();
    QCOMPARE(w.ActiveBox->toPlainText(), u".- A."_s);
}

// A directory and a path in a missing folder are both refused. Each gives one warning carrying a
// reason after kError, and the pane and the directory are left as they were.
void TestDocumentsGui::failedSaveIsReported()
{
    Fixture f;
    frmMain& w = f.openShown();
    type(w.txtTop, u"a"_s);
    QVERIFY(QDir(f.docs.root()).mkdir(u"folder"_s));
    for (const QString& target : {f.doc(u"folder"_s), f.doc(u"missing/a.txt"_s)}) {
        f.messages.clear();
        f.dialogs.answers = {target};
        f.dialogs.filterAnswers = {2};
        QVERIFY(!w.SaveDoc(true));
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY2(f.messages.texts().first().startsWith(kError), qPrintable(f.messages.texts().first()));
        QVERIFY(f.messages.texts().first().size() > kError.size()); // the reason follows
        QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
        QCOMPARE(w.txtTop->toPlainText(), u"A"_s);
    }
    QVERIFY(QFileInfo(f.doc(u"folder"_s)).isDir());
    // A cancelled save dialog ends silently.
    f.messages.clear();
    QVERIFY(!w.SaveDoc(true));
    QVERIFY(f.messages.shown.isEmpty());
}

// ReadFile returns lines joined by CR LF with the final line end dropped, so "A\rB\r\n" gives
// "A\r\nB". A missing file and a directory both give an empty string. SaveFile adds a final CR LF
// and reports a failed write with a warning.
void TestDocumentsGui::publicFileRoutines()
{
    Fixture f;
    frmMain& w = f.open();
    QCOMPARE(w.ReadFile(f.write(u"r.txt"_s, "A\rB\r\n")), u"A\r\nB"_s);
    QCOMPARE(w.ReadFile(f.doc(u"missing.txt"_s)), QString());
    QCOMPARE(w.ReadFile(f.docs.root()), QString());

    QVERIFY(w.SaveFile(f.doc(u"s.txt"_s), u"X\r\nY"_s));
    QCOMPARE(readBytes(f.doc(u"s.txt"_s)), QByteArray("X\r\nY\r\n"));
    QVERIFY(!w.SaveFile(f.doc(u"missing/s.txt"_s), u"X"_s));
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.texts().first().startsWith(kError));

    QVERIFY(w.IsFile(f.doc(u"s.txt"_s)));
    // The test expects true for "?.txt", a file that does not exist, while a directory and an
    // empty path give false.
    QVERIFY(w.IsFile(f.doc(u"?.txt"_s)));
    QVERIFY(!w.IsFile(f.docs.root()));
    QVERIFY(!w.IsFile(QString()));

    QVERIFY(w.REtest(u"a.mrc"_s, u"\\.mrc$"_s));
    QVERIFY(!w.REtest(u"a.mrc.txt"_s, u"\\.mrc$"_s));
    // A pattern starting with a quantifier yields no match instead of an error.
    QVERIFY(!w.REtest(u"a"_s, u"*"_s)); // an unexpected quantifier is just no match
    try {
        // A pattern with an unclosed bracket must raise TonvikError with this number, REtest as
        // its source and the RegExp description of the same number.
        w.REtest(u"a"_s, u"[a"_s);
        QFAIL("a bad pattern must be passed on");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, 5019);
        QCOMPARE(e.record().source, u"REtest"_s);
        QCOMPARE(e.record().description, RegExp::description(5019));
    }
    try {
        // Forty A's with no final B or C make the nested quantifier backtrack through an
        // exponential number of splits, so the engine gives up and the error must reach the
        // caller.
        w.REtest(QString(40, u'A'), u"^(A+)+[BC]$"_s);
        QFAIL("a search the engine gives up on must be passed on");
    } catch (const TonvikError& e) {
        QCOMPARE(e.record().number, RegExp::ErrTooComplex);
        QCOMPARE(e.record().source, u"REtest"_s);
    }
}

// The steps share one window and each starts from the text the step before it left.
void TestDocumentsGui::editCommands()
{
    Fixture f;
    frmMain& w = f.openShown();
    QClipboard* clip = QGuiApplication::clipboard();

    // Select all on an empty pane selects nothing and changes nothing.
    w.mnuEditSelectall->trigger();
    QVERIFY(!w.txtTop->textCursor().hasSelection());
    QVERIFY(!w.IsChanged);

    // Pasted lower case is shown upper-cased and translated; CR LF is one line break.
    clip->setText(u"ab\r\nc"_s);
    w.mnuPaste->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"AB\nC"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--...\n-.-."_s);
    QVERIFY(w.IsChanged);

    // Copy and Cut with nothing selected put empty text on the clipboard; Cut changes nothing.
    clip->setText(u"junk"_s);
    w.mnuCopy->trigger();
    QCOMPARE(clip->text(), QString());
    clip->setText(u"junk"_s);
    w.mnuCut->trigger();
    QCOMPARE(clip->text(), QString());
    QCOMPARE(w.txtTop->toPlainText(), u"AB\nC"_s);

    // A selection over a line break reaches the clipboard with a line feed.
    select(w.txtTop, 1, 4);
    w.mnuCopy->trigger();
    QCOMPARE(clip->text(), u"B\nC"_s);
    w.mnuCut->trigger();
    QCOMPARE(clip->text(), u"B\nC"_s);
    QCOMPARE(w.txtTop->toPlainText(), u"A"_s);
    // Cutting "B\nC" leaves "A", whose translation is ".-".
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);

    // Paste with no text on the clipboard deletes the selection.
    w.txtTop->setPlainText(u"ABC"_s);
    select(w.txtTop, 1, 2);
    // With an empty clipboard, Paste removes the selected "B", so "ABC" becomes "AC", translated
    // as ".--.-.".
    clip->clear();
    w.mnuPaste->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"AC"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--.-."_s);

    // Select all covers the whole text.
    w.mnuEditSelectall->trigger();
    QCOMPARE(w.txtTop->textCursor().selectionStart(), 0);
    // The selection ends at 2, the length of "AC".
    QCOMPARE(w.txtTop->textCursor().selectionEnd(), 2);

    // Undo takes back the last edit, with the translation following.
    w.txtTop->moveCursor(QTextCursor::End);
    clip->setText(u"b"_s);
    w.mnuPaste->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"ACB"_s);
    w.mnuEditUndo->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"AC"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--.-."_s);

    // The commands follow the active pane.
    w.txtBottom->setFocus();
    QCOMPARE(w.ActiveBox, w.txtBottom);
    w.mnuEditSelectall->trigger();
    w.mnuCopy->trigger();
    QCOMPARE(clip->text(), u".--.-."_s);
    QVERIFY(!w.txtTop->textCursor().hasSelection());
}

// The text is taken before and after the command, so a clock tick during the insert still matches
// one of them. The cursor must end right after the inserted text.
void TestDocumentsGui::insertDateAndTime()
{
    Fixture f;
    frmMain& w = f.openShown();
    w.txtBottom->setFocus(); // the lower pane keeps what it is given; letters would stay too
    const QString before = EditText::DateTimeText(QDateTime::currentDateTime(), QLocale::system()).toUpper();
    w.mnuEditPasteDT->trigger();
    const QString after = EditText::DateTimeText(QDateTime::currentDateTime(), QLocale::system()).toUpper();
    const QString inserted = w.txtBottom->toPlainText();
    QVERIFY2(inserted == before || inserted == after, qPrintable(inserted));
    QVERIFY(w.IsChanged);
    QCOMPARE(w.txtBottom->textCursor().position(), inserted.size());
}

// Each row names the widget that holds the focus when the shortcuts are pressed, and which pane is
// active.
void TestDocumentsGui::shortcutsFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("lowerActive");
    QTest::newRow("dictionary list") << u"cmbDic"_s << false;
    QTest::newRow("reverse switch") << u"chkRevert"_s << false;
    QTest::newRow("dictionary list, lower pane active") << u"cmbDic"_s << true;
    QTest::newRow("the active pane itself") << u"pane"_s << false;
    QTest::newRow("the key, emulator on") << u"Key"_s << false;
    QTest::newRow("the key, lower pane active") << u"Key"_s << true;
    QTest::newRow("the rate box") << u"txtWPM"_s << false;
    QTest::newRow("the rate box, lower pane active") << u"txtWPM"_s << true;
}

// Ctrl+V, A, C, X and Z must act on the active pane whichever widget has the focus. The focus must
// stay on that widget, and the rate box must keep its text.
void TestDocumentsGui::shortcutsFromAnywhere()
{
    QFETCH(QString, focus);
    QFETCH(bool, lowerActive);
    Fixture f;
    frmMain& w = f.openShown();
    if (focus == u"Key")
        w.chkEnableKey->setChecked(true); // a click on a pane then hands the focus to the key
    QPlainTextEdit* pane = lowerActive ? w.txtBottom : w.txtTop;
    pane->setFocus();
    QCOMPARE(w.ActiveBox, pane);
    // "pane" stands for the active pane itself; every other name is found as an object name in the
    // window.
    QWidget* target = focus == u"pane" ? static_cast<QWidget*>(pane) : w.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    // QTRY waits, since the focus change may arrive only after the event loop has run.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QGuiApplication::clipboard()->setText(u"ab"_s);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pane->toPlainText(), u"AB"_s);
    QVERIFY(w.IsChanged);

    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(pane->textCursor().selectedText(), u"AB"_s);
    QGuiApplication::clipboard()->setText(u"junk"_s);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"AB"_s);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(pane->toPlainText(), QString());
    // Undo after the cut brings "AB" back.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pane->toPlainText(), u"AB"_s);

    // Copy with nothing selected, from the keyboard too, empties the clipboard.
    pane->moveCursor(QTextCursor::End);
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), target);
    // None of the keys typed into the rate box may land in it.
    QCOMPARE(w.txtWPM->text(), u"10"_s);
}

// consistent() requires an all-upper-case upper pane and a lower pane equal to a fresh translation
// of it through dictionary 1, reloaded with a zero error number.
void TestDocumentsGui::undoLeavesTypableStates()
{
    Fixture f;
    frmMain& w = f.openShown();
    auto consistent = [&w] {
        const QString top = w.txtTop->toPlainText();
        QCOMPARE(top, top.toUpper());
        w.lexbind().ClearDic();
        QCOMPARE(w.lexbind().LoadDic(w.GetDic(1)).number, 0);
        QCOMPARE(w.txtBottom->toPlainText(), w.lexbind().ApplyDic(top, 1));
    };

    // After Open there is nothing to undo: the document does not turn back into lower case.
    f.dialogs.answers = {f.write(u"lower.txt"_s, "abc\r\n")};
    w.mnuFileOpen->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"ABC"_s);
    w.mnuEditUndo->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"ABC"_s);
    consistent();

    // Several edits go back one by one, every state one that typing gives.
    w.txtTop->moveCursor(QTextCursor::End);
    type(w.txtTop, u"a"_s);
    w.txtTop->moveCursor(QTextCursor::Start);
    type(w.txtTop, u"b"_s);
    QGuiApplication::clipboard()->setText(u"c"_s);
    w.mnuPaste->trigger();
    QCOMPARE(w.txtTop->toPlainText(), u"BCABCA"_s);
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        w.mnuEditUndo->trigger();
        consistent();
        seen.append(w.txtTop->toPlainText());
    }
    // The paste is a step of its own, also right after typing.
    QCOMPARE(seen, (QStringList{u"BABCA"_s, u"ABCA"_s, u"ABC"_s, u"ABC"_s}));

    // New leaves nothing to undo either.
    w.IsChanged = false;
    w.mnuFileNew->trigger();
    w.mnuEditUndo->trigger();
    QCOMPARE(w.txtTop->toPlainText(), QString());
    QCOMPARE(w.txtBottom->toPlainText(), QString());
}

// Cancel on the question keeps the window shown; No lets Exit close it. A second fixture then
// shows that an unchanged document closes without a question.
void TestDocumentsGui::exitMenu()
{
    Fixture f;
    frmMain& w = f.openShown();
    type(w.txtTop, u"a"_s);
    f.messages.answers = {Answer::Cancel};
    w.mnuFileExit->trigger();
    QVERIFY(w.isVisible());
    QCOMPARE(f.messages.shown.size(), 1);
    f.messages.answers = {Answer::No};
    w.mnuFileExit->trigger();
    QVERIFY(!w.isVisible());

    // An unchanged document closes without a question.
    Fixture g;
    frmMain& v = g.openShown();
    QVERIFY(v.close());
    QVERIFY(g.messages.shown.isEmpty());
}

// QTEST_MAIN makes the application object the widgets need. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDocumentsGui)
#include "tst_documentwindow.moc"
