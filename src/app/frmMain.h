#pragma once

#include "AppContext.h"
#include "MainWindowApi.h"
#include "app/core/MainLayout.h"
#include "app/core/Version.h"
#include "doc/DocumentFile.h"
#include "platform/RegExp.h"
#include "settings/DicList.h"
#include "settings/UiStrings.h"
#include "translate/mdlLexbind.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QKeyEvent;
class KeyEmulator;
class MorsePlayer;
class frmSplash;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextDocument;
class QScrollBar;
class QTimer;
class QToolButton;

// The main window: two panes, the upper `txtTop` and the lower `txtBottom`. Whatever the
// active pane holds is translated on every change into the passive pane through the chosen
// dictionary, then through the prosign dictionary when that pass is on.
class frmMain : public QMainWindow, public MainWindowApi
{
    Q_OBJECT

public:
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

    // The program's version (tests may set another before the start-up runs).
    Version version;

    void IdTranslate() override;
    QString GetUiStr(const QString& What, const QString& Where) const override;
    void SetCaption(const QString& cap) override;
    void showDocumentCaption() override;
    // Applies the language file to every text of the window.
    void TranslateUI() override;
    // Installed dictionary dn: its file and display name (throw for dn outside 0..50).
    QString GetDic(qint64 dn) const;
    QString GetDn(qint64 dn) const;
    // Fills DicFiles, DicNames and cmbDic from the settings store and chooses the first
    // dictionary. Returns the stored count (-1 when the list is missing).
    int LoadDicList();
    int ReloadDicList() override;
    bool closeMainWindow() override { return close(); }
    void reportUnsavedSettings(Unsaved when) override;
    // Makes the upper (or lower) pane the active one, as its focus handler does.
    void ActivatePane(QPlainTextEdit* pane) override;
    // Gives the active pane ActiveColor while the key emulator is on, the window colour
    // otherwise.
    void paintPanes() override;
    // Shows the prosign pass as off in the button and the menu and disables the button.
    void switchProsignsOff() override;
    // View > Wrap lines: both panes wrap at their width; stored in the settings.
    void setWrapLines(bool on);

    // The rest of what other windows use (MainWindowApi).
    QWidget* mainWidget() override { return this; }
    QPlainTextEdit* activePane() const override { return ActiveBox; }
    QPlainTextEdit* passivePane() const override { return PassiveBox; }
    QString documentName() const override { return fiNa; }
    bool prosignsOn() const override;
    void setActiveColor(quint32 bgr) override;
    void setDotTime(qint16 ms) override { DotTime = ms; }
    QPlainTextEdit* morsePane() const override;
    QString dictionaryFile() const override;

    // The key emulator's dot length in milliseconds, also its timer's interval; 0 until a
    // rate has been accepted.
    qint16 DotTime = 0;
    KeyEmulator* keyEmulator() const { return m_keyEmulator.get(); }
    // The key's tone, Play, Stop and Export audio.
    MorsePlayer* player() const { return m_player; }

    // The start-up window; it lives as long as the main window, hidden after the start-up.
    frmSplash* Splash();
    // Line1, chkEnableKey, Key, txtWPM, sbWPM, lblWPM.
    QList<QWidget*> keyEmulatorControls() const;

    // Documents (frmMainDocument.cpp). ReadFile gives a file's lines joined by CR LF without
    // the last line's line end; empty when the file is missing or cannot be read.
    QString ReadFile(const QString& fiNa);
    // Writes fco and a final CR LF; a failure is reported to the user and returns false.
    bool SaveFile(const QString& fiNa, const QString& fco);
    bool IsFile(const QString& filename) const;
    // Whether Mask matches anywhere in ToTest; false for a misplaced quantifier, any other
    // bad pattern throws TonvikError with the source "REtest".
    bool REtest(QString ToTest, const QString& Mask);
    // Saves the active pane, asking for a name when there is none or SaveAs is set. False
    // when the dialog was cancelled or the write failed (reported).
    bool SaveDoc(bool SaveAs);
    // Makes the file the document, as Open does after its dialog: a path that names nothing
    // gives an empty document under that name; a file that cannot be read is reported and
    // changes nothing (false).
    bool OpenDocument(const QString& path);
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileExit();
    // The Edit menu; each works on ActiveBox.
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditPasteDT();
    void EditSelectAll();

    const DicList& dictionaries() const { return m_dics; }
    const AppContext& context() const override { return m_ctx; }
    mdlLexbind& lexbind() { return m_lex; }
    // The layout last applied, in twips.
    const MainLayout& layoutTwips() const { return m_layout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void paneTextChanged();
    void prosignFromButton();
    void prosignFromMenu();
    void applyLayout();
    void place(QWidget* w, const QRect& twips);
    // Places the tool row's controls, growing those whose text does not fit.
    void layoutToolRow();
    void showTranslationError(const ErrorRecord& error);
    // The translator's copy of a pane's raw text: line feeds between lines, no-break spaces
    // and line separators as they stand. It is read again only after the document changed.
    struct PaneText {
        QPointer<QTextDocument> document;
        int revision = -1;
        QString text;
        bool upper = false; // upper-casing would change nothing in `text`
    };
    const PaneText& readPane(QPlainTextEdit* pane);
    // Brings a pane to `text` by replacing only the stretch that differs.
    void writePane(QPlainTextEdit* pane, const QString& text, bool keepUndo);
    // Puts the prepared document into the pane when it holds exactly `text`.
    bool adoptPrepared(QPlainTextEdit* pane, const QString& text);
    void upperCasePane(QPlainTextEdit* pane);
    // Scrolls the passive pane, as little as needed, to the line that holds the active
    // pane's caret (translation keeps the line ends, so the lines correspond).
    void showCaretLineInPassive();
    // The direction of the translation: 1 forward, 2 backward.
    int translationMode() const;
    // Starts translating a document that is about to fill the active pane on another core,
    // with the dictionary, direction and prosign pass chosen now; IdTranslate takes what
    // matches its own steps (frmMain.cpp).
    void prepareTranslation(const QString& text);
    struct Prepared;
    std::unique_ptr<Prepared> m_prepared;
    // Documents and the Edit menu (frmMainDocument.cpp).
    void connectDocumentCommands();
    bool isEditShortcut(const QKeyEvent* event) const;
    // Returns true when the user chose Cancel or a save of the document did not happen.
    bool AskSaveChanges();
    // Writes with the layout's encoding and line end; a success records the encoding used.
    bool writeFile(const QString& path, const QString& text, DocumentFile::Layout& layout);
    void showDocumentError(const QString& reason);
    void insertIntoActivePane(const QString& text);

    AppContext m_ctx;
    UiStrings m_strings;
    mdlLexbind m_lex;
    DicList m_dics;
    MainLayout m_layout = MainLayout::designed();

    std::unique_ptr<frmSplash> m_splash;
    bool IsTranslating = false;
    PaneText m_paneTexts[2]; // txtTop, txtBottom
    bool IsSyncingPros = false;
    // How the current document is kept in its file (encoding, final line end).
    DocumentFile::Layout m_document;
    // The settings store's write count when a failure was last reported.
    std::optional<quint64> m_unsavedReportedAt;
    // REtest's regular expression.
    RegExp m_regExp;
    // A member, not a child object: it goes before the controls it watches are destroyed.
    std::unique_ptr<KeyEmulator> m_keyEmulator;
    MorsePlayer* m_player = nullptr;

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
    QToolButton* cmdPlay = nullptr;
    QLabel* optA = nullptr;
    QLabel* optB = nullptr;
    QTimer* tmrMClean = nullptr;
    QTimer* tmrUnderstand = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuSound = nullptr;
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
    QAction* mnuViewWrap = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuPhpBB = nullptr;
    QAction* mnuBug = nullptr;
    QAction* mnuHelpAbout = nullptr;
};
