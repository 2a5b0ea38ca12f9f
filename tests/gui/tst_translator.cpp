#include "common/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kMorseA = "A\r\n.-\r\nB\r\n-...\r\n";
const QByteArray kPros = "<AR>\r\n.-.-.\r\n";
const QString kNotFound = u"The dictionary file is not found."_s;
const QString kInvalid = u"The dictionary file is invalid"_s;

void showActive(frmMain& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// A shown, active main window over the two-letter Morse dictionary and pros.dic.
frmMain& openMorseWindow(MainWindowFixture& f)
{
    f.installDictionaries({{u"morse.dic"_s, kMorseA}});
    f.app.write(u"pros.dic"_s, kPros);
    frmMain& w = f.open();
    showActive(w);
    return w;
}

void typeInto(QPlainTextEdit* pane, const QString& text)
{
    pane->setFocus();
    QTest::keyClicks(pane, text);
}
} // namespace

class TestTranslator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingTranslatesAndUpperCases();
    void modeTable_data();
    void modeTable();
    void selectionDroppedCaretAtItsStart();
    void indicatorsAndColours();
    void dictionaryErrorsShownEveryChange_data();
    void dictionaryErrorsShownEveryChange();
    void onlyLastLoadIsReported();
    void missingProsignDictionary();
    void prosignSwitchesTranslateOnceAndStayInStep();
    void failingTranslationKeepsPassivePane();
    void runawayDictionaryKeepsPassivePane();
    void longDocumentTranslates();
    void upperCasingKeepsUndoUsable();
    void captionMenusAndLayout();
    void everyListedDictionaryTranslates_data();
    void everyListedDictionaryTranslates();
    void rawTextKept_data();
    void rawTextKept();
    void passivePaneShowsCaretLine();
    void longDocumentOpens();
};

void TestTranslator::typingTranslatesAndUpperCases()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    typeInto(w.txtTop, u"ab"_s);
    QCOMPARE(w.txtTop->toPlainText(), u"AB"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--..."_s);
    QCOMPARE(w.txtTop->textCursor().position(), 2);
    QVERIFY(!w.txtTop->textCursor().hasSelection());
    QVERIFY(w.IsChanged);
    QVERIFY(f.messages.shown.isEmpty());

    // Keying Morse into the lower pane shows the letters above.
    w.txtTop->clear();
    typeInto(w.txtBottom, u"-....-"_s);
    QCOMPARE(w.ActiveBox, w.txtBottom);
    QCOMPARE(w.txtTop->toPlainText(), u"BA"_s);
}

void TestTranslator::modeTable_data()
{
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("passive");
    QTest::newRow("top, forward") << false << false << u"a"_s << u".-"_s;
    QTest::newRow("bottom, backward") << false << true << u".-"_s << u"A"_s;
    QTest::newRow("bottom reversed, forward") << true << true << u"a"_s << u".-"_s;
    QTest::newRow("top reversed, backward") << true << false << u".-"_s << u"A"_s;
}

void TestTranslator::modeTable()
{
    QFETCH(bool, reversed);
    QFETCH(bool, lower);
    QFETCH(QString, typed);
    QFETCH(QString, passive);
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    w.chkRevert->setChecked(reversed);
    QPlainTextEdit* active = lower ? w.txtBottom : w.txtTop;
    typeInto(active, typed);
    QCOMPARE(w.PassiveBox->toPlainText(), passive);
    // Clicking the reverse switch translates again, the other way.
    w.chkRevert->click();
    QCOMPARE(w.ActiveBox, active);
}

void TestTranslator::selectionDroppedCaretAtItsStart()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    typeInto(w.txtTop, u"abab"_s);
    QTextCursor c = w.txtTop->textCursor();
    c.setPosition(3);
    c.setPosition(1, QTextCursor::KeepAnchor);
    w.txtTop->setTextCursor(c);
    w.chkRevert->click(); // any translation
    QCOMPARE(w.txtTop->textCursor().position(), 1);
    QVERIFY(!w.txtTop->textCursor().hasSelection());
}

void TestTranslator::indicatorsAndColours()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    w.txtBottom->setFocus();
    QVERIFY(w.optA->isVisible());
    QVERIFY(!w.optB->isVisible());
    QCOMPARE(w.ActiveBox, w.txtBottom);
    QCOMPARE(w.PassiveBox, w.txtTop);

    // With the key emulator on, the clicked pane takes the active colour and the key the focus.
    w.Key->setEnabled(true);
    w.ActiveColor = 0x00A0EBFF;
    QTest::mouseClick(w.txtTop->viewport(), Qt::LeftButton);
    QCOMPARE(w.ActiveBox, w.txtTop);
    QVERIFY(w.optB->isVisible());
    QCOMPARE(w.txtTop->palette().color(QPalette::Base), QColor(255, 235, 160));
    QCOMPARE(w.txtBottom->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Key));
}

void TestTranslator::dictionaryErrorsShownEveryChange_data()
{
    QTest::addColumn<bool>("install");
    QTest::addColumn<QString>("message");
    QTest::newRow("no dictionary chosen") << false << kNotFound;
    QTest::newRow("invalid dictionary") << true << kInvalid;
}

void TestTranslator::dictionaryErrorsShownEveryChange()
{
    QFETCH(bool, install);
    QFETCH(QString, message);
    MainWindowFixture f;
    if (install)
        f.installDictionaries({{u"bad.dic"_s, "A\r\n.-\r\nB"}});
    else
        f.settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
    frmMain& w = f.open();
    showActive(w);
    w.mnuProsigns->trigger(); // prosign pass off
    f.messages.clear();
    typeInto(w.txtTop, u"ab"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u"AB"_s);
    QCOMPARE(f.messages.texts(), (QStringList{message, message}));
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(f.messages.shown.first().title, u"Tonvik"_s);
}

void TestTranslator::onlyLastLoadIsReported()
{
    MainWindowFixture f;
    f.installDictionaries({{u"bad.dic"_s, "A"}});
    f.app.write(u"pros.dic"_s, kPros);
    frmMain& w = f.open();
    showActive(w);
    typeInto(w.txtTop, u"<ar>"_s);
    // The chosen dictionary failed, pros.dic loaded: nothing is reported, and the passive
    // pane holds the text passed through the prosign dictionary only.
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.txtBottom->toPlainText(), u".-.-."_s);
}

void TestTranslator::missingProsignDictionary()
{
    MainWindowFixture f;
    f.installDictionaries({{u"morse.dic"_s, kMorseA}});
    frmMain& w = f.open();
    showActive(w);
    const QString missing = u"The prosign dictionary is missing."_s;
    typeInto(w.txtTop, u"a"_s);
    QCOMPARE(f.messages.texts(), QStringList{missing});
    QVERIFY(!w.chkPros->isChecked());
    QVERIFY(!w.chkPros->isEnabled());
    QVERIFY(!w.mnuProsigns->isChecked());
    QVERIFY(w.mnuProsigns->isEnabled());
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);

    // Further typing no longer asks; choosing the menu item again repeats the warning.
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(f.messages.shown.size(), 1);
    w.mnuProsigns->trigger();
    QCOMPARE(f.messages.texts(), (QStringList{missing, missing}));
    QVERIFY(!w.chkPros->isChecked());
    QVERIFY(!w.mnuProsigns->isChecked());
}

void TestTranslator::prosignSwitchesTranslateOnceAndStayInStep()
{
    MainWindowFixture f;
    f.installDictionaries({{u"bad.dic"_s, "A"}}); // every translation reports once
    f.app.write(u"pros.dic"_s, kPros);
    frmMain& w = f.open();
    showActive(w);
    w.chkPros->click(); // off: the invalid dictionary is now the last load
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(!w.mnuProsigns->isChecked());
    w.mnuProsigns->trigger(); // on
    QCOMPARE(f.messages.shown.size(), 1); // pros.dic loaded last
    QVERIFY(w.chkPros->isChecked());
    w.mnuProsigns->trigger(); // off
    QCOMPARE(f.messages.shown.size(), 2);
    QVERIFY(!w.chkPros->isChecked());
    QVERIFY(!w.mnuProsigns->isChecked());
}

void TestTranslator::failingTranslationKeepsPassivePane()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    typeInto(w.txtTop, u"a"_s);
    // An entry past the 50 the list can hold: the index error ends the translation.
    for (int i = w.cmbDic->count(); i <= 51; ++i)
        w.cmbDic->addItem(u"extra %1"_s.arg(i));
    w.cmbDic->setCurrentIndex(51);
    QCOMPARE(f.messages.texts(), QStringList{u"Subscript out of range"_s});
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);
    w.cmbDic->setCurrentIndex(0);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--..."_s);
}

void TestTranslator::runawayDictionaryKeepsPassivePane()
{
    // Each pair doubles the text: one letter would ask for 2^40 characters.
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    f.installDictionaries({{u"morse.dic"_s, kMorseA}, {u"grow.dic"_s, QByteArray("A\r\nAA\r\n").repeated(40)}});
    f.app.write(u"pros.dic"_s, kPros);
    frmMain& w = f.open();
    showActive(w);
    typeInto(w.txtTop, u"a"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);
    QVERIFY(f.messages.shown.isEmpty());
    w.cmbDic->setCurrentIndex(1);
    QCOMPARE(f.messages.texts(),
             QStringList{u"The translation was stopped: this dictionary makes the text grow without end (its pairs "
                         u"keep replacing what earlier pairs wrote). The other pane keeps what it showed. Please "
                         u"check the dictionary."_s});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);
    w.cmbDic->setCurrentIndex(0);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".--..."_s);
}

void TestTranslator::longDocumentTranslates()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    const QString line = QString(99, u'a') + u'\n';
    w.txtTop->setPlainText(line.repeated(400)); // 40 000 characters
    QTextCursor c = w.txtTop->textCursor();
    c.movePosition(QTextCursor::End);
    w.txtTop->setTextCursor(c);
    typeInto(w.txtTop, u"b"_s);
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(w.txtBottom->toPlainText(), (u".-"_s.repeated(99) + u'\n').repeated(400) + u"-..."_s);
    QCOMPARE(w.txtTop->textCursor().position(), 40001);
}

void TestTranslator::upperCasingKeepsUndoUsable()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    typeInto(w.txtTop, u"a"_s);
    w.txtTop->moveCursor(QTextCursor::Start);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(w.txtTop->toPlainText(), u"BA"_s);
    w.txtTop->undo();
    // The user's last edit goes, with its upper-casing; no lower-case state comes back.
    QCOMPARE(w.txtTop->toPlainText(), u"A"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);

    // Pasted lower case lands upper-cased, and one undo takes the paste back.
    QApplication::clipboard()->setText(u"ab"_s);
    w.txtTop->paste();
    QCOMPARE(w.txtTop->toPlainText(), u"ABA"_s); // the caret stood where the undo left it
    w.txtTop->undo();
    QCOMPARE(w.txtTop->toPlainText(), u"A"_s);
    QCOMPARE(w.txtBottom->toPlainText(), u".-"_s);
}

void TestTranslator::captionMenusAndLayout()
{
    MainWindowFixture f;
    f.settings->write(u"Dics"_s, u"DCount"_s, u"0"_s);
    frmMain& w = f.open();
    w.SetCaption(w.GetUiStr(u"UntitledFile"_s, u"frmMain"_s));
    QCOMPARE(w.windowTitle(), u"Tonvik - [Untitled]"_s);

    const QList<std::pair<QString, QKeySequence>> items = {
        {u"mnuFileNew"_s, QKeySequence(u"Ctrl+N"_s)},     {u"mnuFileOpen"_s, QKeySequence(u"Ctrl+O"_s)},
        {u"mnuFileSave"_s, QKeySequence(u"Ctrl+S"_s)},    {u"mnuFileSaveAs"_s, QKeySequence()},
        {u"mnuFilePrint"_s, QKeySequence(u"Ctrl+P"_s)},   {u"mnuFileExit"_s, QKeySequence()},
        {u"mnuEditUndo"_s, QKeySequence(u"Ctrl+Z"_s)},    {u"mnuCut"_s, QKeySequence(u"Ctrl+X"_s)},
        {u"mnuCopy"_s, QKeySequence(u"Ctrl+C"_s)},        {u"mnuPaste"_s, QKeySequence(u"Ctrl+V"_s)},
        {u"mnuEditPasteDT"_s, QKeySequence()},            {u"mnuEditFind"_s, QKeySequence(u"Ctrl+F"_s)},
        {u"mnuEditSelectall"_s, QKeySequence(u"Ctrl+A"_s)}, {u"mnuViewOptions"_s, QKeySequence()},
        {u"mnuProsigns"_s, QKeySequence(u"Ctrl+U"_s)},    {u"mnuDicMan"_s, QKeySequence()},
        {u"mnuViewSetFont"_s, QKeySequence()},            {u"mnuHelpHelp"_s, QKeySequence(u"F1"_s)},
        {u"mnuPhpBB"_s, QKeySequence()},                  {u"mnuBug"_s, QKeySequence()},
        {u"mnuHelpAbout"_s, QKeySequence()}};
    for (const auto& [name, shortcut] : items) {
        auto* a = w.findChild<QAction*>(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->shortcut(), shortcut);
    }
    QVERIFY(!w.mnuBug->isVisible());
    QVERIFY(w.mnuProsigns->isChecked());
    for (const char* name : {"txtTop", "txtBottom", "fraMorz", "lblDic", "cmbDic", "chkRevert", "cmdDic", "chkPros",
                             "Line1", "chkEnableKey", "Key", "txtWPM", "sbWPM", "lblWPM", "optA", "optB"})
        QVERIFY2(w.findChild<QWidget*>(QString::fromLatin1(name)), name);

    // Ctrl+U works from the window wherever the focus is.
    showActive(w);
    w.cmbDic->setFocus();
    QTest::keyClick(w.cmbDic, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!w.mnuProsigns->isChecked());

    // Resizing lays the panes out by the twips rule; a tiny window does not fail.
    w.resize(700, 500);
    QTest::qWait(0);
    const int dpi = w.logicalDpiY();
    const QSize inner = w.centralWidget()->size();
    QCOMPARE(w.txtTop->geometry(),
             Twips::toPixels(QRect(0, 0, Twips::fromPixels(inner.width(), dpi), Twips::fromPixels(inner.height(), dpi) / 2), dpi));
    QCOMPARE(w.optA->geometry().right(), w.fraMorz->width() - 1);
    w.resize(30, 10);
    QTest::qWait(0);
    QVERIFY(f.messages.shown.size() <= 1);
}

void TestTranslator::everyListedDictionaryTranslates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("translated");
    QTest::newRow("first") << 0 << u"ab"_s << u".--..."_s;
    QTest::newRow("second") << 1 << u"qa"_s << u"KUAH"_s;
    QTest::newRow("third") << 2 << u"ab"_s << u"1-2-"_s;
}

void TestTranslator::everyListedDictionaryTranslates()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, translated);
    MainWindowFixture f;
    f.installDictionaries({{u"morse.dic"_s, kMorseA},
                           {u"translit.dic"_s, "Q\r\nKU\r\nA\r\nAH\r\n"},
                           {u"digits.dic"_s, "A\r\n1-\r\nB\r\n2-\r\n"}});
    frmMain& w = f.open();
    w.mnuProsigns->setChecked(false);
    showActive(w);
    QCOMPARE(w.cmbDic->count(), 3);
    typeInto(w.txtTop, typed);
    // Choosing a dictionary translates the text again through its file.
    w.cmbDic->setCurrentIndex(index);
    QCOMPARE(w.txtBottom->toPlainText(), translated);
    QVERIFY(f.messages.shown.isEmpty());
}

void TestTranslator::rawTextKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("passive");
    // U+00A0 no-break space, U+2028 line separator (a character inside the line), U+2029 the
    // document's own line end.
    QTest::newRow("no-break space") << u"A\u00A0B"_s << u"A\u00A0B"_s << u".-\u00A0-..."_s;
    QTest::newRow("upper-cased with a no-break space and a line separator")
        << u"a\u00A0b\u2028a"_s << u"A\u00A0B\u2028A"_s << u".-\u00A0-...\u2028.-"_s;
    QTest::newRow("line ends stay line ends") << u"a\nb"_s << u"A\u2029B"_s << u".-\u2029-..."_s;
}

// The translator reads and writes the panes' characters as they are: a no-break space stays
// one, a line separator stays inside its line.
void TestTranslator::rawTextKept()
{
    QFETCH(QString, text);
    QFETCH(QString, active);
    QFETCH(QString, passive);
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    w.txtTop->setPlainText(text);
    QCOMPARE(w.txtTop->document()->toRawText(), active);
    QCOMPARE(w.txtBottom->document()->toRawText(), passive);
    QCOMPARE(w.txtBottom->document()->blockCount(), w.txtTop->document()->blockCount());
}

// In a long document the passive pane keeps the line of the active pane's caret in view,
// scrolling no more than needed.
void TestTranslator::passivePaneShowsCaretLine()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    w.txtTop->setPlainText(u"a\n"_s.repeated(300) + u'a'); // lines 0 to 300
    QScrollBar* bar = w.txtBottom->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    QVERIFY(bar->pageStep() > 2 && bar->pageStep() < 100);
    auto caretTo = [&](int line) {
        QTextCursor c(w.txtTop->document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::EndOfBlock);
        w.txtTop->setTextCursor(c);
    };
    auto shows = [&](int line) { return bar->value() <= line && line < bar->value() + bar->pageStep(); };

    caretTo(300);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(w.txtBottom->document()->lastBlock().text(), u".--..."_s);
    QVERIFY2(shows(300), qPrintable(QString::number(bar->value())));
    QCOMPARE(bar->value(), 300 - bar->pageStep() + 1);

    // A line already in view moves nothing.
    const int top = bar->value();
    caretTo(top + 1);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(bar->value(), top);

    caretTo(0);
    typeInto(w.txtTop, u"b"_s);
    QCOMPARE(bar->value(), 0);

    // Typing in the lower pane scrolls the upper one.
    caretTo(300);
    w.txtBottom->setFocus();
    QTextCursor c(w.txtBottom->document()->findBlockByNumber(200));
    c.movePosition(QTextCursor::EndOfBlock);
    w.txtBottom->setTextCursor(c);
    typeInto(w.txtBottom, u" ."_s);
    QCOMPARE(w.ActiveBox, w.txtBottom);
    QScrollBar* upper = w.txtTop->verticalScrollBar();
    QVERIFY2(upper->value() <= 200 && 200 < upper->value() + upper->pageStep(),
             qPrintable(QString::number(upper->value())));
}

// A long document is translated on a second core while the upper pane fills; the lower pane
// then takes a document built there, which must behave as the one it replaces.
void TestTranslator::longDocumentOpens()
{
    MainWindowFixture f;
    frmMain& w = openMorseWindow(f);
    QByteArray file;
    QString expected;
    for (int i = 0; i < 3000; ++i) {
        file += "ab ba ab ba ab ba ab ba ab ba ab ba ab ba ab ba ab ba ab ba\r\n";
        expected += u".--... -....- .--... -....- .--... -....- .--... -....- .--... -....- "
                    u".--... -....- .--... -....- .--... -....- .--... -....- .--... -....-\n"_s;
    }
    // The prosign pass changes what the dictionary gave on the last line.
    f.app.write(u"pros.dic"_s, ".- -...\r\n<AB>\r\n");
    file += "b a b";
    expected += u"-... <AB>"_s;
    const QTextDocument* before = w.txtBottom->document();
    QVERIFY(w.OpenDocument(f.app.write(u"long.txt"_s, file)));
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!w.IsChanged);
    QCOMPARE(w.txtBottom->toPlainText(), expected);
    QVERIFY(w.txtBottom->document() != before); // the second core's document took its place
    for (QPlainTextEdit* pane : {w.txtTop, w.txtBottom}) {
        QCOMPARE(pane->document()->defaultFont(), pane->font());
        QCOMPARE(pane->document()->documentMargin(), 2.0);
        QVERIFY(!pane->document()->isUndoAvailable());
    }
    QCOMPARE(w.txtTop->textCursor().position(), 0);
    QCOMPARE(w.txtBottom->verticalScrollBar()->value(), 0);

    // Both panes go on translating: at the end of the upper one, and then in the lower one.
    QTextCursor c = w.txtTop->textCursor();
    c.movePosition(QTextCursor::End);
    w.txtTop->setTextCursor(c);
    typeInto(w.txtTop, u"a"_s);
    QVERIFY(w.txtBottom->toPlainText().endsWith(u"\n-... <AB>.-"_s));
    QVERIFY(w.IsChanged);
    w.txtBottom->setFocus();
    c = w.txtBottom->textCursor();
    c.movePosition(QTextCursor::Start);
    w.txtBottom->setTextCursor(c);
    typeInto(w.txtBottom, u"-... "_s);
    QCOMPARE(w.txtTop->toPlainText().left(13), u"B AB BA AB BA"_s);
    w.txtBottom->undo();
    QCOMPARE(w.txtTop->toPlainText().left(11), u"AB BA AB BA"_s);
}

QTEST_MAIN(TestTranslator)
#include "tst_translator.moc"
