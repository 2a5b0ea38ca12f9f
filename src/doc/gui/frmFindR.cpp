/*
 * A modeless find-and-replace window over the main window's active pane: its buttons read the
 * fields into FindReplace::Options, let FindReplace decide the outcome and then act on the pane,
 * the message service or a results window. One RegExp object, made on first use with the search
 * time limit, serves all its regular-expression work. Find selects a plain match or lists the
 * matches of a pattern in frmREfound under a cancellable busy indicator; Replace rewrites only the
 * stretch that changed. Texts come from the main window's UI strings under the section "frmFindR",
 * and the built-in Russian ones stay where a string is empty.
 */
#include "frmFindR.h"

#include "app/MainWindowApi.h"
#include "doc/EditText.h"
#include "doc/gui/frmREfound.h"
#include "platform/gui/BusyCursor.h"
#include "platform/gui/CancellableWork.h"
#include "platform/gui/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

namespace
{

const QString kSection = QStringLiteral("frmFindR");

// Upper-cases a field on every change and leaves the caret where it was; nothing is refused.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // Both fields share this one validator.
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

frmFindR::frmFindR(MainWindowApi& main) : QDialog(main.mainWidget()), m_main(main)
{
    setObjectName(kSection);
    // Closing deletes the window, which is why showFor looks only for a visible one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Поиск/замена текста"));

    auto* upper = new UpperCase(this);
    lblWhat = new QLabel(QStringLiteral("Ч&то:"), this);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setValidator(upper);
    lblWhat->setBuddy(txtFind);
    lblWith = new QLabel(QStringLiteral("Ч&ем:"), this);
    lblWith->setObjectName(QStringLiteral("lblWith"));
    txtReplace = new QLineEdit(this);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    txtReplace->setValidator(upper);
    lblWith->setBuddy(txtReplace);
    chkE = new QCheckBox(QStringLiteral("Не различать буквы \"е\" и \"ё\""), this);
    chkE->setObjectName(QStringLiteral("chkE"));
    chkRE = new QCheckBox(QStringLiteral("Использовать &регулярные выражения (RegExp)"), this);
    chkRE->setObjectName(QStringLiteral("chkRE"));
    cmdFind = new QPushButton(QStringLiteral("&Найти"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setDefault(true);
    QFont bold = cmdFind->font();
    bold.setBold(true);
    cmdFind->setFont(bold);
    cmdReplace = new QPushButton(QStringLiteral("&Заменить"), this);
    cmdReplace->setObjectName(QStringLiteral("cmdReplace"));
    cmdReplace->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblWhat, 0, 0);
    grid->addWidget(txtFind, 0, 1);
    grid->addWidget(lblWith, 1, 0);
    grid->addWidget(txtReplace, 1, 1);
    grid->addWidget(chkE, 2, 0, 1, 2);
    grid->addWidget(chkRE, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdReplace);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);
    // The field column is about 32 average characters wide, and the fixed size constraint holds
    // the dialog at its layout's size.
    grid->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 32);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // A left click on a label moves focus to its field; see eventFilter.
    lblWhat->installEventFilter(this);
    lblWith->installEventFilter(this);
    // Folding is for plain text; its tick stays while it does not apply.
    connect(chkRE, &QCheckBox::toggled, chkE, [this](bool on) { chkE->setEnabled(!on); });
    connect(cmdFind, &QPushButton::clicked, this, &frmFindR::Find);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFindR::Replace);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);

    // Each widget's text is looked up by its object name; an empty string leaves the built-in
    // text.
    const std::pair<const char*, QWidget*> texts[] = {
        {"lblWhat", lblWhat}, {"lblWith", lblWith},       {"chkE", chkE},           {"chkRE", chkRE},
        {"cmdFind", cmdFind}, {"cmdReplace", cmdReplace}, {"cmdCancel", cmdCancel},
    };
    for (const auto& [key, widget] : texts) {
        const QString text = ui(QString::fromLatin1(key));
        if (text.isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text);
        else
            static_cast<QAbstractButton*>(widget)->setText(text);
    }
    if (const QString title = ui(QStringLiteral("Title")); !title.isEmpty())
        setWindowTitle(title);
    // The labels end in a colon and carry a mnemonic: the boxes get names of their own.
    txtFind->setAccessibleName(ui(QStringLiteral("txtFindName")));
    txtReplace->setAccessibleName(ui(QStringLiteral("txtReplaceName")));
}

frmFindR* frmFindR::showFor(MainWindowApi& main)
{
    frmFindR* window = nullptr;
    // Only direct children of the main widget are searched, and the last visible one found is
    // reused, so one open window serves every call.
    for (frmFindR* w : main.mainWidget()->findChildren<frmFindR*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A closed window waits for its deletion hidden.
        if (w->isVisible())
            window = w;
    }
    if (!window)
        window = new frmFindR(main);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QString frmFindR::ui(const QString& key) const
{
    return m_main.GetUiStr(key, kSection);
}

QString frmFindR::paneText() const
{
    // The text exactly as the pane holds it (toPlainText() would turn no-break spaces into
    // spaces), with one character per line end, as the pane counts positions.
    return EditText::selectionText(m_main.activePane()->document()->toRawText());
}

FindReplace::Options frmFindR::options() const
{
    return {txtFind->text(), txtReplace->text(), chkE->isChecked(), chkRE->isChecked()};
}

RegExp& frmFindR::regExp()
{
    // Made on first use and kept, so the time limit is set once and every search and replacement
    // of this window shares it.
    if (!m_regExp) {
        m_regExp = std::make_unique<RegExp>();
        m_regExp->setTimeLimit(FindReplace::SearchTimeLimit);
    }
    return *m_regExp;
}

void frmFindR::say(const QString& key)
{
    // Finding nothing is news and gets the information icon; every other key warns.
    const auto icon =
        key == QStringLiteral("NothingFound") ? MessageService::Icon::Information : MessageService::Icon::Warning;
    m_main.context().messages->show(this, icon, MainWindowApi::AppTitle, ui(key));
}

void frmFindR::report(const FindReplace::Outcome& outcome)
{
    // Callers pass only Message or Failure outcomes, and anything other than a message is shown as
    // a failure with its internal error text.
    if (outcome.kind == FindReplace::Outcome::Kind::Message)
        say(outcome.message);
    else
        m_main.context().messages->show(this, MessageService::Icon::Warning, FindReplace::InternalErrorTitle,
                                        FindReplace::internalErrorText(outcome.error));
}

void frmFindR::Find()
{
    // A plain search runs over the pane's raw text, without a copy of it.
    const QString raw = m_main.activePane()->document()->toRawText();
    const FindReplace::Outcome o = FindReplace::find(options(), raw);
    switch (o.kind) {
    case FindReplace::Outcome::Kind::Select: {
        QPlainTextEdit* pane = m_main.activePane();
        QTextCursor c = pane->textCursor();
        // The pane counts positions as the raw text does, one per block separator, so the found
        // start and length select the match directly.
        c.setPosition(static_cast<int>(o.start));
        c.setPosition(static_cast<int>(o.start + o.length), QTextCursor::KeepAnchor);
        pane->setTextCursor(c);
        break;
    }
    case FindReplace::Outcome::Kind::List:
        try {
            // The listing gets the raw text with its separators turned into line feeds, so a
            // pattern can match line ends while positions stay the same; engine errors, a stop by
            // the user included, arrive below as TonvikError.
            ShowAllM(EditText::selectionText(raw), o.pattern);
        } catch (const TonvikError& e) {
            // The user stopped it: nothing to say.
            if (e.record().number != RegExp::ErrCancelled)
                report(FindReplace::failure(e.record()));
        }
        break;
    default:
        report(o);
        break;
    }
}

void frmFindR::ShowAllM(QString nVal, const QString& nMask)
{
    QList<RegExpMatch> matches;
    {
        // The busy cursor and the cancel check last only for the search; the results window opens
        // after both are gone.
        BusyCursor busy;
        RegExp& re = regExp();
        // A listing runs within the search's time limit; over a long text the user may
        // stop it sooner.
        struct StopAsking {
            RegExp& re;
            // The check refers to this run's cancel flag, so it is removed when the block is left,
            // by a thrown error too, before the shared RegExp object searches again.
            ~StopAsking() { re.setCancelCheck({}); }
        } stopAsking{re};
        runCancellable(this, ui(QStringLiteral("REBusy")), [&](const std::atomic_bool& cancelled) {
            re.setCancelCheck([&cancelled] { return cancelled.load(); });
            matches = FindReplace::listMatches(re, nMask, nVal);
        });
    }
    const qsizetype count = matches.size();
    const FoundListModel::Texts texts{ui(QStringLiteral("REF_Title")), ui(QStringLiteral("REF_Found1")),
                                      ui(QStringLiteral("REF_Found2")), ui(QStringLiteral("NothingFound"))};
    // The matches are moved into the results window's listing, whose caption carries their count
    // in place of each "$".
    frmREfound* found = frmREfound::open(m_main.mainWidget());
    found->txtFound->setAccessibleName(ui(QStringLiteral("txtFoundName")));
    found->showListing(texts, std::move(matches), FoundListModel::caption(ui(QStringLiteral("REF_Title2")), count));
}

void frmFindR::Replace()
{
    // Replacement and difference both run on this converted copy, so the change's positions are
    // positions in the pane.
    const QString text = paneText();
    FindReplace::Outcome o;
    {
        BusyCursor busy;
        o = FindReplace::replace(regExp(), options(), text);
    }
    if (o.kind != FindReplace::Outcome::Kind::Replace) {
        report(o);
        return;
    }
    const FindReplace::Change change = FindReplace::difference(text, o.text);
    // An unchanged text, such as a pattern that matched nothing, ends here without a message.
    if (change.removed == 0 && change.inserted.isEmpty())
        return;
    // Only the stretch that changed is rewritten, as one step of the pane's undo history;
    // the pane's own change handling (translation, the changed flag) follows.
    BusyCursor busy;
    QTextCursor c(m_main.activePane()->document());
    c.beginEditBlock();
    c.setPosition(static_cast<int>(change.start));
    c.setPosition(static_cast<int>(change.start + change.removed), QTextCursor::KeepAnchor);
    c.insertText(change.inserted);
    c.endEditBlock();
}

bool frmFindR::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left press moves focus, and every event still goes on to the dialog's own filter.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblWhat)
            txtFind->setFocus(Qt::MouseFocusReason);
        else if (watched == lblWith)
            txtReplace->setFocus(Qt::MouseFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}
