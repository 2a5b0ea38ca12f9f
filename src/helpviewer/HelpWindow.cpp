/*
 * Shows a help archive in a Qt window. ArchiveBrowser answers the text browser's resource requests
 * from the book's archive under the "help" scheme, so pages, pictures and style sheets are read
 * from the archive and from nowhere else. HelpWindow lays out the toolbar, the contents tree and
 * the search tab beside the browser. openArchive must run before anything is shown: it makes the
 * book, hands it to the browser, picks the language and fills the tree. Clicked links come back
 * through followLink, and each change of page through sourceChanged, which retitles the window and
 * marks the page in the contents.
 */
#include "HelpWindow.h"

#include "platform/gui/DesktopService.h"
#include "platform/gui/MessageService.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

const QString kScheme = QStringLiteral("help");
// The item data role that holds an entry's or a hit's target, such as "guide.html#keys".
constexpr int kTargetRole = Qt::UserRole + 1;

// The viewer's own few words, in the language of the archive it shows.
struct Texts {
    const char* en;
    const char* ru;
};
// Each text is decoded from UTF-8 when it is applied, in the language that m_russian selects.
const Texts kBack{"Back", "Назад"};
const Texts kForward{"Forward", "Вперёд"};
const Texts kHome{"Contents page", "Начальная страница"};
const Texts kContents{"Contents", "Содержание"};
const Texts kSearch{"Search", "Поиск"};
const Texts kSearchHint{"Words to find", "Слова для поиска"};
const Texts kSide{"Contents and search", "Содержание и поиск"};
const Texts kResults{"Pages found", "Найденные страницы"};
const Texts kPage{"Help page", "Страница справки"};
const Texts kNothing{"No page holds these words.", "Ни одна страница не содержит этих слов."};
const Texts kNoPage{"This page is not in the help file:", "Этой страницы нет в файле справки:"};
const Texts kTitle{"Help viewer", "Просмотр справки"};

} // namespace

ArchiveBrowser::ArchiveBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // With both off, a click only emits anchorClicked, and followLink decides where the link goes.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QUrl ArchiveBrowser::pageUrl(const QString& target)
{
    QUrl url;
    url.setScheme(kScheme);
    // The leading "/" makes the path hierarchical, so "pics/a.png" on "help:/guide.html" resolves
    // to "help:/pics/a.png"; "guide.html#keys" becomes the path "/guide.html" with the fragment
    // "keys".
    url.setPath(u'/' + target.section(u'#', 0, 0));
    if (target.contains(u'#'))
        url.setFragment(target.section(u'#', 1));
    return url;
}

QString ArchiveBrowser::target(const QUrl& url)
{
    // normalise() drops the leading "/" that pageUrl added.
    return HelpArchive::normalise(url.path()) + (url.hasFragment() ? u'#' + url.fragment() : QString());
}

QVariant ArchiveBrowser::loadResource(int type, const QUrl& name)
{
    // Nothing loads before a book is set.
    if (!m_book)
        return {};
    const QUrl resolved = name.isRelative() ? source().resolved(name) : name;
    // Any other scheme gets nothing, since the base class's loader is never called.
    if (resolved.scheme() != kScheme)
        return {};
    const QString file = HelpArchive::normalise(resolved.path());
    const QByteArray data = m_book->archive().file(file);
    // Pictures are returned as raw bytes for the document to decode; a missing one gives an empty
    // variant.
    if (type == QTextDocument::ImageResource)
        return data.isNull() ? QVariant() : QVariant(data);
    // A missing page shows a short notice with its escaped name, in the book's language, in place
    // of a blank page.
    if (data.isNull() && type == QTextDocument::HtmlResource) {
        const bool russian = m_book->language() == QStringLiteral("ru");
        return QStringLiteral("<html><body><p>%1</p><p><b>%2</b></p></body></html>")
            .arg(QString::fromUtf8(russian ? kNoPage.ru : kNoPage.en), file.toHtmlEscaped());
    }
    // Anything else, such as a style sheet, is handed over as text; a missing one comes back as an
    // empty string.
    return QString::fromUtf8(data);
}

HelpWindow::HelpWindow(MessageService& messages, DesktopService& desktop, QWidget* parent)
    : QMainWindow(parent), m_messages(messages), m_desktop(desktop)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/lanterna.svg")));
    // The controls must exist before applyTexts labels them; until an archive opens, the labels
    // are English.
    buildControls();
    applyTexts();
    // Without a primary screen, 1024 by 768 is assumed; a 1366 by 768 screen gives a 960 by 691
    // window.
    const QSize screen =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(1024, 768);
    resize(std::min(960, screen.width() * 9 / 10), std::min(720, screen.height() * 9 / 10));
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::buildControls()
{
    browser = new ArchiveBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    // A caret moved with the keyboard lets a screen reader read the page line by line.
    browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);

    auto* bar = addToolBar(QStringLiteral("navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The actions start with icons only; applyTexts gives them their words.
    actBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString());
    actBack->setObjectName(QStringLiteral("actBack"));
    actBack->setShortcut(QKeySequence::Back);
    // The browser's backwardAvailable and forwardAvailable signals enable these later.
    actBack->setEnabled(false);
    actForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QString());
    actForward->setObjectName(QStringLiteral("actForward"));
    actForward->setShortcut(QKeySequence::Forward);
    actForward->setEnabled(false);
    actHome = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
    actHome->setObjectName(QStringLiteral("actHome"));
    actHome->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    connect(actBack, &QAction::triggered, browser, &QTextBrowser::backward);
    connect(actForward, &QAction::triggered, browser, &QTextBrowser::forward);
    // Does nothing before an archive is open.
    connect(actHome, &QAction::triggered, this, [this] {
        if (m_book)
            showTarget(m_book->indexPage());
    });
    connect(browser, &QTextBrowser::backwardAvailable, actBack, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, actForward, &QAction::setEnabled);
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::sourceChanged);

    tocTree = new QTreeWidget(this);
    tocTree->setObjectName(QStringLiteral("tocTree"));
    tocTree->setHeaderHidden(true);
    // Both signals are connected, so a mouse click and an activation from the keyboard each open
    // the entry.
    connect(tocTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { showTarget(item->data(0, kTargetRole).toString()); });
    connect(tocTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showTarget(item->data(0, kTargetRole).toString()); });

    auto* searchPage = new QWidget(this);
    searchEdit = new QLineEdit(searchPage);
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchEdit->setClearButtonEnabled(true);
    searchResults = new QListWidget(searchPage);
    searchResults->setObjectName(QStringLiteral("searchResults"));
    searchResults->setWordWrap(true);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(searchEdit);
    searchLayout->addWidget(searchResults);
    connect(searchEdit, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
    const auto openHit = [this](QListWidgetItem* item) {
        // The "nothing found" notice carries no target, so it opens nothing.
        const QString target = item->data(kTargetRole).toString();
        if (target.isEmpty())
            return;
        showTarget(target);
        // Show the first place the first word stands on the page, also when a click and an
        // activation of the same result both arrive.
        const QString first = searchEdit->text().simplified().section(u' ', 0, 0);
        if (!first.isEmpty()) {
            // The cursor goes back to the start first, because find() searches forward from the
            // cursor.
            browser->moveCursor(QTextCursor::Start);
            browser->find(first);
        }
    };
    connect(searchResults, &QListWidget::itemActivated, this, openHit);
    connect(searchResults, &QListWidget::itemClicked, this, openHit);

    sideTabs = new QTabWidget(this);
    sideTabs->setObjectName(QStringLiteral("sideTabs"));
    // Tab 0 is the contents and tab 1 the search; applyTexts and the find action rely on these
    // indices.
    sideTabs->addTab(tocTree, QString());
    sideTabs->addTab(searchPage, QString());

    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("split"));
    split->addWidget(sideTabs);
    split->addWidget(browser);
    // Only the page grows when the window is resized.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 700});
    setCentralWidget(split);

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        sideTabs->setCurrentIndex(1);
        searchEdit->setFocus();
        searchEdit->selectAll();
    });
    // Because the action is added to the window, its shortcut works wherever the focus is inside
    // it.
    addAction(find);
}

void HelpWindow::applyTexts()
{
    const auto t = [this](const Texts& texts) { return QString::fromUtf8(m_russian ? texts.ru : texts.en); };
    actBack->setText(t(kBack));
    actForward->setText(t(kForward));
    actHome->setText(t(kHome));
    sideTabs->setTabText(0, t(kContents));
    sideTabs->setTabText(1, t(kSearch));
    searchEdit->setPlaceholderText(t(kSearchHint));
    // A screen reader names each box; the placeholder is gone once words are typed.
    searchEdit->setAccessibleName(t(kSearchHint));
    tocTree->setAccessibleName(t(kContents));
    sideTabs->setAccessibleName(t(kSide));
    searchResults->setAccessibleName(t(kResults));
    browser->setAccessibleName(t(kPage));
    // Uses the book's title when it has one, else the viewer's name.
    setWindowTitle(m_book && !m_book->title().isEmpty() ? m_book->title() : t(kTitle));
}

bool HelpWindow::openArchive(const QString& path)
{
    HelpArchive::Error error{};
    std::optional<HelpArchive> archive = HelpArchive::open(path, &error);
    if (!archive) {
        // The caption is English because no language is known yet.
        m_messages.show(this, MessageService::Icon::Critical, QString::fromUtf8(kTitle.en),
                        HelpArchive::message(error));
        // On failure, the book shown before, if any, stays.
        return false;
    }
    // Replacing m_book destroys the previous book, so the browser is pointed at the new one at
    // once.
    m_book = std::make_unique<HelpBook>(std::move(*archive));
    browser->setBook(m_book.get());
    m_russian = m_book->language() == QStringLiteral("ru");
    applyTexts();
    fillContents();
    // Clearing the history keeps Back from returning to a page of the archive shown before.
    browser->clearHistory();
    showTarget(m_book->indexPage());
    return true;
}

void HelpWindow::fillContents()
{
    tocTree->clear();
    for (const HelpBook::Entry& entry : m_book->contents()) {
        auto* item = new QTreeWidgetItem(tocTree, {entry.title});
        item->setData(0, kTargetRole, entry.target);
        for (const HelpBook::Entry& child : entry.children) {
            auto* sub = new QTreeWidgetItem(item, {child.title});
            sub->setData(0, kTargetRole, child.target);
        }
    }
}

void HelpWindow::showTarget(const QString& target)
{
    // An empty target does nothing; "#id" scrolls within the current page without loading it
    // again.
    if (target.isEmpty())
        return;
    if (target.startsWith(u'#')) {
        browser->scrollToAnchor(target.mid(1));
        return;
    }
    browser->setSource(ArchiveBrowser::pageUrl(target));
}

void HelpWindow::followLink(const QUrl& url)
{
    // Relative links resolve against the current page's help: URL.
    const QUrl resolved = url.isRelative() ? browser->source().resolved(url) : url;
    if (resolved.scheme() != kScheme) {
        // Web and mail links open outside the viewer, through the desktop service.
        m_desktop.openUrl(resolved);
        return;
    }
    // Setting the source puts the link in the browser's history, so Back can return from it.
    browser->setSource(resolved);
}

void HelpWindow::sourceChanged(const QUrl& url)
{
    if (!m_book)
        return;
    const QString page = HelpArchive::normalise(url.path());
    // The index page shows only the book's title; any other page shows, for example, "Keys —
    // Manual".
    setWindowTitle(m_book->title() == m_book->pageTitle(page)
                       ? m_book->title()
                       : m_book->pageTitle(page) + QStringLiteral(" — ") + m_book->title());
    // Mark the page in the contents without moving there again.
    const QSignalBlocker block(tocTree);
    // Only top-level entries are compared, and without case, because a link's spelling may differ
    // from the stored name; a heading's entry is never marked.
    for (int i = 0; i < tocTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tocTree->topLevelItem(i);
        if (item->data(0, kTargetRole).toString().compare(page, Qt::CaseInsensitive) == 0) {
            tocTree->setCurrentItem(item);
            break;
        }
    }
}

void HelpWindow::runSearch()
{
    // Old results are cleared first, even when no book is open.
    searchResults->clear();
    if (!m_book)
        return;
    const QList<HelpBook::Hit> hits = m_book->search(searchEdit->text());
    // A blank query leaves the list empty; a real query without hits shows one notice that cannot
    // be selected.
    if (hits.isEmpty() && !searchEdit->text().trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(QString::fromUtf8(m_russian ? kNothing.ru : kNothing.en), searchResults);
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const HelpBook::Hit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, searchResults);
        item->setData(kTargetRole, hit.page);
        // The snippet shows as the result's tool tip.
        item->setToolTip(hit.snippet);
    }
}
