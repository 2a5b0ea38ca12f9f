#pragma once

#include <QDialog>
#include <QStringList>

class MainWindowApi;
class QAction;
class QFrame;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

// The dictionary manager: the installed dictionaries by their display names. It installs
// another one (frmAddDic), opens one in the editor (frmEditDic) or removes one from the list;
// the file itself is never touched. Exit rebuilds the main window's list; the title-bar close
// button closes without it.
class frmDicMan : public QDialog
{
    Q_OBJECT

public:
    explicit frmDicMan(MainWindowApi& main, QWidget* parent = nullptr);

    // Loads the manager and shows it modally, unless the list cannot be loaded.
    static void showModal(MainWindowApi& main, QWidget* parent);

    // Sets the texts and lists the names from the settings store. False when the store holds
    // no list: the message has been shown and the manager is not to be shown (or closes).
    bool Load();

    // The names listed, in entry order.
    QStringList names;

    QListWidget* lstDics = nullptr;
    QPushButton* lnkInstall = nullptr;
    QToolButton* cmdEdit = nullptr;
    QToolButton* cmdDelete = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdExit = nullptr;
    QMenu* mnuContext = nullptr;
    QAction* mnuAddDic = nullptr;
    QAction* mnuEditDic = nullptr;
    QAction* mnuDelDic = nullptr;

    void Install();
    void Edit();
    void Remove();
    void Exit();

    static inline const QString CantLoadList =
        QStringLiteral("Невозможно загрузить список словарей, ибо мало данных в реестре.");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Fills lstDics from the store; false when the store holds no list.
    bool fillList();
    int selectedRow() const;
    // After the store was written: a failed write is reported.
    void syncStore();
    // Load again after another window changed the list; closes the manager when it fails.
    void reload(int keepRow);
    QString ui(const QString& key) const;
    QString message(const QString& key) const;

    MainWindowApi& m_main;
};
