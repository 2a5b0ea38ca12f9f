/*
 * Prints a list of text lines through QPainter on a QPrinter, either to a system printer or to a
 * PDF file. print picks the destination, sizes the lines from the job's font, lets PrintLayout
 * split them into pages and copies, and turns each refusal into a PrinterError outcome.
 * PdfPrinterService records each job, can return one scripted outcome, and sends named printers to
 * PDF files so that the same painting code runs without a printer.
 */
#include "PrinterService.h"

#include "doc/PrintLayout.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <new>

namespace {

using Outcome = PrinterService::Outcome;

// These numbers are carried in the error records of the outcomes below.
constexpr int kPrinterErrorNumber = 482;
constexpr int kOutOfMemoryNumber = 7;

Outcome printerError(const QString& description)
{
    return {Outcome::Status::PrinterError, {kPrinterErrorNumber, QStringLiteral("Printer"), description}};
}

} // namespace

QString PrinterService::currentPrinter()
{
    // The default printer is asked for once and kept, so a later change of the system default is
    // not seen; an empty name is kept as well.
    if (!m_current)
        m_current = defaultPrinter();
    return *m_current;
}

QStringList QtPrinterService::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterService::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<Outcome> QtPrinterService::setPdfFile(QPrinter& printer, const QString& path)
{
    // The PDF writer gives no reason when it cannot open its file; the file system does.
    QFile probe(path);
    // Opening for writing creates or empties the file, and it is closed again before the printer
    // writes to it.
    if (!probe.open(QIODevice::WriteOnly))
        return printerError(probe.errorString());
    probe.close();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return std::nullopt;
}

std::optional<Outcome> QtPrinterService::setDestination(QPrinter& printer, const Job& job)
{
    // An empty printer name sends the job to its PDF file.
    if (job.printer.isEmpty())
        return setPdfFile(printer, job.pdfFile);
    // An unknown printer name is refused before any page is started.
    if (QPrinterInfo::printerInfo(job.printer).isNull())
        return printerError(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(job.printer);
    return std::nullopt;
}

Outcome QtPrinterService::print(const Job& job, const QStringList& lines)
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        if (std::optional<Outcome> refused = setDestination(printer, job))
            return *refused;
        printer.setDocName(job.title);
        printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setCopyCount(1); // the copies are pages of their own in the one job
        printer.setFullPage(false);

        QPainter painter;
        if (!painter.begin(&printer))
            return printerError(QString());
        QFont font(job.fontFamily);
        font.setPointSizeF(job.pointSize);
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), &printer);
        const double lineHeight = metrics.lineSpacing();
        const double pageHeight = printer.height();
        // The first line needs the font's full height and each further line one line spacing.
        // Example: a page height of 9000, a font height of 100 and a spacing of 120 give
        // floor(8900 / 120) + 1 = 75 lines.
        const int linesPerPage = static_cast<int>(std::floor((pageHeight - metrics.height()) / lineHeight)) + 1;

        bool first = true;
        for (const PrintLayout::Page& page : PrintLayout::pages(lines.size(), linesPerPage, job.copies)) {
            // A new page is started before every page except the first.
            if (!first && !printer.newPage()) {
                painter.end();
                return printerError(QString());
            }
            first = false;
            for (qsizetype i = 0; i < page.count; ++i) {
                // Lines are placed one spacing apart from the top of the printable area, with the
                // first baseline at the ascent.
                const double baseline = static_cast<double>(i) * lineHeight + metrics.ascent();
                painter.drawText(QPointF(0, baseline), lines.at(page.first + i));
            }
        }
        // Errors the printer raises while painting are seen only here.
        if (!painter.end() || printer.printerState() == QPrinter::Error)
            return printerError(QString());
        return {};
    } catch (const std::bad_alloc&) {
        return {Outcome::Status::Failed,
                {kOutOfMemoryNumber, QStringLiteral("Printer"), QStringLiteral("Out of memory")}};
    }
}

Outcome PdfPrinterService::print(const Job& job, const QStringList& lines)
{
    jobs.append(job);
    if (nextOutcome) {
        // The scripted outcome answers one job only.
        const Outcome scripted = *nextOutcome;
        nextOutcome.reset();
        return scripted;
    }
    return QtPrinterService::print(job, lines);
}

std::optional<Outcome> PdfPrinterService::setDestination(QPrinter& printer, const Job& job)
{
    if (job.printer.isEmpty())
        return setPdfFile(printer, job.pdfFile);
    // A name outside `names` is refused with no description, as an unknown system printer is.
    if (!names.contains(job.printer))
        return printerError(QString());
    // A known name is printed into the PDF file that fileFor gives for it.
    return setPdfFile(printer, fileFor(job.printer));
}
