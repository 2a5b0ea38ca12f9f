/*
 * Runs the editor for one installed dictionary. Open must come before exec: it sets captions,
 * reads the entry's display name and file path from the "Dics" section, and loads the file's left
 * and right forms into the two lists, keeping the file's encoding for Save. The lists hold one
 * pair per row and scroll together. followClick mirrors the current row across both lists and into
 * the edit boxes, and m_current, set through setCurrent, is the row that Change and Delete act on.
 * Save writes every pair to the file, then the entry, and closes the dialog only when both writes
 * succeed.
 */
#include "frmEditDic.h"

#include "DictWidgets.h"
#include "app/MainWindowApi.h"
#include "dict/core/DicListEdit.h"
#include "platform/gui/BusyCursor.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"
#include "translate/mdlLexbind.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace
{
const QString kWindow = QStringLiteral("frmEditDic");
const QString kSection = QStringLiteral("Dics");
// This is the default when the store has no file key, so reading it back means the entry names no
// file.
const QString kNoFile = QStringLiteral("ERROR");

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(DictWidgets::tahoma(9.75));
    // With auto-default off, Enter does not press whichever button has focus; cmdSave, made the
    // default below, takes Enter instead.
    b->setAutoDefault(false);
    return b;
}
} // namespace

QString frmEditDic::registryErrorMessage(int dicID)
{
    return QStringLiteral("Ошибка в реестре. Словарь №") + QString::number(dicID) + QStringLiteral(" неизвестен.");
}

QString frmEditDic::unstableMessage()
{
    return QStringLiteral("Нарушена стабильность работы Стукотона, ибо произошла ошибка.\r\n"
                          "Сохраните данные и перезапустите Стукотон.\r\n\r\n"
                          "Если ошибка повторится, переустановите программу.");
}

frmEditDic::frmEditDic(MainWindowApi& main, int dicID, QWidget* parent) : QDialog(parent), dicID(dicID), m_main(main)
{
    setObjectName(kWindow);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DictWidgets::tahoma(9.75));
    setWindowTitle(QStringLiteral("Редактирование словаря"));

    Label2 = new QLabel(QStringLiteral("Название в списке словарей:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(DictWidgets::tahoma(11.25));
    txtTitle = new QLineEdit(QStringLiteral("Нет названия"), this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setFont(DictWidgets::tahoma(9));
    Label2->setBuddy(txtTitle);
    Label1 = new QLabel(QStringLiteral("Файл:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFiNa = new QLineEdit(QStringLiteral("ФАЙЛ НЕ ВЫБРАН"), this);
    txtFiNa->setObjectName(QStringLiteral("txtFiNa"));
    txtFiNa->setFont(DictWidgets::tahoma(9));
    Label1->setBuddy(txtFiNa);
    cmdSelectF = makeButton(this, QStringLiteral("cmdSelectF"), QStringLiteral("Обзор"));
    cmdSelectF->setToolTip(QStringLiteral("Выбрать из списка"));
    for (int c = 0; c < 2; ++c) {
        lstDic[c] = new QListWidget(this);
        lstDic[c]->setObjectName(QStringLiteral("lstDic(%1)").arg(c));
        lstDic[c]->setUniformItemSizes(true);
        lstDic[c]->setSelectionMode(QAbstractItemView::SingleSelection);
        txtEdit[c] = new QLineEdit(this);
        txtEdit[c]->setObjectName(QStringLiteral("txtEdit(%1)").arg(c));
    }
    cmdAdd = makeButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Добавить"));
    cmdEdit = makeButton(this, QStringLiteral("cmdEdit"), QStringLiteral("&Изменить"));
    cmdDelete = makeButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Удалить"));
    // Delete starts disabled. setCurrent enables Edit and Delete only for a row that exists.
    cmdDelete->setEnabled(false);
    cmdSave = makeButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Сохранить"));
    cmdSave->setFont(DictWidgets::tahoma(9.75, true));
    cmdSave->setDefault(true);
    cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Отмена"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(txtTitle, 1, 0, 1, 2);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Label1);
    fileRow->addWidget(txtFiNa, 1);
    fileRow->addWidget(cmdSelectF);
    grid->addLayout(fileRow, 2, 0, 1, 2);
    grid->addWidget(lstDic[0], 3, 0);
    grid->addWidget(lstDic[1], 3, 1);
    grid->addWidget(txtEdit[0], 4, 0);
    grid->addWidget(txtEdit[1], 4, 1);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(cmdAdd);
    editRow->addWidget(cmdEdit);
    editRow->addWidget(cmdDelete);
    grid->addLayout(editRow, 5, 0, 1, 2);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(cmdSave, 1);
    saveRow->addWidget(cmdCancel, 1);
    grid->addLayout(saveRow, 6, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (QListWidget* list : lstDic)
        list->setFixedSize(170, 230);

    for (int c = 0; c < 2; ++c) {
        // itemClicked also covers a click on the row that is already current, which emits no
        // currentRowChanged.
        connect(lstDic[c], &QListWidget::currentRowChanged, this, [this, c] { followClick(c); });
        connect(lstDic[c], &QListWidget::itemClicked, this, [this, c] { followClick(c); });
        // The two lists scroll together, so a row's forms stay side by side.
        connect(lstDic[c]->verticalScrollBar(), &QScrollBar::valueChanged, lstDic[1 - c]->verticalScrollBar(),
                &QScrollBar::setValue);
    }
    connect(cmdAdd, &QPushButton::clicked, this, &frmEditDic::Add);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEditDic::Change);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditDic::Delete);
    connect(cmdSave, &QPushButton::clicked, this, &frmEditDic::Save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmEditDic::ui(const QString& key) const
{
    return m_main.GetUiStr(key, kWindow);
}

void frmEditDic::setPathEditable(bool editable)
{
    // Read-only, the path reads like a label; while it can be typed it looks like a box.
    txtFiNa->setReadOnly(!editable);
    txtFiNa->setFrame(editable);
    QPalette pal = txtFiNa->palette();
    // When read-only, the box takes the dialog's button colour as its background.
    pal.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    txtFiNa->setPalette(pal);
    cmdSelectF->setVisible(editable);
}

bool frmEditDic::Open()
{
    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"lblTitle", [this](const QString& t) { Label2->setText(t); }},
        {"lblFile", [this](const QString& t) { Label1->setText(t); }},
        {"cmdselectf", [this](const QString& t) { cmdSelectF->setText(t); }},
        {"cmdadd", [this](const QString& t) { cmdAdd->setText(t); }},
        {"cmdedit", [this](const QString& t) { cmdEdit->setText(t); }},
        {"cmddelete", [this](const QString& t) { cmdDelete->setText(t); }},
        {"cmdsave", [this](const QString& t) { cmdSave->setText(t); }},
        {"cmdcancel", [this](const QString& t) { cmdCancel->setText(t); }},
        {"txtTitleName", [this](const QString& t) { txtTitle->setAccessibleName(t); }},
        {"txtFiNaName", [this](const QString& t) { txtFiNa->setAccessibleName(t); }},
        {"lstDic(0)Name", [this](const QString& t) { lstDic[0]->setAccessibleName(t); }},
        {"lstDic(1)Name", [this](const QString& t) { lstDic[1]->setAccessibleName(t); }},
        {"txtEdit(0)Name", [this](const QString& t) { txtEdit[0]->setAccessibleName(t); }},
        {"txtEdit(1)Name", [this](const QString& t) { txtEdit[1]->setAccessibleName(t); }},
    };
    for (const Row& row : rows) {
        const QString text = ui(QString::fromLatin1(row.key));
        if (!text.isEmpty())
            row.assign(text);
    }

    const SettingsStore& store = *m_main.context().settings;
    MessageService& messages = *m_main.context().messages;
    // A missing name key shows a fixed placeholder; a missing file key yields kNoFile.
    txtTitle->setText(store.read(kSection, DicListEdit::nameKey(dicID), QStringLiteral("Название не обнаружено")));
    txtFiNa->setText(store.read(kSection, DicListEdit::fileKey(dicID), kNoFile));
    if (txtFiNa->text() == kNoFile) {
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, registryErrorMessage(dicID));
        messages.show(this, MessageService::Icon::Critical, MainWindowApi::AppTitle, unstableMessage());
        return false;
    }

    // Clearing the current row, both lists and the encoding first lets a repeated Open start
    // fresh.
    setCurrent(-1);
    for (QListWidget* list : lstDic)
        list->clear();
    m_encoding.reset();
    if (!mdlLexbind::DicFileExists(txtFiNa->text())) {
        // The editor opens empty; Save creates the file at the path typed.
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, FileNotFound);
        // With no file on disk, the path becomes typeable so the user can name one before saving.
        setPathEditable(true);
        return true;
    }

    DicRows::ReadOutcome file;
    {
        // The wait cursor is scoped so it is gone before any message appears. The lists are filled
        // only from a good read.
        BusyCursor busy;
        file = DicRows::read(txtFiNa->text());
        if (file.ok()) {
            lstDic[0]->addItems(file.rows.left);
            lstDic[1]->addItems(file.rows.right);
        }
    }
    if (!file.ok()) {
        // A file that is there but cannot be read is never replaced by what the editor holds.
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, file.error);
        return false;
    }
    // This encoding is passed back to DicRows::write on Save.
    m_encoding = file.rows.encoding;
    setCurrent(-1);
    setPathEditable(false);
    return true;
}

void frmEditDic::setCurrent(int row)
{
    m_current = row;
    const bool exists = row >= 0 && row < lstDic[0]->count();
    cmdEdit->setEnabled(exists);
    cmdDelete->setEnabled(exists);
}

void frmEditDic::followClick(int c)
{
    // setCurrentRow on the other list emits its currentRowChanged, which re-enters here for the
    // other side; the flag makes that call return. For example, a click on row 3 of the left list
    // selects row 3 on the right, puts both forms in the boxes and makes m_current 3.
    if (m_following)
        return;
    const int row = lstDic[c]->currentRow();
    // A row with no partner in the other list is ignored.
    if (row < 0 || row >= lstDic[1 - c]->count())
        return;
    m_following = true;
    lstDic[1 - c]->setCurrentRow(row);
    for (int k = 0; k < 2; ++k)
        txtEdit[k]->setText(lstDic[k]->item(row)->text());
    m_following = false;
    setCurrent(row);
}

void frmEditDic::Add()
{
    // As typed: no change of case, no check for empty or repeated forms.
    for (int c = 0; c < 2; ++c)
        lstDic[c]->addItem(txtEdit[c]->text());
    // The new pair goes at the end, and the current row stays as it was. setCurrent only
    // re-evaluates whether Edit and Delete are enabled for it.
    setCurrent(m_current);
}

void frmEditDic::Change()
{
    // With no valid current row, nothing changes; otherwise both forms of that row take the edit
    // boxes' text.
    if (m_current < 0 || m_current >= lstDic[0]->count())
        return;
    for (int c = 0; c < 2; ++c)
        lstDic[c]->item(m_current)->setText(txtEdit[c]->text());
}

void frmEditDic::Delete()
{
    if (m_current < 0 || m_current >= lstDic[0]->count())
        return;
    const QString question = QStringLiteral("Вы уверены, что нужно удалить следующую запись в словаре:\r\n") +
                             lstDic[0]->item(m_current)->text() + u'=' + lstDic[1]->item(m_current)->text() + u'?';
    if (m_main.context().messages->show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, question,
                                        MessageService::Buttons::YesNo) != MessageService::Answer::Yes)
        return;
    const int row = m_current;
    // takeItem and setCurrentRow emit currentRowChanged. The flag keeps followClick from acting
    // halfway through, so the edit boxes keep the deleted pair's text.
    m_following = true;
    for (QListWidget* list : lstDic)
        delete list->takeItem(row);
    // The row index stays; past the end it moves to the new last row.
    const int next = std::min(row, lstDic[0]->count() - 1);
    for (QListWidget* list : lstDic) {
        list->setCurrentRow(next);
        if (next < 0)
            list->clearSelection();
    }
    m_following = false;
    setCurrent(next);
}

void frmEditDic::Save()
{
    QStringList left, right;
    left.reserve(lstDic[0]->count());
    right.reserve(lstDic[0]->count());
    // The right list is indexed by the left list's row count.
    for (int i = 0; i < lstDic[0]->count(); ++i) {
        left.append(lstDic[0]->item(i)->text());
        right.append(lstDic[1]->item(i)->text());
    }
    MessageService& messages = *m_main.context().messages;
    QString failure;
    {
        BusyCursor busy;
        // An empty result means the file was written; any other result is the message to show.
        failure = DicRows::write(txtFiNa->text(), left, right, m_encoding);
    }
    if (!failure.isEmpty()) {
        messages.show(this, MessageService::Icon::None, MainWindowApi::AppTitle, failure);
        return;
    }
    SettingsStore& store = *m_main.context().settings;
    // The entry is updated only after the file write succeeded. Both path and title are stored as
    // typed.
    store.write(kSection, DicListEdit::fileKey(dicID), txtFiNa->text());
    store.write(kSection, DicListEdit::nameKey(dicID), txtTitle->text());
    if (!store.sync()) {
        messages.show(this, MessageService::Icon::None, MainWindowApi::AppTitle,
                      ui(QStringLiteral("SettingsNotSaved")));
        // If the store cannot be synced, the dialog stays open so Save can be tried again.
        return;
    }
    accept();
}
