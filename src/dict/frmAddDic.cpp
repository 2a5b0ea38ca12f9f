/*
 * Modal dialog that adds one dictionary to the installed list. The path comes from the box, typed
 * or filled in by Browse, and the display name comes from the title box. Install appends entry
 * dicCount + 1 through DicListEdit::install, using the count read when the dialog was built, and
 * syncs the settings store. The dialog is accepted only after the sync succeeds. Texts found in
 * the language file replace the design-time ones, and the catalogue link opens a web page through
 * the desktop service.
 */
#include "frmAddDic.h"

#include "DictWidgets.h"
#include "app/MainWindowApi.h"
#include "dict/core/DicListEdit.h"
#include "platform/WebLinks.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// The window asks for its texts as "frmadddic" and for its file filter as "frmAddDic": both
// name one section of the language file.
const QString kTexts = QStringLiteral("frmadddic");
// Serves as the object name and as the section for the file filter.
const QString kWindow = QStringLiteral("frmAddDic");

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, qreal pointSize)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(DictWidgets::tahoma(pointSize));
    return l;
}
} // namespace

QUrl frmAddDic::catalogueUrl()
{
    // WebLinks builds the address from this path and query on its own host.
    return WebLinks::onHost(QStringLiteral("/lettora_dics/index.php"), QStringLiteral("tonvik=1"));
}

frmAddDic::frmAddDic(MainWindowApi& main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(kWindow);
    // Together with the fixed-size layout below, the user cannot resize the dialog.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(DictWidgets::tahoma(9));
    setWindowTitle(QStringLiteral("Установка нового словаря"));

    lblSetDic = makeLabel(this, QStringLiteral("lblSetDic"), QStringLiteral("1.) Выберите файл"), 12);
    txtFiNa = new QLineEdit(QStringLiteral("Введите имя файла или нажмите кнопку \"ОБЗОР\""), this);
    txtFiNa->setObjectName(QStringLiteral("txtFiNa"));
    cmdBrowse = new QPushButton(QStringLiteral("Обзор..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setFont(DictWidgets::tahoma(9.75, true));
    cmdBrowse->setAutoDefault(false);
    lblInternet = DictWidgets::makeLink(this, QStringLiteral("lblInternet"), QStringLiteral("Каталог словарей Lettora"),
                                        8.25, true);
    lblInternet->setToolTip(QStringLiteral("Скачать словари из интернета"));
    lblSetName = makeLabel(this, QStringLiteral("lblSetName"), QStringLiteral("2.) Укажите название словаря"), 12);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Под этим именем словарь будет отображаться в списке:"), 9);
    txtTitle = new QLineEdit(QStringLiteral("Безымянный словарь"), this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    cmdGo = new QPushButton(QStringLiteral("Установить словарь!"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdGo->setFont(DictWidgets::tahoma(11.25));
    // Enter runs the installation; autoDefault is off on the other buttons, so focusing them does
    // not take over Enter.
    cmdGo->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("&Отмена"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    // A mnemonic in Label1's text would move the focus to the title box.
    Label1->setBuddy(txtTitle);

    auto* browseRow = new QHBoxLayout;
    browseRow->addWidget(cmdBrowse);
    browseRow->addWidget(lblInternet, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGo);
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblSetDic);
    column->addWidget(txtFiNa);
    column->addLayout(browseRow);
    column->addSpacing(12);
    column->addWidget(lblSetName);
    column->addWidget(Label1);
    column->addWidget(txtTitle);
    column->addSpacing(6);
    column->addLayout(buttons);
    // The dialog's size follows the layout's size hint, so the 320-pixel minimum of the path box
    // sets the width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    txtFiNa->setMinimumWidth(320);

    // Load: the count, then every text; a text missing from the language file keeps the
    // design-time one.
    dicCount = DicListEdit::installedCount(*m_main.context().settings);
    // Each row pairs a language-file key with the setter it feeds, so one loop applies all texts.
    struct Row {
        const char* key;
        std::function<void(const QString&)> assign;
    };
    const Row rows[] = {
        {"Title", [this](const QString& t) { setWindowTitle(t); }},
        {"lblSetDic", [this](const QString& t) { lblSetDic->setText(t); }},
        {"cmdBrowse", [this](const QString& t) { cmdBrowse->setText(t); }},
        {"lblInternet", [this](const QString& t) { lblInternet->setText(t); }},
        {"lblInternetTT", [this](const QString& t) { lblInternet->setToolTip(t); }},
        {"lblSetName", [this](const QString& t) { lblSetName->setText(t); }},
        {"Label1", [this](const QString& t) { Label1->setText(t); }},
        {"cmdGo", [this](const QString& t) { cmdGo->setText(t); }},
        {"cmdCancel", [this](const QString& t) { Command1->setText(t); }},
        {"txtFiNa", [this](const QString& t) { txtFiNa->setText(t); }},
        {"txtTitle", [this](const QString& t) { txtTitle->setText(t); }},
        // The path box holds a prompt, not a label: both boxes get names of their own.
        {"txtFiNaName", [this](const QString& t) { txtFiNa->setAccessibleName(t); }},
        {"txtTitleName", [this](const QString& t) { txtTitle->setAccessibleName(t); }},
    };
    for (const Row& row : rows) {
        // An empty result (a key missing from the language file) leaves the design-time text.
        const QString text = ui(QString::fromLatin1(row.key));
        if (!text.isEmpty())
            row.assign(text);
    }
    // The filter comes from the "frmAddDic" section, unlike the other texts, which ui() reads as
    // "frmadddic".
    m_mask = m_main.GetUiStr(QStringLiteral("Mask"), kWindow);
    // The prompt stands in the path box; typing replaces it.
    txtFiNa->selectAll();

    connect(cmdBrowse, &QPushButton::clicked, this, &frmAddDic::Browse);
    connect(lblInternet, &QPushButton::clicked, this, &frmAddDic::Catalogue);
    connect(cmdGo, &QPushButton::clicked, this, &frmAddDic::Install);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmAddDic::ui(const QString& key) const
{
    return m_main.GetUiStr(key, kTexts);
}

void frmAddDic::Browse()
{
    FileDialogService* dialogs = m_main.context().dialogs;
    // Without a dialog service no path is asked for, and the box shows the last browsed path.
    const QString path = dialogs ? dialogs->getOpenFileName(this, QString(), m_mask) : QString();
    // A cancelled dialog keeps the earlier choice, and the box is set to it either way, replacing
    // anything typed.
    if (!path.isEmpty())
        m_chosen = path;
    txtFiNa->setText(m_chosen);
}

void frmAddDic::Catalogue()
{
    // Without a desktop service the link does nothing.
    if (DesktopService* desktop = m_main.context().desktop)
        desktop->openUrl(catalogueUrl());
}

void frmAddDic::Install()
{
    SettingsStore& store = *m_main.context().settings;
    MessageService& messages = *m_main.context().messages;
    // With dicCount at DicList::MaxEntries or above, nothing is written and the dialog stays open
    // with a warning. Otherwise the file key, name key and "DCount" are written for entry dicCount
    // + 1.
    if (DicListEdit::install(store, dicCount, txtFiNa->text(), txtTitle->text()) ==
        DicListEdit::InstallOutcome::ListFull) {
        messages.show(this, MessageService::Icon::Warning, MainWindowApi::AppTitle, ui(QStringLiteral("ListFull")));
        return;
    }
    // If the store cannot be written to disk, the dialog stays open with a critical message
    // instead of closing.
    if (!store.sync()) {
        messages.show(this, MessageService::Icon::Critical, MainWindowApi::AppTitle,
                      ui(QStringLiteral("SettingsNotSaved")));
        return;
    }
    // The dialog closes as accepted only when the entry was written and the store synced.
    accept();
}
