#pragma once

#include "AppContext.h"
#include "app/core/MainLayout.h"
#include "settings/DicList.h"
#include "settings/UiStrings.h"
#include "translate/mdlLexbind.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class KeyEmulator;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

// The main window: two panes, the upper `txtTop` and the lower `txtBottom`. Whatever the
// active pane holds is translated on every change into the passive pane through the chosen
// dictionary, then through the prosign dictionary when that pass is on.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    static inline const QString AppTitle = QStringLiteral("Tonvik");

    explicit frmMain(const AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // The translation source and target. Every editing, document and keying command works
    // on ActiveBox.
    QPlainTextEdit* ActiveBox = nullptr;
    QPlainTextEdit* PassiveBox = nullptr;
    // The document has been edited since it was last loaded or created.
    bool IsChanged = false;
    // The current document's path; empty for an untitled document.
    QString fiNa;
    // Background of the active pane while the key emulator is on, laid out 0x00BBGGRR.
    quint32 ActiveColor = 10546175;

    void IdTranslate();
    QString GetUiStr(const QString& What, const QString& Where) const;
    void SetCaption(const QString& cap);
    // Applies the language file to every text of the window.
    void TranslateUI();
    // Installed dictionary dn: its file and display name (throw for dn outside 0..50).
    QString GetDic(qint64 dn) const;
    QString GetDn(qint64 dn) const;
    // Fills DicFiles, DicNames and cmbDic from the settings store and chooses the first
    // dictionary. Returns the stored count (-1 when the list is missing).
    int LoadDicList();
    // Makes the upper (or lower) pane the active one, as its focus handler does.
    void ActivatePane(QPlainTextEdit* pane);
    // Gives the active pane ActiveColor while the key emulator is on, the window colour
    // otherwise.
    void paintPanes();
    // Shows the prosign pass as off in the button and the menu and disables the button.
    void switchProsignsOff();

    // The key emulator's dot length in milliseconds, also its timer's interval; 0 until a
    // rate has been accepted.
    qint16 DotTime = 0;
    KeyEmulator* keyEmulator() const { return m_keyEmulator.get(); }

    const DicList& dictionaries() const { return m_dics; }
    const AppContext& context() const { return m_ctx; }
    mdlLexbind& lexbind() { return m_lex; }
    static QColor colorFromBgr(quint32 bgr);
    // The layout last applied, in twips.
    const MainLayout& layoutTwips() const { return m_layout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void paneTextChanged();
    void prosignFromButton();
    void prosignFromMenu();
    void applyLayout();
    void place(QWidget* w, const QRect& twips);
    void showTranslationError(const ErrorRecord& error);
    // Brings a pane to `text` by replacing only the stretch that differs.
    static void writePane(QPlainTextEdit* pane, const QString& text, bool keepUndo);
    void upperCasePane(QPlainTextEdit* pane);

    AppContext m_ctx;
    UiStrings m_strings;
    mdlLexbind m_lex;
    DicList m_dics;
    MainLayout m_layout = MainLayout::designed();

    bool IsTranslating = false;
    bool IsSyncingPros = false;
    // A member, not a child object: it goes before the controls it watches are destroyed.
    std::unique_ptr<KeyEmulator> m_keyEmulator;

public:
    // Controls, named as the program's texts and tests know them.
    QPlainTextEdit* txtTop = nullptr;
    QPlainTextEdit* txtBottom = nullptr;
    QFrame* fraMorz = nullptr;
    QLabel* lblDic = nullptr;
    QComboBox* cmbDic = nullptr;
    QToolButton* chkRevert = nullptr;
    QToolButton* cmdDic = nullptr;
    QToolButton* chkPros = nullptr;
    QFrame* Line1 = nullptr;
    QCheckBox* chkEnableKey = nullptr;
    QPushButton* Key = nullptr;
    QLineEdit* txtWPM = nullptr;
    QScrollBar* sbWPM = nullptr;
    QLabel* lblWPM = nullptr;
    QLabel* optA = nullptr;
    QLabel* optB = nullptr;
    QTimer* tmrMClean = nullptr;
    QTimer* tmrUnderstand = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuCut = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuEditPasteDT = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuEditSelectall = nullptr;
    QAction* mnuViewOptions = nullptr;
    QAction* mnuProsigns = nullptr;
    QAction* mnuDicMan = nullptr;
    QAction* mnuViewSetFont = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuPhpBB = nullptr;
    QAction* mnuBug = nullptr;
    QAction* mnuHelpAbout = nullptr;
};
