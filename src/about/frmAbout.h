#pragma once

#include "about/core/DiagnosticReport.h"
#include "app/core/Version.h"

#include <QDialog>

class LinkLabel;
class MainWindowApi;
class QFrame;
class QLabel;
class QPushButton;

// The About box: the program's title and version, the translation module's version, the
// credits of the language file and the link to the program's page. A double-click on the
// icon copies a short diagnostic report to the clipboard.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    frmAbout(MainWindowApi& main, DiagnosticReport::Program program, const Version& version = {},
             QWidget* parent = nullptr);

    // The translation module's version, shown in lblLexbind.
    static inline const QString LexbindVersion = QStringLiteral("2.0.2");

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblMIR = nullptr;
    QLabel* lblLexbind = nullptr;
    QFrame* Line1_0 = nullptr;
    QFrame* Line1_1 = nullptr;
    QLabel* lblTransl = nullptr;
    LinkLabel* lblWWW = nullptr;
    QLabel* lblWHGW = nullptr;
    QPushButton* cmdOK = nullptr;

    // Puts the report on the clipboard and shows it (the icon's double-click).
    void showDiagnosticReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void applyTexts();
    void placeControls();

    MainWindowApi& m_main;
    DiagnosticReport::Program m_program;
    Version m_version;
};
