#pragma once

#include <QDialog>

class MainWindowApi;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

// The font window: a font name, a size and the bold, italic and underline styles, tried out
// on a sample. The sample's font is the window's whole state; OK gives it to both panes and
// stores its name and size, and the window stays open until Cancel or its close box.
class frmSetFont : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetFont(MainWindowApi& main, QWidget* parent = nullptr);

    QListWidget* lstFonts = nullptr;
    QLineEdit* txtFoNa = nullptr;
    QLineEdit* txtSize = nullptr;
    QPushButton* chkBold = nullptr;
    QPushButton* chkItalic = nullptr;
    QPushButton* chkUnderlined = nullptr;
    QGroupBox* fraPreview = nullptr;
    QTextEdit* txtExample = nullptr;
    QPushButton* cmdMain = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void fontClicked(QListWidgetItem* item);
    void nameChanged(const QString& name);
    void sizeChanged(const QString& text);
    void setSampleText(const QString& text);
    void apply();

    MainWindowApi& m_main;
};
