// frmMain's document commands (New, Open, Save, Save As, closing) and its Edit menu. The
// file formats, encodings and name rules live in the core (doc/DocumentFile.h); these
// members only ask the user, move text between the panes and the core, and report.

#include "frmMain.h"

#include "PaneDocument.h"
#include "TextPane.h"
#include "doc/EditText.h"
#include "platform/gui/BusyCursor.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace {

const QString kMain = QStringLiteral("frmMain");

// The pane's text exactly as it stands: toPlainText() would turn no-break spaces into spaces.
QString paneText(const QPlainTextEdit* pane)
{
    return EditText::selectionText(pane->document()->toRawText());
}

} // namespace

void frmMain::connectDocumentCommands()
{
    const std::pair<QAction*, void (frmMain::*)()> commands[] = {
        {mnuFileNew, &frmMain::FileNew},         {mnuFileOpen, &frmMain::FileOpen},
        {mnuFileSave, &frmMain::FileSave},       {mnuFileSaveAs, &frmMain::FileSaveAs},
        {mnuFileExit, &frmMain::FileExit},       {mnuEditUndo, &frmMain::EditUndo},
        {mnuCut, &frmMain::EditCut},             {mnuCopy, &frmMain::EditCopy},
        {mnuPaste, &frmMain::EditPaste},         {mnuEditPasteDT, &frmMain::EditPasteDT},
        {mnuEditSelectall, &frmMain::EditSelectAll},
    };
    for (const auto& [action, command] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command);
    }
}

bool frmMain::isEditShortcut(const QKeyEvent* event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* a : {mnuEditUndo, mnuCut, mnuCopy, mnuPaste, mnuEditSelectall}) {
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    }
    return false;
}

// ---- File routines -------------------------------------------------------------------------

QString frmMain::ReadFile(const QString& fiNa)
{
    BusyCursor busy;
    const DocumentFile::Content c = DocumentFile::read(fiNa);
    return c.status == DocumentFile::Content::Status::Read ? c.text : QString();
}

bool frmMain::SaveFile(const QString& fiNa, const QString& fco)
{
    DocumentFile::Layout layout;
    return writeFile(fiNa, fco, layout);
}

bool frmMain::writeFile(const QString& path, const QString& text, DocumentFile::Layout& layout)
{
    QString reason;
    {
        BusyCursor busy;
        TextEncoding used = TextEncoding::Windows1251;
        reason = DocumentFile::write(path, text, layout.encodingFor(text), layout.finalLineEnd, &used, layout.lineEnd);
        if (reason.isEmpty())
            layout.encoding = used;
    }
    if (reason.isEmpty())
        return true;
    showDocumentError(reason);
    return false;
}

bool frmMain::IsFile(const QString& filename) const
{
    return DocumentFile::IsFile(filename);
}

bool frmMain::REtest(QString ToTest, const QString& Mask)
{
    m_regExp.setPattern(Mask);
    m_regExp.setGlobal(false);
    m_regExp.setIgnoreCase(false);
    const ErrorRecord e = m_regExp.error();
    if (e.number == RegExp::ErrQuantifier)
        return false;
    if (e.isSet())
        throw TonvikError({e.number, QStringLiteral("REtest"), e.description});
    try {
        return m_regExp.test(ToTest);
    } catch (const TonvikError& failure) {
        throw TonvikError({failure.record().number, QStringLiteral("REtest"), failure.record().description});
    }
}

void frmMain::showDocumentError(const QString& reason)
{
    m_ctx.messages->show(this, MessageService::Icon::Warning, AppTitle,
                         GetUiStr(QStringLiteral("Error"), QStringLiteral("StartupSteps")) + u' ' + reason);
}

// ---- Document commands ---------------------------------------------------------------------

bool frmMain::SaveDoc(bool SaveAs)
{
    const QString previousName = fiNa;
    try {
        if (fiNa.isEmpty() || SaveAs) {
            if (!m_ctx.dialogs)
                return false;
            const QString chosen =
                m_ctx.dialogs->getSaveFileName(this, GetUiStr(QStringLiteral("SaveTitle"), kMain),
                                               GetUiStr(QStringLiteral("SaveMask"), kMain), fiNa);
            if (chosen.isEmpty())
                return false;
            fiNa = chosen;
        }
        const QString text = DocumentFile::fileTextForSaving(paneText(ActiveBox), fiNa);
        if (writeFile(fiNa, text, m_document)) {
            // The file now holds the document: the caption names it and nothing is unsaved.
            IsChanged = false;
            SetCaption(fiNa);
            return true;
        }
    } catch (const TonvikError& e) {
        showDocumentError(e.record().description);
    } catch (const std::exception& e) {
        showDocumentError(QString::fromLocal8Bit(e.what()));
    }
    // A name that was never written to does not become the document's.
    fiNa = previousName;
    return false;
}

bool frmMain::OpenDocument(const QString& path)
{
    DocumentFile::Content file;
    QString text;
    {
        BusyCursor busy;
        file = DocumentFile::read(path);
        // Upper-cased here, the text lands as the translator would leave it, and the pane's
        // undo history holds no lower-case state.
        if (file.ok())
            text = DocumentFile::paneTextForOpening(file.text, path).toUpper();
    }
    if (!file.ok()) {
        showDocumentError(file.error);
        return false;
    }
    fiNa = path;
    m_document = {};
    if (file.status == DocumentFile::Content::Status::Read) {
        m_document.encoding = file.encoding;
        m_document.finalLineEnd = file.finalLineEnd;
        m_document.lineEnd = file.lineEnd;
    }
    // The pane takes a document filled apart, as the lower pane does from the translation
    // that runs meanwhile on another core: setPlainText() would also set the character
    // format over the whole new text.
    prepareTranslation(text);
    PaneDocument::adopt(ActiveBox, PaneDocument::build(text, thread()));
    IsChanged = false;
    SetCaption(fiNa);
    return true;
}

bool frmMain::AskSaveChanges()
{
    if (!IsChanged)
        return false;
    const MessageService::Answer answer =
        m_ctx.messages->show(this, MessageService::Icon::Warning, AppTitle, GetUiStr(QStringLiteral("SaveAsk"), kMain),
                             MessageService::Buttons::YesNoCancel);
    if (answer == MessageService::Answer::Cancel)
        return true;
    // A save that fails or is cancelled keeps the document, as Cancel does. The panes stay
    // as they are: the command that asked replaces them only when it goes through.
    return answer == MessageService::Answer::Yes && !SaveDoc(false);
}

void frmMain::FileNew()
{
    if (AskSaveChanges())
        return;
    fiNa.clear();
    m_document = {};
    txtTop->clear();
    txtBottom->clear();
    IsChanged = false;
    SetCaption(GetUiStr(QStringLiteral("UntitledFile"), kMain));
}

void frmMain::FileOpen()
{
    if (AskSaveChanges())
        return;
    if (!m_ctx.dialogs)
        return;
    const QString path = m_ctx.dialogs->getOpenFileName(this, GetUiStr(QStringLiteral("OpenTitle"), kMain),
                                                        GetUiStr(QStringLiteral("OpenMask"), kMain), fiNa);
    if (path.isEmpty())
        return;
    OpenDocument(path);
}

void frmMain::FileSave()
{
    SaveDoc(false);
}

void frmMain::FileSaveAs()
{
    SaveDoc(true);
}

void frmMain::FileExit()
{
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (AskSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends at once: no other window gets to ask anything.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible())
            w->hide();
    }
    QCoreApplication::quit();
}

// ---- Edit menu -----------------------------------------------------------------------------

void frmMain::insertIntoActivePane(const QString& text)
{
    // One step of its own in the undo history: it does not merge with the typing before it.
    QTextCursor block(ActiveBox->document());
    block.beginEditBlock();
    if (auto* pane = qobject_cast<TextPane*>(ActiveBox)) {
        pane->insertUserText(text);
    } else {
        QTextCursor c = ActiveBox->textCursor();
        c.insertText(text.toUpper());
        ActiveBox->setTextCursor(c);
    }
    block.endEditBlock();
}

void frmMain::EditUndo()
{
    ActiveBox->undo();
}

void frmMain::EditCopy()
{
    QGuiApplication::clipboard()->setText(EditText::selectionText(ActiveBox->textCursor().selectedText()));
}

void frmMain::EditCut()
{
    EditCopy();
    QTextCursor c = ActiveBox->textCursor();
    if (!c.hasSelection())
        return;
    c.beginEditBlock();
    c.removeSelectedText();
    c.endEditBlock();
    ActiveBox->setTextCursor(c);
}

void frmMain::EditPaste()
{
    insertIntoActivePane(DocumentFile::toPaneText(QGuiApplication::clipboard()->text()));
}

void frmMain::EditPasteDT()
{
    insertIntoActivePane(EditText::DateTimeText(QDateTime::currentDateTime(), QLocale::system()));
}

void frmMain::EditSelectAll()
{
    ActiveBox->selectAll();
}
