#pragma once

#include <QDialog>

class MainWindowApi;
class QLabel;
class QLineEdit;
class QPushButton;

// The installation window: names a dictionary file (typed or chosen in the file dialog) and
// its display name, and appends them to the installed-dictionary list. The file itself is
// neither copied, opened nor checked. A link opens the dictionary catalogue in the browser.
class frmAddDic : public QDialog
{
    Q_OBJECT

public:
    explicit frmAddDic(MainWindowApi& main, QWidget* parent = nullptr);

    // "DCount" as read when the window opened; the new entry gets the number after it.
    int dicCount = 0;

    QLabel* lblSetDic = nullptr;
    QLineEdit* txtFiNa = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* lblInternet = nullptr;
    QLabel* lblSetName = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* Command1 = nullptr;

    void Browse();
    void Catalogue();
    void Install();

    // The catalogue's address.
    static QUrl catalogueUrl();

private:
    QString ui(const QString& key) const;

    MainWindowApi& m_main;
    QString m_mask;
    // The file chosen in this window's dialog so far; a cancelled dialog shows it again.
    QString m_chosen;
};
