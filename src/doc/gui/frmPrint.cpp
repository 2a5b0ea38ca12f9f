/*
 * Builds and runs the print settings dialog: a list of the platform's printers plus a PDF row, a
 * portrait or landscape choice and a copy count, with captions that the main window's string table
 * can override under the "frmPrint" section. A click in the list sets the PrinterService's current
 * printer, where an empty name stands for PDF output. print() reads that choice back and asks for
 * a PDF path when it is needed. It then builds a PrinterService::Job from the active pane and the
 * form and sends it with the lines from PrintLayout::copyLines. The outcome decides whether the
 * dialog closes or stays open for another try.
 */
#include "frmPrint.h"

#include "app/MainWindowApi.h"
#include "doc/EditText.h"
#include "doc/PrintLayout.h"
#include "platform/gui/BusyCursor.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/PrinterService.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

#include <functional>
#include <new>

namespace {

const QString kSection = QStringLiteral("frmPrint");
// The PDF row carries true under this role, so a printer whose name happens to read "PDF" is still
// told apart from the file output.
constexpr int kPdfRole = Qt::UserRole;

// The picture is square at twice the font's line height, so a 16-pixel line gives 32 by 32; the
// SVG is rendered at that size from the ":/icons/" resources.
QLabel* makePicture(QWidget* parent, const QString& name, const QString& icon)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    const int side = label->fontMetrics().height() * 2;
    label->setPixmap(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)).pixmap(side, side));
    return label;
}

} // namespace

QString frmPrint::badCopiesMessage()
{
    // The sentences are separated by CRLF, the same separator that print() uses in its own
    // messages.
    return QStringLiteral("Вы указали неправильное количество копий.\r\nОно должно быть положительным целым числом.");
}

frmPrint::frmPrint(MainWindowApi& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_printers(*main.context().printers)
{
    setObjectName(kSection);
    setWindowTitle(QStringLiteral("Настройка печати"));
    // The window has only a title and a close box, and with the fixed size constraint set on the
    // layout below it cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    lblOrient = new QLabel(QStringLiteral("Ориентация:"), this);
    lblOrient->setObjectName(QStringLiteral("lblOrient"));
    Image1 = makePicture(this, QStringLiteral("Image1"), QStringLiteral("portrait"));
    optBook = new QRadioButton(QStringLiteral("К&нижная"), this);
    optBook->setObjectName(QStringLiteral("optBook"));
    optBook->setChecked(true);
    Image2 = makePicture(this, QStringLiteral("Image2"), QStringLiteral("landscape"));
    optAlbum = new QRadioButton(QStringLiteral("&Альбомная"), this);
    optAlbum->setObjectName(QStringLiteral("optAlbum"));
    lblCopys = new QLabel(QStringLiteral("Напечатать копий:"), this);
    lblCopys->setObjectName(QStringLiteral("lblCopys"));
    txtCopys = new QLineEdit(QStringLiteral("1"), this);
    txtCopys->setObjectName(QStringLiteral("txtCopys"));
    lblCopys->setBuddy(txtCopys);
    cmdOk = new QPushButton(QStringLiteral("&Печать"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    QFont bold = cmdOk->font();
    bold.setBold(true);
    cmdOk->setFont(bold);
    cmdCancel = new QPushButton(QStringLiteral("&Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off, Cancel never takes over Enter, which stays with the bold default
    // Print button.
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(List1, 0, 0, 5, 1);
    grid->addWidget(lblOrient, 0, 1, 1, 2);
    grid->addWidget(Image1, 1, 1);
    grid->addWidget(optBook, 1, 2);
    grid->addWidget(Image2, 2, 1);
    grid->addWidget(optAlbum, 2, 2);
    auto* copies = new QHBoxLayout;
    copies->addWidget(lblCopys);
    copies->addWidget(txtCopys);
    grid->addLayout(copies, 3, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // Row 4 holds no widget. Stretching it lets the list, which spans rows 0 to 4, take the spare
    // height while the controls stay packed at the top.
    grid->setRowStretch(4, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Window load: the printers in the platform's order, then a PDF file.
    List1->addItems(m_printers.printerNames());
    auto* pdf = new QListWidgetItem(QStringLiteral("PDF"), List1);
    pdf->setData(kPdfRole, true);
    // No row is selected at the start, so the current printer stays whatever the service already
    // holds until the user clicks a row.
    List1->setCurrentRow(-1);

    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"lblOrient", [this](const QString& t) { lblOrient->setText(t); }},
        {"optBook", [this](const QString& t) { optBook->setText(t); }},
        {"optAlbum", [this](const QString& t) { optAlbum->setText(t); }},
        {"lblCopys", [this](const QString& t) { lblCopys->setText(t); }},
        {"cmdOk", [this](const QString& t) { cmdOk->setText(t); }},
        {"cmdcancel", [this](const QString& t) { cmdCancel->setText(t); }},
        {"PdfFile", [pdf](const QString& t) { pdf->setText(t); }},
        {"List1Name", [this](const QString& t) { List1->setAccessibleName(t); }},
        {"txtCopysName", [this](const QString& t) { txtCopys->setAccessibleName(t); }},
        {"Image1Name", [this](const QString& t) { Image1->setAccessibleName(t); }},
        {"Image2Name", [this](const QString& t) { Image2->setAccessibleName(t); }},
    };
    // Each key is looked up in the string table. An empty answer leaves the built-in Russian text
    // in place, so a missing entry never blanks a control.
    for (const Row& row : rows) {
        const QString text = GetUiStr(QString::fromLatin1(row.key));
        if (!text.isEmpty())
            row.assign(text);
    }

    connect(List1, &QListWidget::itemClicked, this, &frmPrint::printerClicked);
    connect(txtCopys, &QLineEdit::textChanged, this, &frmPrint::copiesChanged);
    connect(cmdOk, &QPushButton::clicked, this, &frmPrint::print);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

QString frmPrint::GetUiStr(const QString& What) const
{
    return m_main.GetUiStr(What, kSection);
}

void frmPrint::printerClicked(QListWidgetItem* item)
{
    // The PDF row sets an empty printer name, which print() reads as writing a PDF file.
    if (item)
        m_printers.setCurrentPrinter(item->data(kPdfRole).toBool() ? QString() : item->text());
}

void frmPrint::copiesChanged(const QString& text)
{
    // Every edit is checked at once. A refused text brings up the warning and resets the field to
    // "1", and that setText re-enters this slot with the new text.
    if (PrintLayout::copiesTextValid(text, QLocale()))
        return;
    m_main.context().messages->show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, badCopiesMessage());
    txtCopys->setText(QStringLiteral("1"));
}

QString frmPrint::askPdfFile()
{
    FileDialogService* dialogs = m_main.context().dialogs;
    // Without a file dialog service no file can be chosen, and the empty result makes print()
    // return without printing.
    if (!dialogs)
        return {};
    const QString document = m_main.documentName();
    QString suggested;
    if (!document.isEmpty()) {
        const QFileInfo info(document);
        // The suggestion keeps the document's folder and replaces only the last extension, so
        // "C:/notes/a.b.txt" becomes "C:/notes/a.b.pdf". An unnamed document gets no suggestion.
        suggested = info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    }
    return dialogs->getSaveFileName(this, GetUiStr(QStringLiteral("PdfTitle")), GetUiStr(QStringLiteral("PdfMask")),
                                    suggested);
}

void frmPrint::print()
{
    using Status = PrinterService::Outcome::Status;
    PrinterService::Job job;
    job.printer = m_printers.currentPrinter();
    // An empty current printer means PDF output. Cancelling the save dialog ends the command and
    // leaves the dialog open.
    if (job.printer.isEmpty()) {
        job.pdfFile = askPdfFile();
        if (job.pdfFile.isEmpty())
            return;
    }

    PrinterService::Outcome outcome;
    {
        // The busy cursor covers reading the form, laying out and printing, and it is gone before
        // any message box appears.
        BusyCursor busy;
        const std::optional<qint16> copies = PrintLayout::copiesToPrint(txtCopys->text(), QLocale());
        const QPlainTextEdit* pane = m_main.activePane();
        // copiesToPrint yields no value when the count does not fit a qint16, and that case is
        // reported as a failure.
        if (!copies) {
            outcome = {Status::Failed, {6, kSection, QStringLiteral("Overflow")}};
        } else if (pane) {
            // Only allocation failure is caught here; it becomes a Failed outcome, as the overflow
            // case does.
            try {
                job.copies = *copies;
                job.fontFamily = pane->font().family();
                job.pointSize = pane->font().pointSizeF();
                // Landscape is chosen whenever the portrait button is off.
                job.landscape = !optBook->isChecked();
                const QString path = m_main.documentName();
                // The job title is the file name without its folder, or the program title for an
                // unnamed document.
                job.title = path.isEmpty() ? MainWindowApi::AppTitle : QFileInfo(path).fileName();
                const QString text = EditText::selectionText(pane->document()->toRawText());
                outcome =
                    m_printers.print(job, PrintLayout::copyLines(path, text, GetUiStr(QStringLiteral("Endmark"))));
            } catch (const std::bad_alloc&) {
                outcome = {Status::Failed, {7, kSection, QStringLiteral("Out of memory")}};
            }
        }
    }

    MessageService& messages = *m_main.context().messages;
    const QString crlf = QStringLiteral("\r\n");
    switch (outcome.status) {
    case Status::Printed:
        // Only a printed job closes the dialog without showing a message.
        close();
        break;
    case Status::PrinterError: {
        // The user can choose another printer and try again.
        const QString reason =
            outcome.error.description.isEmpty() ? GetUiStr(QStringLiteral("PrNoJob")) : outcome.error.description;
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle,
                      GetUiStr(QStringLiteral("PrErr")) + crlf + reason);
        break;
    }
    case Status::Failed:
        // The message is "Cantprint", then the description with its number, for example
        // "Overflow(6).", after which the dialog closes.
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle,
                      GetUiStr(QStringLiteral("Cantprint")) + crlf + outcome.error.description + u'(' +
                          QString::number(outcome.error.number) + QStringLiteral(")."));
        close();
        break;
    }
}
