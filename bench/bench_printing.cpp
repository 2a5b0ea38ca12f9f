// Printing a pane into a PDF file through the print window, from the Print button to the
// file written, and the page layout alone. Panes of 256 KB and 1 MB of upper-case Latin and
// Cyrillic words in lines of about 60 characters.
#include "BenchMain.h"
#include "common/FakeMainWindow.h"
#include "common/TempFiles.h"
#include "doc/PrintLayout.h"
#include "doc/gui/frmPrint.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

constexpr qint64 KB = 1024;

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(256 * KB)->Arg(1024 * KB)->Unit(benchmark::kMillisecond);
}

// Draws from 59 letters, 26 Latin and 33 Cyrillic, with a fixed seed so every run prints the same
// text; words are 2 to 8 letters, as in the document benchmarks.
QString paneText(qint64 size)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    QRandomGenerator rng(11);
    QString out;
    out.reserve(size + 80);
    int column = 0;
    while (out.size() < size) {
        const int len = 2 + static_cast<int>(rng.bounded(7));
        for (int i = 0; i < len; ++i)
            out.append(letters.at(rng.bounded(letters.size())));
        column += len;
        if (column > 60) {
            // Lines end in a bare newline, the form a QPlainTextEdit holds, rather than CR LF.
            out.append(u'\n');
            column = 0;
        } else {
            out.append(u' ');
            ++column;
        }
    }
    out.truncate(size);
    return out;
}

void BM_PrintPaneToPdf(benchmark::State& state)
{
    // Three separate folders: the program folder with en.ini, the configuration holding
    // Tonvik.ini, and the output folder where the PDF printer service writes its files.
    TempFolder app;
    TempFolder config;
    TempFolder out;
    app.write(QStringLiteral("en.ini"), "[frmPrint]\r\nEndmark=--- End of document ---\r\n");
    SettingsStore settings(config.path(QStringLiteral("Tonvik.ini")));
    ScriptedMessageService messages;
    // A single printer named Office, which fileFor later uses to find the PDF written.
    PdfPrinterService printers(out.root(), {QStringLiteral("Office")}, QStringLiteral("Office"));
    FakeMainWindow main(AppContext{&settings, app.root(), &messages, nullptr, nullptr, nullptr, &printers});
    // A fixed font and size keep the pane's layout independent of the machine's default font.
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(10);
    main.top.setFont(font);
    main.top.setPlainText(paneText(state.range(0)));
    main.fiNa = QStringLiteral("/home/op/log.txt");
    // A fresh print window each iteration, so every click prints from the same starting state and
    // the time covers the whole print up to the file written.
    for (auto _ : state) {
        frmPrint w(main);
        w.cmdOk->click();
    }
    if (!messages.shown.isEmpty())
        state.SkipWithError("printing failed");
    const QString pdf = printers.fileFor(QStringLiteral("Office"));
    state.counters["pdf_kb"] = static_cast<double>(QFileInfo(pdf).size()) / KB;
    QProcess info;
    // Runs the external pdfinfo tool; if it is missing or prints no "Pages:" line, the pages
    // counter is 0.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    state.counters["pages"] = pages.hasMatch() ? pages.captured(1).toDouble() : 0;
}
BENCHMARK(BM_PrintPaneToPdf)->Apply(sizes);

void BM_PageLayout(benchmark::State& state)
{
    const QString text = paneText(state.range(0));
    for (auto _ : state) {
        // Times the line copying and the paging together, the same file name and end mark for
        // every iteration; DoNotOptimize keeps the paging result from being discarded.
        const QStringList lines =
            PrintLayout::copyLines(QStringLiteral("/home/op/log.txt"), text, QStringLiteral("END"));
        benchmark::DoNotOptimize(PrintLayout::pages(lines.size(), 60, 2));
    }
}
BENCHMARK(BM_PageLayout)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
