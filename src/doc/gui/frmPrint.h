#pragma once

#include <QDialog>

class MainWindowApi;
class PrinterService;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// The print window: prints the active pane, headed by the document's path and closed by the
// end mark, in the pane's font on the program's current printer, in portrait or landscape, in
// a number of copies. The list offers the installed printers and a PDF file; a click makes
// one the current printer for the rest of the run.
class frmPrint : public QDialog
{
    Q_OBJECT

public:
    // The printers come from the main window's context, which must have them.
    explicit frmPrint(MainWindowApi& main, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLabel* lblOrient = nullptr;
    QLabel* Image1 = nullptr;
    QRadioButton* optBook = nullptr;
    QLabel* Image2 = nullptr;
    QRadioButton* optAlbum = nullptr;
    QLabel* lblCopys = nullptr;
    QLineEdit* txtCopys = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The two sentences shown when the number of copies is refused.
    static QString badCopiesMessage();

private:
    void printerClicked(QListWidgetItem* item);
    void copiesChanged(const QString& text);
    void print();
    // The PDF file to print into, asked for with the save dialog; empty when cancelled.
    QString askPdfFile();
    QString GetUiStr(const QString& What) const;

    MainWindowApi& m_main;
    PrinterService& m_printers;
};
