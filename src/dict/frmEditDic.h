#pragma once

#include "dict/core/DicRows.h"

#include <QDialog>
#include <array>

class MainWindowApi;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The dictionary editor for installed dictionary number dicID: its display name, its file,
// and its pairs side by side (text forms left, code forms right), which can be added, changed
// and deleted. Save writes the whole file, then the dictionary's entry in the list. Open()
// loads the window; the manager shows it only when Open() says so.
class frmEditDic : public QDialog
{
    Q_OBJECT

public:
    frmEditDic(MainWindowApi& main, int dicID, QWidget* parent = nullptr);

    // The installed dictionary being edited, 1..n.
    int dicID = 0;

    // Sets the texts and reads the entry and its file. False when the entry names no file:
    // the editor is then not to be shown.
    bool Open();
    // The row that Change and Delete work on; -1 when there is none.
    int currentRow() const { return m_current; }

    QLabel* Label2 = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtFiNa = nullptr;
    QPushButton* cmdSelectF = nullptr;
    std::array<QListWidget*, 2> lstDic{};
    std::array<QLineEdit*, 2> txtEdit{};
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Add();
    void Change();
    void Delete();
    void Save();

    static QString registryErrorMessage(int dicID);
    static QString unstableMessage();
    static inline const QString FileNotFound = QStringLiteral("Файл словаря не найден.");

private:
    // A click on, or a move to, a row of list c: both lists show the row, the edit boxes
    // its forms, and it becomes the current row.
    void followClick(int c);
    void setCurrent(int row);
    void setPathEditable(bool editable);
    QString ui(const QString& key) const;

    MainWindowApi& m_main;
    std::optional<TextEncoding> m_encoding;
    int m_current = -1;
    bool m_following = false;
};
