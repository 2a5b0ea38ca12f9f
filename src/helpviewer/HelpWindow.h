#pragma once

#include "HelpBook.h"

#include <QMainWindow>
#include <QTextBrowser>
#include <memory>

class DesktopService;
class MessageService;
class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Shows the pages of a help archive: pages and pictures come from the archive, links to other
// sites go to the browser.
class ArchiveBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit ArchiveBrowser(QWidget* parent = nullptr);
    void setBook(const HelpBook* book) { m_book = book; }
    QVariant loadResource(int type, const QUrl& name) override;

    // Pages are addressed as "help:/page.html#anchor", so that relative links resolve.
    static QUrl pageUrl(const QString& target);
    static QString target(const QUrl& url);

private:
    const HelpBook* m_book = nullptr;
};

// The help viewer's window: back, forward and the first page above, the table of contents and
// the search beside the page.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    HelpWindow(MessageService& messages, DesktopService& desktop, QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Opens the archive and shows its first page; a file that cannot be used is reported and
    // gives false.
    bool openArchive(const QString& path);
    const HelpBook* book() const { return m_book.get(); }
    // Shows a page, a page and an anchor, or an anchor of the current page.
    void showTarget(const QString& target);
    void runSearch();

    ArchiveBrowser* browser = nullptr;
    QTabWidget* sideTabs = nullptr;
    QTreeWidget* tocTree = nullptr;
    QLineEdit* searchEdit = nullptr;
    QListWidget* searchResults = nullptr;
    QAction* actBack = nullptr;
    QAction* actForward = nullptr;
    QAction* actHome = nullptr;

private:
    void buildControls();
    void applyTexts();
    void fillContents();
    void followLink(const QUrl& url);
    void sourceChanged(const QUrl& url);

    MessageService& m_messages;
    DesktopService& m_desktop;
    std::unique_ptr<HelpBook> m_book;
    bool m_russian = false;
};
