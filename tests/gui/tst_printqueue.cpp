// Printing through a real CUPS queue: the print window on the desktop's printers sends the
// job to the "Tonvik-PDF" queue (CUPS's PDF driver writing to a file, set up by
// scripts/start-print-queue.sh), and the file the queue writes is read back. Reported as
// skipped where there is no such queue.
#include "common/DataFiles.h"
#include "common/FakeMainWindow.h"
#include "common/PdfReader.h"
#include "common/TempFiles.h"
#include "doc/gui/frmPrint.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kQueue = u"Tonvik-PDF"_s;

// The file the queue writes each job to; empty when it prints elsewhere.
QString queueFile()
{
    const QString device = PdfReader::run(u"lpstat"_s, {u"-v"_s, kQueue}).trimmed();
    const QRegularExpressionMatch m = QRegularExpression(u"^device for \\S+: (?:file:)?/*(/.+)$"_s).match(device);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Waits for the queue's file to hold a whole document of that many pages.
bool waitForPages(const QString& path, int pages)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        if (QFileInfo::exists(path) && PdfReader::pageCount(path) == pages)
            return true;
        QTest::qWait(250);
    }
    return false;
}

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsThroughQueue();
};

void TestPrintQueue::printsThroughQueue()
{
    if (!QPrinterInfo::availablePrinterNames().contains(kQueue))
        QSKIP("no CUPS queue Tonvik-PDF here; scripts/start-print-queue.sh sets one up");
    const QString output = queueFile();
    if (output.isEmpty())
        QSKIP("the queue Tonvik-PDF does not print into a file");
    QFile::remove(output);

    TempFolder app;
    TempFolder config;
    app.write(u"en.ini"_s, shippedFile(u"en.ini"_s));
    SettingsStore settings(config.path(u"Tonvik.ini"_s));
    ScriptedMessageService messages;
    QtPrinterService printers;
    FakeMainWindow main(AppContext{&settings, app.root(), &messages, nullptr, nullptr, nullptr, &printers});
    main.fiNa = u"/home/радист/очередь.txt"_s;
    QFont font(u"DejaVu Sans Mono"_s);
    font.setPointSizeF(11);
    main.top.setFont(font);
    main.top.setPlainText(u"CQ CQ DE TONVIK\nЧУДНЫ ДЕЛА ТВОИ, ГОСПОДИ!"_s);

    frmPrint w(main);
    w.show();
    const QList<QListWidgetItem*> item = w.List1->findItems(kQueue, Qt::MatchExactly);
    QCOMPARE(item.size(), 1);
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item.first()).center());
    QCOMPARE(printers.currentPrinter(), kQueue);
    w.txtCopys->setText(u"2"_s);
    w.cmdOk->click();
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!w.isVisible());

    QVERIFY2(waitForPages(output, 2), qPrintable(output));
    const QStringList copy{main.fiNa, u"CQ CQ DE TONVIK"_s, u"ЧУДНЫ ДЕЛА ТВОИ, ГОСПОДИ!"_s,
                           u"--- End of document ---"_s};
    QCOMPARE(PdfReader::pages(output), (QList<QStringList>{copy, copy}));
}

QTEST_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
