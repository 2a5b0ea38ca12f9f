#pragma once

#include "doc/FindReplace.h"

#include <QDialog>
#include <memory>

class MainWindowApi;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The find window: finds in and replaces in the main window's active pane, as plain text
// or with regular expressions. Modeless: the user goes on editing while it is open, and every
// command reads the active pane anew. Closing it (Cancel, Esc, its close box) deletes it.
class frmFindR : public QDialog
{
    Q_OBJECT

public:
    explicit frmFindR(MainWindowApi& main);

    // The main window's Find command: the find window that is open, brought to the front, or
    // a new one.
    static frmFindR* showFor(MainWindowApi& main);

    // Lists every match of `nMask` in `nVal` in the results window and shows it. A pattern
    // that cannot be used, or a search past the engine's limit, throws TonvikError before
    // the results window is touched.
    void ShowAllM(QString nVal, const QString& nMask);

    void Find();
    void Replace();

    QLabel* lblWhat = nullptr;
    QLineEdit* txtFind = nullptr;
    QLabel* lblWith = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkE = nullptr;
    QCheckBox* chkRE = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString ui(const QString& key) const;
    QString paneText() const;
    FindReplace::Options options() const;
    void say(const QString& key);
    void report(const FindReplace::Outcome& outcome);
    RegExp& regExp();

    MainWindowApi& m_main;
    // Made on first use, kept while the window lives; its own, not the main window's.
    std::unique_ptr<RegExp> m_regExp;
};
