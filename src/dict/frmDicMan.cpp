/*
 * Runs the dictionary manager. showModal builds the window, and Load sets its captions from the
 * interface texts and fills the list from the settings store; the window is shown only if Load
 * succeeds. Row r of the list is installed dictionary r + 1, both for the editor and for removal.
 * Install and Edit open frmAddDic or frmEditDic modally, then load the whole manager again and
 * close it if the list is gone. Remove deletes the entry, saves the store and rebuilds the main
 * window's list and this one. An event filter on the list handles right-clicks, the menu key,
 * Enter and Delete.
 */
#include "frmDicMan.h"

#include "DictWidgets.h"
#include "app/MainWindowApi.h"
#include "dict/core/DicListEdit.h"
#include "frmAddDic.h"
#include "frmEditDic.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Captions are asked for as "frmdicman", messages as "frmDicMan": one section of the file.
const QString kTexts = QStringLiteral("frmdicman");
const QString kWindow = QStringLiteral("frmDicMan");
} // namespace

// The manager lives on the stack only for the modal loop. When Load fails, its warning has already
// been shown and the window never opens.
void frmDicMan::showModal(MainWindowApi& main, QWidget* parent)
{
    frmDicMan manager(main, parent);
    if (manager.Load())
        manager.exec();
}

frmDicMan::frmDicMan(MainWindowApi& main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(kWindow);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DictWidgets::tahoma(9));
    setWindowTitle(QStringLiteral("Dictionary manager"));

    lstDics = new QListWidget(this);
    lstDics->setObjectName(QStringLiteral("lstDics"));
    lstDics->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDics->setMinimumSize(345, 158);
    lnkInstall = DictWidgets::makeLink(this, QStringLiteral("lnkInstall"),
                                       QStringLiteral("&Add a dictionary to this list..."), 9.75);
    cmdEdit = DictWidgets::makePictureButton(this, QStringLiteral("cmdEdit"), QStringLiteral("dic-edit"));
    cmdDelete = DictWidgets::makePictureButton(this, QStringLiteral("cmdDelete"), QStringLiteral("dic-delete"));
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Enter in the list edits; only Esc and a click leave.
    cmdExit->setAutoDefault(false);

    // The menu captions are fixed here; Load sets no text for the menu.
    mnuContext = new QMenu(QStringLiteral("Контекстное меню"), this);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    mnuAddDic = mnuContext->addAction(QStringLiteral("&Добавить словарь..."));
    mnuAddDic->setObjectName(QStringLiteral("mnuAddDic"));
    mnuEditDic = mnuContext->addAction(QStringLiteral("&Правка словаря..."));
    mnuEditDic->setObjectName(QStringLiteral("mnuEditDic"));
    mnuDelDic = mnuContext->addAction(QStringLiteral("&Удалить словарь"));
    mnuDelDic->setObjectName(QStringLiteral("mnuDelDic"));
    // The delete item stays in the menu but is hidden, so a right-click offers only add and edit;
    // cmdDelete and the Delete key still remove.
    mnuDelDic->setVisible(false);

    auto* tools = new QHBoxLayout;
    tools->addWidget(lnkInstall, 1);
    tools->addWidget(cmdEdit);
    tools->addWidget(cmdDelete);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lstDics, 1);
    column->addLayout(tools);
    column->addWidget(Line1);
    column->addLayout(bottom);
    // SetFixedSize makes the dialog take its layout's size and stop resizing, so the list's
    // minimum size of 345 by 158 drives the window size.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // A right-click pops the menu up without changing the selection.
    lstDics->installEventFilter(this);
    // Mouse events reach the viewport, while key and context-menu events reach the list itself, so
    // both need the filter.
    lstDics->viewport()->installEventFilter(this);
    // Editing happens only when a row is selected.
    connect(lstDics, &QListWidget::itemDoubleClicked, this, [this] {
        if (selectedRow() >= 0)
            Edit();
    });
    connect(lnkInstall, &QPushButton::clicked, this, &frmDicMan::Install);
    connect(mnuAddDic, &QAction::triggered, this, &frmDicMan::Install);
    connect(cmdEdit, &QToolButton::clicked, this, &frmDicMan::Edit);
    connect(mnuEditDic, &QAction::triggered, this, &frmDicMan::Edit);
    connect(cmdDelete, &QToolButton::clicked, this, &frmDicMan::Remove);
    connect(mnuDelDic, &QAction::triggered, this, &frmDicMan::Remove);
    connect(cmdExit, &QPushButton::clicked, this, &frmDicMan::Exit);
}

QString frmDicMan::ui(const QString& key) const
{
    return m_main.GetUiStr(key, kTexts);
}

QString frmDicMan::message(const QString& key) const
{
    return m_main.GetUiStr(key, kWindow);
}

bool frmDicMan::Load()
{
    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    // Each row pairs a text key with the property it fills. A key with no text leaves the caption
    // set in the constructor. Load also runs again from reload, so the captions are reapplied each
    // time.
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"lnkInstall", [this](const QString& t) { lnkInstall->setText(t); }},
        {"cmdExit", [this](const QString& t) { cmdExit->setText(t); }},
        {"cmdEdit",
         [this](const QString& t) {
             cmdEdit->setToolTip(t);
             cmdEdit->setAccessibleName(t);
         }},
        {"cmdDelete",
         [this](const QString& t) {
             cmdDelete->setToolTip(t);
             cmdDelete->setAccessibleName(t);
         }},
        {"lstDicsName", [this](const QString& t) { lstDics->setAccessibleName(t); }},
    };
    for (const Row& row : rows) {
        const QString text = ui(QString::fromLatin1(row.key));
        if (!text.isEmpty())
            row.assign(text);
    }
    if (fillList())
        return true;
    // This warning is a fixed text and is not looked up in the interface texts.
    m_main.context().messages->show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, CantLoadList);
    return false;
}

bool frmDicMan::fillList()
{
    // The widget and names are both cleared first, so after a failure the manager shows nothing
    // and names is empty. On success, row i of lstDics is names[i].
    lstDics->clear();
    names.clear();
    const std::optional<QStringList> listed = DicListEdit::listedNames(*m_main.context().settings);
    if (!listed)
        return false;
    names = *listed;
    lstDics->addItems(names);
    return true;
}

int frmDicMan::selectedRow() const
{
    const QList<QListWidgetItem*> selected = lstDics->selectedItems();
    // With single selection there is at most one selected item. The result is its row, or -1 when
    // nothing is selected.
    return selected.isEmpty() ? -1 : lstDics->row(selected.first());
}

void frmDicMan::syncStore()
{
    // sync writes the store out. A false result is reported with the SettingsNotSaved text from
    // this window's message section.
    if (!m_main.context().settings->sync())
        m_main.context().messages->show(this, MessageService::Icon::Critical, MainWindowApi::AppTitle,
                                        message(QStringLiteral("SettingsNotSaved")));
}

void frmDicMan::reload(int keepRow)
{
    // Load has already shown its warning, so the manager just closes.
    if (!Load()) {
        reject();
        return;
    }
    // A keepRow of -1, or one past the end because the list shrank, leaves no row selected. For
    // example, keepRow 4 in a list of 4 rows selects nothing.
    if (keepRow >= 0 && keepRow < lstDics->count())
        lstDics->setCurrentRow(keepRow);
}

void frmDicMan::Install()
{
    {
        // The add window is scoped so it is destroyed before the reload. Its result is not
        // checked, so the list reloads whether the user installed or cancelled.
        frmAddDic window(m_main, this);
        window.exec();
    }
    reload(-1);
}

void frmDicMan::Edit()
{
    const int row = selectedRow();
    if (row < 0) {
        m_main.context().messages->show(this, MessageService::Icon::Warning, QString(),
                                        message(QStringLiteral("YouMustSelect")));
        return;
    }
    {
        // The editor takes the 1-based dictionary number, so row 0 is dictionary 1. If Open fails,
        // the editor is not shown, but the list still reloads.
        frmEditDic editor(m_main, row + 1, this);
        if (editor.Open())
            editor.exec();
    }
    // A name changed in the editor shows at once; the edited row stays selected.
    reload(row);
}

void frmDicMan::Remove()
{
    const int row = selectedRow();
    MessageService& messages = *m_main.context().messages;
    if (row < 0) {
        messages.show(this, MessageService::Icon::Warning, QString(), message(QStringLiteral("NothingToDel")));
        return;
    }
    QString question = message(QStringLiteral("DelAsk"));
    // Every '$' in the question becomes the selected row's display name.
    question.replace(u'$', lstDics->item(row)->text());
    if (messages.show(this, MessageService::Icon::Warning, QString(), question, MessageService::Buttons::YesNo) !=
        MessageService::Answer::Yes)
        return;
    // The store is synced only when the removal succeeded. The main list and this list are rebuilt
    // either way, and clear() leaves no row selected afterwards.
    if (DicListEdit::remove(*m_main.context().settings, row + 1))
        syncStore();
    m_main.ReloadDicList();
    fillList();
}

void frmDicMan::Exit()
{
    // A result of -1 means the main window could not load its list. Each '$' in that message
    // becomes a CR LF line break.
    if (m_main.ReloadDicList() == -1) {
        QString text = m_main.GetUiStr(QStringLiteral("CantLoadDicList"), QStringLiteral("frmMain"));
        text.replace(u'$', QStringLiteral("\r\n"));
        m_main.context().messages->show(this, MessageService::Icon::Critical, MainWindowApi::AppTitle, text);
        // The program ends with the main window; if that stays open, so does the manager.
        if (m_main.closeMainWindow())
            reject();
        return;
    }
    accept();
}

void frmDicMan::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Exit; only the title-bar button closes without rebuilding the main list.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmDicMan::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstDics->viewport()) {
        // Right presses and double-clicks are swallowed, so the selection never moves. The release
        // opens the menu at the cursor, and the mouse-made context-menu event is swallowed so the
        // menu does not open a second time.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                mnuContext->popup(mouse->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
                return true;
            break;
        default:
            break;
        }
    } else if (watched == lstDics) {
        if (event->type() == QEvent::ContextMenu) {
            // The menu key: the menu opens beside the current row.
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            if (menuEvent->reason() == QContextMenuEvent::Mouse)
                return true;
            // With no current item the rectangle is invalid, so the menu opens at the viewport's
            // top-left corner.
            const QRect row = lstDics->visualItemRect(lstDics->currentItem());
            const QPoint at = row.isValid() ? row.bottomLeft() : QPoint(0, 0);
            mnuContext->popup(lstDics->viewport()->mapToGlobal(at));
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter edits and Delete removes only when a row is selected. Otherwise the key passes
            // on to the dialog.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selectedRow() >= 0) {
                Edit();
                return true;
            }
            if (key == Qt::Key_Delete && selectedRow() >= 0) {
                Remove();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
