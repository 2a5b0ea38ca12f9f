// The print window, printing into PDF files that poppler's tools read back: what lands on
// the pages, in which font and orientation, the copies check and the failure messages.
#include "app/frmMain.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "common/PdfReader.h"
#include "doc/gui/frmPrint.h"
#include "platform/gui/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The expected refusal is this fixed Russian text with a CRLF break, even though the fixture's
// interface file is English.
const QString kBadCopies =
    u"Вы указали неправильное количество копий.\r\nОно должно быть положительным целым числом."_s;
// The last line of every printed copy; tests use it to find where a copy ends and to check the
// final page.
const QString kEndMark = u"--- End of document ---"_s;

// A fake main window with the shipped English texts and two printers that write PDF files.
struct PrintFixture {
    // Three temporary folders: the program's folder holding en.ini, the settings folder, and the
    // folder the PDF printers write into.
    TempFolder app;
    TempFolder config;
    TempFolder out;
    SettingsStore settings{config.path(u"Tonvik.ini"_s)};
    ScriptedMessageService messages;
    ScriptedFileDialogService dialogs;
    // Two printers that write PDF files, with Office as the default, so a print with nothing
    // chosen lands in Office's file.
    PdfPrinterService printers{out.root(), {u"Office"_s, u"Laser"_s}, u"Office"_s};
    // Declared last because context() reads the other members, and C++ initializes members in
    // declaration order; declared any earlier, it would be handed members not yet built.
    FakeMainWindow main{context()};

    // Both panes get one 10 pt monospaced font and the document gets a path, so every print opens
    // with that path line unless a test changes fiNa.
    PrintFixture()
    {
        app.write(u"en.ini"_s, shippedFile(u"en.ini"_s));
        QFont f(u"Liberation Mono"_s);
        f.setPointSizeF(10);
        main.top.setFont(f);
        main.bottom.setFont(f);
        main.fiNa = u"/qso/log.txt"_s;
    }
    AppContext context() { return {&settings, app.root(), &messages, &dialogs, nullptr, nullptr, &printers}; }

    // Opens the window over `text` in the active pane, lets `setUp` change it, prints.
    std::unique_ptr<frmPrint> print(const QString& text, const std::function<void(frmPrint&)>& setUp = {})
    {
        // The text goes into the active pane before the window is built, so the window has it from
        // the start.
        main.active->setPlainText(text);
        auto w = std::make_unique<frmPrint>(main);
        w->show();
        // setUp runs after show and before OK, so it can click list items and type a number of
        // copies as a user would.
        if (setUp)
            setUp(*w);
        w->cmdOk->click();
        // The window is returned alive so a test can check whether OK closed it or left it open.
        return w;
    }
    QString office() const { return printers.fileFor(u"Office"_s); }
};

// The item texts in the order the list shows them.
QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Clicks the centre of the item's rectangle in the viewport, so selection goes through the same
// mouse handling as a user's click. The item must be listed exactly once.
void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

} // namespace

class TestPrintWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensWithPrintersAndPortrait();
    void printsPathTextAndEndMark();
    void untitledStartsWithEmptyLine();
    void copiesStartNewPagesWithoutEmptyLast_data();
    void copiesStartNewPagesWithoutEmptyLast();
    void landscapeTurnsPages();
    void cyrillicTextIntact();
    void tabKeepsTextAfterIt();
    void printsInPaneFontWithoutStyles();
    void refusedCopiesShowFixedMessage_data();
    void refusedCopiesShowFixedMessage();
    void copiesWithLocaleDecimalComma();
    void copiesBeyondSixteenBitsCannotPrint();
    void printerErrorKeepsWindowOpen();
    void otherFailureClosesWindow();
    void currentPrinterKeptForRun();
    void pdfFileEntryAsksForName();
    void noPrinterInstalledPrintsToPdf();
    void unwritablePdfFileIsPrinterError();
    void desktopPrinterThatIsNotInstalled();
    void menuOpensWindow();
};

// Stops the whole run early when pdftotext can be neither run nor found on the path, because every
// page check reads the PDFs through it.
void TestPrintWindow::initTestCase()
{
    installFontSubstitutes();
    if (PdfReader::run(u"pdftotext"_s, {u"-v"_s}).isNull() && QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QFAIL("pdftotext is missing (poppler-utils)");
}

// Restores the C locale after every test, because copiesWithLocaleDecimalComma sets a German one
// that would otherwise carry into later tests.
void TestPrintWindow::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// Checks the window's starting state without showing it: the service's printers in order with the
// PDF file entry last, nothing selected, portrait, one copy, and the English texts.
void TestPrintWindow::opensWithPrintersAndPortrait()
{
    PrintFixture f;
    frmPrint w(f.main);
    QCOMPARE(listed(w.List1), (QStringList{u"Office"_s, u"Laser"_s, u"PDF file"_s}));
    QVERIFY(w.List1->selectedItems().isEmpty());
    QVERIFY(w.optBook->isChecked());
    QVERIFY(!w.optAlbum->isChecked());
    QCOMPARE(w.txtCopys->text(), u"1"_s);
    QCOMPARE(w.windowTitle(), u"Print"_s);
    QCOMPARE(w.lblOrient->text(), u"Orientation:"_s);
    QCOMPARE(w.optBook->text(), u"Por&trait"_s);
    QCOMPARE(w.optAlbum->text(), u"&Landscape"_s);
    QCOMPARE(w.lblCopys->text(), u"Number of copies:"_s);
    QCOMPARE(w.cmdOk->text(), u"&Print"_s);
    QCOMPARE(w.cmdCancel->text(), u"&Cancel"_s);
    QVERIFY(w.cmdOk->isDefault());
    QVERIFY(!w.Image1->pixmap().isNull());
    QVERIFY(!w.Image2->pixmap().isNull());
    QVERIFY(f.messages.shown.isEmpty());
}

void TestPrintWindow::printsPathTextAndEndMark()
{
    PrintFixture f;
    f.main.fiNa = u"/home/op/log.txt"_s;
    const auto w = f.print(u"CQ CQ DE TONVIK\nK"_s);
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(!w->isVisible());
    QCOMPARE(PdfReader::pages(f.office()),
             (QList<QStringList>{{u"/home/op/log.txt"_s, u"CQ CQ DE TONVIK"_s, u"K"_s, kEndMark}}));
    QCOMPARE(f.printers.jobs.size(), 1);
    QCOMPARE(f.printers.jobs[0].printer, u"Office"_s);
    // The job title is the document's file name without its folder.
    QCOMPARE(f.printers.jobs[0].title, u"log.txt"_s);
}

// Prints the same text with and without a path and compares where the words sit on the page.
void TestPrintWindow::untitledStartsWithEmptyLine()
{
    // The text sits one line lower than under a path line.
    PrintFixture titled;
    titled.main.fiNa = u"/a.txt"_s;
    titled.print(u"FIRST\nSECOND"_s);
    PrintFixture untitled;
    untitled.main.fiNa.clear();
    untitled.print(u"FIRST\nSECOND"_s);
    const QList<PdfReader::Word> withPath = PdfReader::words(titled.office());
    const QList<PdfReader::Word> without = PdfReader::words(untitled.office());
    // Exactly one word fewer, the path; the text and the end mark appear in both.
    QCOMPARE(without.size(), withPath.size() - 1);
    QCOMPARE(withPath[1].text, u"FIRST"_s);
    QCOMPARE(without[0].text, u"FIRST"_s);
    // FIRST stands at the same height in both files, so without a path an empty line takes the
    // path line's place.
    QCOMPARE(without[0].yMin, withPath[1].yMin);
    QCOMPARE(without[1].yMin, withPath[2].yMin);
}

void TestPrintWindow::copiesStartNewPagesWithoutEmptyLast_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("copies");
    QTest::newRow("two copies of a short text") << 2 << 2;
    // 150 lines make each copy run over several pages, so the page boundaries between copies are
    // tested as well.
    QTest::newRow("three copies of a text of several pages") << 150 << 3;
}

void TestPrintWindow::copiesStartNewPagesWithoutEmptyLast()
{
    QFETCH(int, lines);
    QFETCH(int, copies);
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << u"LINE %1"_s.arg(i);
    PrintFixture f;
    f.main.fiNa = u"/x/copies.txt"_s;
    f.print(text.join(u'\n'), [&](frmPrint& w) { w.txtCopys->setText(QString::number(copies)); });
    QVERIFY(f.messages.shown.isEmpty());
    // pageCount and the page texts come from the same file; equal counts mean that the text split
    // found every page.
    const QList<QStringList> pages = PdfReader::pages(f.office());
    QCOMPARE(PdfReader::pageCount(f.office()), pages.size());
    // Each copy starts on a fresh page, so the total divides evenly; e.g. 6 pages for 3 copies
    // gives 2 pages per copy.
    QCOMPARE(pages.size() % copies, 0);
    const qsizetype perCopy = pages.size() / copies;
    QStringList oneCopy;
    for (qsizetype p = 0; p < perCopy; ++p)
        oneCopy += pages[p];
    QCOMPARE(oneCopy, QStringList{u"/x/copies.txt"_s} + text + QStringList{kEndMark});
    // Every later copy must repeat the first copy page for page.
    for (int c = 1; c < copies; ++c) {
        for (qsizetype p = 0; p < perCopy; ++p)
            QCOMPARE(pages[c * perCopy + p], pages[p]);
    }
    QVERIFY(!pages.last().isEmpty()); // no empty page at the end
    QCOMPARE(pages.last().last(), kEndMark);
}

void TestPrintWindow::landscapeTurnsPages()
{
    PrintFixture f;
    f.print(u"PORTRAIT"_s);
    // pageSize reads the page size of the file; portrait means the page is taller than wide.
    const QSizeF portrait = PdfReader::pageSize(f.office());
    QVERIFY2(portrait.height() > portrait.width(),
             qPrintable(u"%1 x %2"_s.arg(portrait.width()).arg(portrait.height())));

    // Portrait again on the next opening.
    f.print(u"LANDSCAPE"_s, [](frmPrint& w) {
        // Checked inside setUp, after a job has already been printed: the window opens in portrait
        // before landscape is clicked.
        QVERIFY(w.optBook->isChecked());
        w.optAlbum->click();
    });
    const QSizeF landscape = PdfReader::pageSize(f.office());
    QVERIFY2(landscape.width() > landscape.height(),
             qPrintable(u"%1 x %2"_s.arg(landscape.width()).arg(landscape.height())));
    QCOMPARE(PdfReader::pages(f.office()).first().at(1), u"LANDSCAPE"_s);
    // jobs[1] is this second print, and the service records the orientation flag it received.
    QVERIFY(f.printers.jobs[1].landscape);
    f.print(u"AGAIN"_s, [](frmPrint& w) { QVERIFY(w.optBook->isChecked()); });
    QVERIFY(!f.printers.jobs[2].landscape);
}

void TestPrintWindow::cyrillicTextIntact()
{
    PrintFixture f;
    f.main.fiNa = u"/home/радист/журнал.txt"_s;
    // Ё lies outside the run of code points from А to я, and the em dash lies outside Cyrillic
    // altogether, so the text must survive more than one range.
    f.print(u"ЧУДНЫ ДЕЛА ТВОИ, ГОСПОДИ!\nЁЛКА И ЕЛЬ — ЪЫЬЭЮЯ"_s);
    QCOMPARE(PdfReader::pages(f.office()),
             (QList<QStringList>{
                 {u"/home/радист/журнал.txt"_s, u"ЧУДНЫ ДЕЛА ТВОИ, ГОСПОДИ!"_s, u"ЁЛКА И ЕЛЬ — ЪЫЬЭЮЯ"_s, kEndMark}}));
}

void TestPrintWindow::tabKeepsTextAfterIt()
{
    PrintFixture f;
    f.print(u"ЧУДНЫ\tГОСПОДИ\nA\tB\tC"_s);
    const QStringList lines = PdfReader::pages(f.office(), true).value(0);
    // Four lines: the path, the two text lines and the end mark.
    QCOMPARE(lines.size(), 4);
    // The regular expressions accept any run of whitespace where the tab was, but require the word
    // after the tab to stay on the same line.
    QVERIFY2(QRegularExpression(u"^ЧУДНЫ\\s+ГОСПОДИ$"_s).match(lines[1]).hasMatch(), qPrintable(lines[1]));
    QVERIFY2(QRegularExpression(u"^A\\s+B\\s+C$"_s).match(lines[2]).hasMatch(), qPrintable(lines[2]));
}

void TestPrintWindow::printsInPaneFontWithoutStyles()
{
    // Each call builds its own fixture and so its own output file. Both fixtures are kept so that
    // both PDFs can be read afterwards.
    auto printWith = [](const QFont& font, bool passiveToo) {
        auto f = std::make_unique<PrintFixture>();
        f->main.top.setFont(font);
        // passiveToo sets the lower pane's font as well, so no other font sits in either pane.
        if (passiveToo)
            f->main.bottom.setFont(font);
        f->print(u"HEIGHT"_s);
        return f;
    };
    QFont big(u"DejaVu Serif"_s);
    big.setPointSizeF(20);
    big.setBold(true);
    big.setItalic(true);
    big.setUnderline(true);
    const auto styled = printWith(big, false);
    const QStringList fonts = PdfReader::fonts(styled->office());
    // The family is listed as DejaVuSerif, and no font name may carry Bold or Italic, because the
    // styles of the pane font are not printed.
    QVERIFY2(fonts.contains(u"DejaVuSerif"_s), qPrintable(fonts.join(u", "_s)));
    for (const QString& name : fonts)
        QVERIFY2(!name.contains(u"Bold"_s) && !name.contains(u"Italic"_s), qPrintable(name));

    QFont small(u"DejaVu Serif"_s);
    small.setPointSizeF(10);
    const auto plain = printWith(small, true);
    const QList<PdfReader::Word> large = PdfReader::words(styled->office());
    const QList<PdfReader::Word> normal = PdfReader::words(plain->office());
    QCOMPARE(large.value(1).text, u"HEIGHT"_s);
    QCOMPARE(normal.value(1).text, u"HEIGHT"_s);
    // Word height follows the point size: 20 pt against 10 pt must give a ratio of 2, within 0.1.
    const double ratio = (large[1].yMax - large[1].yMin) / (normal[1].yMax - normal[1].yMin);
    QVERIFY2(qAbs(ratio - 2.0) < 0.1, qPrintable(QString::number(ratio)));
}

void TestPrintWindow::refusedCopiesShowFixedMessage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("emptied") << QString();
    QTest::newRow("zero") << u"0"_s;
    QTest::newRow("negative") << u"-3"_s;
    QTest::newRow("fraction") << u"2.5"_s;
    QTest::newRow("not a number") << u"two"_s;
}

// Each typed value is refused the moment it is set, with a warning, and the field goes back to 1;
// the window is neither shown nor OK pressed.
void TestPrintWindow::refusedCopiesShowFixedMessage()
{
    QFETCH(QString, typed);
    PrintFixture f;
    frmPrint w(f.main);
    w.txtCopys->setText(typed);
    QCOMPARE(f.messages.texts(), QStringList{kBadCopies});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QCOMPARE(w.txtCopys->text(), u"1"_s);
}

void TestPrintWindow::copiesWithLocaleDecimalComma()
{
    // German uses a decimal comma, so 2,0 reads as the whole number 2 and two copies print.
    QLocale::setDefault(QLocale(u"de_DE"_s));
    PrintFixture f;
    f.print(u"ZWEI"_s, [](frmPrint& w) { w.txtCopys->setText(u"2,0"_s); });
    QVERIFY(f.messages.shown.isEmpty());
    // A one-line text fits on one page, so two pages means two copies.
    QCOMPARE(PdfReader::pageCount(f.office()), 2);
}

void TestPrintWindow::copiesBeyondSixteenBitsCannotPrint()
{
    PrintFixture f;
    // 40000 passes the copies check as a positive whole number. The failure comes only at
    // printing, before any job is recorded, and it still closes the window.
    const auto w = f.print(u"MANY"_s, [](frmPrint& w) { w.txtCopys->setText(u"40000"_s); });
    QCOMPARE(f.messages.texts(), QStringList{u"The document could not be printed:\r\nOverflow(6)."_s});
    QCOMPARE(f.messages.shown.first().icon, MessageService::Icon::Warning);
    QVERIFY(f.printers.jobs.isEmpty());
    QVERIFY(!w->isVisible());
}

void TestPrintWindow::printerErrorKeepsWindowOpen()
{
    PrintFixture f;
    // The next print reports a PrinterError whose description is Out of paper, and the message
    // shows only that description after the heading.
    f.printers.nextOutcome =
        PrinterService::Outcome{PrinterService::Outcome::Status::PrinterError, {482, u"Printer"_s, u"Out of paper"_s}};
    const auto w = f.print(u"JAM"_s);
    QCOMPARE(f.messages.texts(), QStringList{u"The printer reported an error:\r\nOut of paper"_s});
    // A printer error leaves the window open so that another printer can be chosen.
    QVERIFY(w->isVisible());
    // The user tries again on another printer.
    clickItem(w->List1, u"Laser"_s);
    w->cmdOk->click();
    // Still only the first message: the retry on Laser succeeds and closes the window.
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(PdfReader::pages(f.printers.fileFor(u"Laser"_s)).first().at(1), u"JAM"_s);
}

void TestPrintWindow::otherFailureClosesWindow()
{
    PrintFixture f;
    // A Failed outcome shows the description followed by the number in parentheses, here Out of
    // memory(7), and closes the window.
    f.printers.nextOutcome =
        PrinterService::Outcome{PrinterService::Outcome::Status::Failed, {7, u"Printer"_s, u"Out of memory"_s}};
    const auto w = f.print(u"BIG"_s);
    QCOMPARE(f.messages.texts(), QStringList{u"The document could not be printed:\r\nOut of memory(7)."_s});
    QVERIFY(!w->isVisible());
}

// A printer clicked in a window that was then cancelled stays current for the rest of the run: the
// next window shows no selection yet prints on Laser.
void TestPrintWindow::currentPrinterKeptForRun()
{
    PrintFixture f;
    f.print(u"DEFAULT"_s);
    QCOMPARE(f.printers.jobs.last().printer, u"Office"_s);
    {
        frmPrint chooser(f.main);
        chooser.show();
        clickItem(chooser.List1, u"Laser"_s);
        chooser.cmdCancel->click();
    }
    // Cancel printed nothing.
    QVERIFY(f.printers.jobs.size() == 1);
    const auto w = f.print(u"LATER"_s, [](frmPrint& w) { QVERIFY(w.List1->selectedItems().isEmpty()); });
    QCOMPARE(f.printers.jobs.last().printer, u"Laser"_s);
    QCOMPARE(PdfReader::pages(f.printers.fileFor(u"Laser"_s)).first().at(1), u"LATER"_s);
}

// Choosing the PDF file entry opens a Save dialog that proposes the document's path with .pdf in
// place of .txt.
void TestPrintWindow::pdfFileEntryAsksForName()
{
    PrintFixture f;
    f.main.fiNa = u"/docs/qso.txt"_s;
    // A cancelled dialog prints nothing and leaves the window open.
    auto w = f.print(u"TO FILE"_s, [](frmPrint& w) { clickItem(w.List1, u"PDF file"_s); });
    QVERIFY(w->isVisible());
    QVERIFY(f.printers.jobs.isEmpty());
    QCOMPARE(f.dialogs.requests.size(), 1);
    QCOMPARE(f.dialogs.requests[0].kind, FileDialogService::Kind::Save);
    QCOMPARE(f.dialogs.requests[0].title, u"Print to a PDF File"_s);
    QCOMPARE(f.dialogs.requests[0].fileName, u"/docs/qso.pdf"_s);
    QVERIFY(f.dialogs.requests[0].filters.first().startsWith(u"PDF files"_s));
    QVERIFY(f.dialogs.requests[0].filters.first().endsWith(u"(*.pdf)"_s));

    const QString file = f.out.path(u"chosen"_s); // the filter adds the extension
    f.dialogs.answers = {file};
    w->cmdOk->click();
    QVERIFY(!w->isVisible());
    // .pdf was appended to the chosen name, and the page holds the path, the text and the end
    // mark, as on paper.
    QCOMPARE(PdfReader::pages(file + u".pdf"_s), (QList<QStringList>{{u"/docs/qso.txt"_s, u"TO FILE"_s, kEndMark}}));
}

void TestPrintWindow::noPrinterInstalledPrintsToPdf()
{
    PrintFixture f;
    f.printers.names.clear();
    f.printers.defaultName.clear();
    const QString file = f.out.path(u"only.pdf"_s);
    f.dialogs.answers = {file};
    // With no printers and no default, the list holds only the PDF file entry, and OK asks for a
    // file without that entry being clicked.
    const auto w = f.print(u"NO PRINTER"_s, [](frmPrint& w) { QCOMPARE(listed(w.List1), QStringList{u"PDF file"_s}); });
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(PdfReader::pages(file).first().at(1), u"NO PRINTER"_s);
}

void TestPrintWindow::unwritablePdfFileIsPrinterError()
{
    PrintFixture f;
    f.printers.names.clear();
    f.printers.defaultName.clear();
    // A path inside a folder that does not exist, so the PDF cannot be written.
    f.dialogs.answers = {f.out.path(u"missing/folder/x.pdf"_s)};
    const auto w = f.print(u"NOWHERE"_s);
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.texts().first().startsWith(u"The printer reported an error:\r\n"_s),
             qPrintable(f.messages.texts().first()));
    // The message must carry some description after the heading, not just the heading alone.
    QVERIFY(f.messages.texts().first().size() > u"The printer reported an error:\r\n"_s.size());
    QVERIFY(w->isVisible());
}

void TestPrintWindow::desktopPrinterThatIsNotInstalled()
{
    // The desktop's own printers; a name no queue has is refused by the printer side.
    QtPrinterService desktop;
    PrinterService::Job job;
    job.printer = u"Tonvik no such queue"_s;
    job.fontFamily = u"DejaVu Sans"_s;
    const PrinterService::Outcome outcome = desktop.print(job, {u"X"_s});
    QCOMPARE(outcome.status, PrinterService::Outcome::Status::PrinterError);
    // The refused name does not become current; the current printer stays the desktop default.
    QCOMPARE(desktop.currentPrinter(), desktop.defaultPrinter());
}

void TestPrintWindow::menuOpensWindow()
{
    MainWindowFixture f(shippedFile(u"en.ini"_s));
    frmMain& main = f.create();
    // The menu item is enabled and bound to Ctrl+P, and triggering it must open the print window
    // modally.
    QVERIFY(main.mnuFilePrint->isEnabled());
    QCOMPARE(main.mnuFilePrint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    bool opened = false;
    // Queued before trigger because a modal window runs its own event loop. The timer fires inside
    // that loop, finds the print window and cancels it, which lets trigger return.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        opened = w != nullptr;
        if (w)
            w->cmdCancel->click();
    });
    main.mnuFilePrint->trigger();
    QVERIFY(opened);
}

QTEST_MAIN(TestPrintWindow)
#include "tst_printwindow.moc"
