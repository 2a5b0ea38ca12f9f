#pragma once

#include "platform/ErrorRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

// The desktop's printers (CUPS through Qt Print Support) and printing lines of text on one of
// them or into a PDF file. The program's current printer lives here for the whole run: the
// default printer at first, then the one the user chose last. An empty name stands for a PDF
// file, which is also where printing goes when no printer is installed.
// Production uses QtPrinterService; PdfPrinterService stands in for printers in tests.
class PrinterService
{
public:
    struct Job {
        QString printer; // a device name; empty for a PDF file
        QString pdfFile;
        QString title; // the job's name in the queue
        QString fontFamily;
        double pointSize = 10;
        bool landscape = false;
        int copies = 1;
    };
    struct Outcome {
        enum class Status { Printed, PrinterError, Failed };
        Status status = Status::Printed;
        // The description is empty when the printer gave none.
        ErrorRecord error;
    };

    virtual ~PrinterService() = default;
    // The installed printers' device names, in the platform's order.
    virtual QStringList printerNames() const = 0;
    // Empty when there is no default printer.
    virtual QString defaultPrinter() const = 0;
    // Prints the lines once for every copy, all in one job, each copy from a new page.
    virtual Outcome print(const Job& job, const QStringList& lines) = 0;

    QString currentPrinter();
    void setCurrentPrinter(const QString& name) { m_current = name; }

private:
    std::optional<QString> m_current;
};

class QtPrinterService : public PrinterService
{
public:
    QStringList printerNames() const override;
    QString defaultPrinter() const override;
    Outcome print(const Job& job, const QStringList& lines) override;

protected:
    // Points the printer at the job's printer or file; the outcome when it cannot be.
    virtual std::optional<Outcome> setDestination(QPrinter& printer, const Job& job);
    static std::optional<Outcome> setPdfFile(QPrinter& printer, const QString& path);
};

// Printers for tests: each named printer writes "<folder>/<name>.pdf" through the same
// drawing as a real one. Jobs are recorded; a scripted outcome replaces the next print.
class PdfPrinterService : public QtPrinterService
{
public:
    PdfPrinterService() = default;
    PdfPrinterService(QString folder, QStringList names, QString defaultName)
        : folder(std::move(folder)), names(std::move(names)), defaultName(std::move(defaultName))
    {
    }

    QString folder;
    QStringList names;
    QString defaultName;
    QList<Job> jobs;
    std::optional<Outcome> nextOutcome;

    QString fileFor(const QString& printer) const { return folder + u'/' + printer + QStringLiteral(".pdf"); }

    QStringList printerNames() const override { return names; }
    QString defaultPrinter() const override { return defaultName; }
    Outcome print(const Job& job, const QStringList& lines) override;

protected:
    std::optional<Outcome> setDestination(QPrinter& printer, const Job& job) override;
};
