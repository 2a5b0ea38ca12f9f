// The help viewer's window, offscreen: the built help archives, links, history, contents,
// search, pictures, other sites, and archives it cannot use.
#include "HelpWindow.h"
#include "common/HelpArchives.h"
#include "common/TempFiles.h"
#include "platform/gui/DesktopService.h"
#include "platform/gui/MessageService.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

// The compile-time macro is joined to the literal, and the slash ends it, so archive names like
// "TonvikHelpen.7z" can be appended directly to reach the built help archives.
const QString kBuiltHelp = QStringLiteral(TONVIK_APP_DIR "/Help/");

// The messages and desktop members are declared before the window, so they are built before the
// window's constructor takes them and destroyed after it; reordering the members would hand the
// window unconstructed services.
struct Viewer {
    ScriptedMessageService messages;
    RecordingDesktopService desktop;
    HelpWindow window{messages, desktop};

    // Only the path of the source URL is returned, so a fragment such as "#rate" is dropped and
    // "index.html" reads as "/index.html"; tests compare against paths with that leading slash.
    QString page() const { return window.browser->source().path(); }
};

// Where the first link to `href` stands in the shown page, in viewport coordinates.
QPoint linkPosition(QTextBrowser* browser, const QString& href)
{
    // Blocks and fragments are walked in document order, so when a link appears twice the earlier
    // one is used.
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            // One past the fragment start puts the cursor inside the link text rather than on its
            // boundary with the text before it, so the rectangle's centre lies on the link's first
            // character.
            cursor.setPosition(fragment.position() + 1);
            return browser->cursorRect(cursor).center();
        }
    }
    // An off-widget point when no link matches: a click there hits nothing and the test's later
    // comparison fails instead of crashing.
    return {-1, -1};
}

// The first link of the shown page to another page of the archive.
QString firstPageLink(QTextBrowser* browser)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            // A colon marks a scheme such as "https:", so links to other sites are skipped;
            // "keys.html#rate" is skipped too, because it does not end in ".html".
            if (href.endsWith(u".html"_s) && !href.contains(u':'))
                return href;
        }
    }
    return {};
}

// The encoded bytes serve both as the archive entry and as the value the browser must hand back
// byte for byte.
QByteArray png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace

class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensBuiltArchive_data();
    void opensBuiltArchive();
    void followsLinkAndGoesBack();
    void contentsAndSearchNavigate();
    void picturesAndMissingPages();
    void otherSitesGoToTheBrowser();
    void unusableArchiveIsReported_data();
    void unusableArchiveIsReported();
};

// Each row pairs a built archive with the Back action's caption, checking that the interface
// language follows the archive that was opened.
void TestHelpViewer::opensBuiltArchive_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("back");
    QTest::newRow("English") << u"TonvikHelpen.7z"_s << u"Back"_s;
    QTest::newRow("Russian") << u"TonvikHelpRu.7z"_s << u"Назад"_s;
}

void TestHelpViewer::opensBuiltArchive()
{
    QFETCH(QString, archive);
    QFETCH(QString, back);
    Viewer v;
    QVERIFY(v.window.openArchive(kBuiltHelp + archive));
    v.window.show();
    // Opening a good archive must not raise any message box.
    QVERIFY(v.messages.shown.isEmpty());
    QCOMPARE(v.page(), u"/index.html"_s);
    QVERIFY(!v.window.browser->toPlainText().trimmed().isEmpty());
    QCOMPARE(v.window.browser->documentTitle(), v.window.book()->title());
    QVERIFY(v.window.windowTitle().contains(v.window.book()->title()));
    QCOMPARE(v.window.actBack->text(), back);
    // Back is disabled because nothing has been visited before the start page.
    QVERIFY(!v.window.actBack->isEnabled());
    // There is one top-level tree item per contents entry; the lower bound guards against a built
    // archive whose contents came out nearly empty.
    QCOMPARE(v.window.tocTree->topLevelItemCount(), v.window.book()->contents().size());
    QVERIFY(v.window.tocTree->topLevelItemCount() > 5);
}

void TestHelpViewer::followsLinkAndGoesBack()
{
    Viewer v;
    QVERIFY(v.window.openArchive(kBuiltHelp + u"TonvikHelpen.7z"_s));
    v.window.show();
    // Waiting for exposure lets layout finish, so cursorRect gives real viewport coordinates for
    // the click.
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    const QString href = firstPageLink(v.window.browser);
    QVERIFY(!href.isEmpty());
    const QPoint at = linkPosition(v.window.browser, href);
    QTest::mouseClick(v.window.browser->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(v.page(), u"/"_s + href);
    QVERIFY(v.window.actBack->isEnabled());
    // Following a new link clears forward history.
    QVERIFY(!v.window.actForward->isEnabled());
    QCOMPARE(v.window.browser->documentTitle(), v.window.book()->pageTitle(href));

    v.window.actBack->trigger();
    QCOMPARE(v.page(), u"/index.html"_s);
    QVERIFY(v.window.actForward->isEnabled());
    v.window.actForward->trigger();
    QCOMPARE(v.page(), u"/"_s + href);
    v.window.actHome->trigger();
    QCOMPARE(v.page(), u"/index.html"_s);
}

void TestHelpViewer::contentsAndSearchNavigate()
{
    TempFolder dir;
    const QString path = dir.path(u"h.7z"_s);
    // The h2 with id "rate" is expected to appear in the contents tree as the child "Rate" under
    // the "Keys" page entry.
    HelpArchives::write(path, {{u"index.html"_s, HelpArchives::page("Home", "<a href=\"keys.html\">Keys</a>")},
                               {u"keys.html"_s, HelpArchives::page("Keys", "<h2 id=\"rate\">Rate</h2><p>The rate "
                                                                           "box sets the speed.</p><p>Speed "
                                                                           "again.</p>")}});
    Viewer v;
    QVERIFY(v.window.openArchive(path));
    v.window.show();
    QTreeWidgetItem* keys = v.window.tocTree->topLevelItem(1);
    QCOMPARE(keys->text(0), u"Keys"_s);
    QCOMPARE(keys->child(0)->text(0), u"Rate"_s);
    // The signal is emitted directly instead of clicking: the browser must land on keys.html with
    // the fragment "rate", while the tree selects the page entry, not the heading.
    v.window.tocTree->itemClicked(keys->child(0), 0);
    QCOMPARE(v.page(), u"/keys.html"_s);
    QCOMPARE(v.window.browser->source().fragment(), u"rate"_s);
    QCOMPARE(v.window.tocTree->currentItem(), keys);

    v.window.actHome->trigger();
    // "SPEED" in capitals still finds "speed" and "Speed", and a page holding the word twice still
    // gives one result.
    QTest::keyClicks(v.window.searchEdit, u"SPEED"_s);
    QTest::keyClick(v.window.searchEdit, Qt::Key_Return);
    QCOMPARE(v.window.searchResults->count(), 1);
    QListWidgetItem* hit = v.window.searchResults->item(0);
    QCOMPARE(hit->text(), u"Keys"_s);
    QVERIFY(hit->toolTip().contains(u"sets the speed"_s));
    v.window.searchResults->itemClicked(hit);
    QCOMPARE(v.page(), u"/keys.html"_s);
    // The selection is the first occurrence, "speed" in lower case, hence the upper-case
    // comparison.
    QCOMPARE(v.window.browser->textCursor().selectedText().toUpper(), u"SPEED"_s);
    // A click that also activates the result still shows the first place.
    const int first = v.window.browser->textCursor().selectionStart();
    v.window.searchResults->itemActivated(hit);
    QCOMPARE(v.window.browser->textCursor().selectionStart(), first);

    v.window.searchEdit->setText(u"zebra"_s);
    v.window.runSearch();
    QCOMPARE(v.window.searchResults->count(), 1);
    // With no hits, one placeholder item is listed; clicking it must leave the current page
    // unchanged.
    QCOMPARE(v.window.searchResults->item(0)->text(), u"No page holds these words."_s);
    v.window.searchResults->itemClicked(v.window.searchResults->item(0));
    QCOMPARE(v.page(), u"/keys.html"_s);
}

void TestHelpViewer::picturesAndMissingPages()
{
    TempFolder dir;
    const QString path = dir.path(u"h.7z"_s);
    const QByteArray picture = png();
    HelpArchives::write(path, {{u"index.html"_s, HelpArchives::page("Home", "<img src=\"images/red.png\">"
                                                                            "<a href=\"sub/gone.html\">gone</a>")},
                               {u"images/red.png"_s, picture}});
    Viewer v;
    QVERIFY(v.window.openArchive(path));
    v.window.show();
    // loadResource is called directly with the page-relative URL; the archive's raw PNG bytes come
    // back unchanged.
    const QVariant image = v.window.browser->loadResource(QTextDocument::ImageResource, QUrl(u"images/red.png"_s));
    QCOMPARE(image.toByteArray(), picture);
    // After rendering, the document holds the picture, so the page's img element was resolved
    // through the archive.
    QVERIFY(!v.window.browser->document()->resource(QTextDocument::ImageResource, QUrl(u"images/red.png"_s)).isNull());

    // A target absent from the archive still becomes the source; the browser then shows a notice
    // naming it, and no message box appears.
    v.window.showTarget(u"sub/gone.html"_s);
    QCOMPARE(v.page(), u"/sub/gone.html"_s);
    QVERIFY(v.window.browser->toPlainText().contains(u"This page is not in the help file:"_s));
    QVERIFY(v.window.browser->toPlainText().contains(u"sub/gone.html"_s));
    // A page in a folder finds pictures beside the pages through "..".
    const QVariant up = v.window.browser->loadResource(QTextDocument::ImageResource, QUrl(u"../images/red.png"_s));
    QCOMPARE(up.toByteArray(), picture);
    QVERIFY(v.messages.shown.isEmpty());
}

void TestHelpViewer::otherSitesGoToTheBrowser()
{
    TempFolder dir;
    const QString path = dir.path(u"h.7z"_s);
    // The URL contains a space; the desktop service must receive exactly the QUrl built from that
    // same text.
    HelpArchives::write(path, {{u"index.html"_s, HelpArchives::page("Home", "<p><a href=\"https://example.org/a b\">"
                                                                            "the web page</a></p>")}});
    Viewer v;
    QVERIFY(v.window.openArchive(path));
    v.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.window));
    QTest::mouseClick(v.window.browser->viewport(), Qt::LeftButton, {},
                      linkPosition(v.window.browser, u"https://example.org/a b"_s));
    // Exactly one URL is handed to the desktop, while the help page and its history stay as they
    // were.
    QCOMPARE(v.desktop.urls, (QList<QUrl>{QUrl(u"https://example.org/a b"_s)}));
    QCOMPARE(v.page(), u"/index.html"_s);
    QVERIFY(!v.window.actBack->isEnabled());
}

void TestHelpViewer::unusableArchiveIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("english");
    QTest::newRow("missing") << u"missing"_s << u"The help file does not exist."_s;
    QTest::newRow("not 7z") << u"text"_s << u"The help file is not a 7z archive."_s;
    QTest::newRow("damaged") << u"damaged"_s << u"The help archive is damaged"_s;
}

void TestHelpViewer::unusableArchiveIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, english);
    TempFolder dir;
    // The folder name contains a space, and the error text must quote the whole path.
    const QString path = dir.path(u"Help Files/TonvikHelpen.7z"_s);
    QDir().mkpath(dir.path(u"Help Files"_s));
    // For "missing", nothing is written, so the path does not exist.
    if (kind == u"text") {
        dir.write(u"Help Files/TonvikHelpen.7z"_s, "<html>not an archive</html>");
    } else if (kind == u"damaged") {
        QFile built(kBuiltHelp + u"TonvikHelpen.7z"_s);
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray bytes = built.readAll();
        // Two thirds of a real archive keeps its start but loses the rest, which must be reported
        // as damage rather than as a non-archive.
        dir.write(u"Help Files/TonvikHelpen.7z"_s, bytes.left(bytes.size() * 2 / 3));
    }
    Viewer v;
    // A failed open gives exactly one critical message, leaves no book loaded and leaves the
    // contents tree empty.
    QVERIFY(!v.window.openArchive(path));
    QCOMPARE(v.messages.shown.size(), 1);
    QCOMPARE(v.messages.shown.first().icon, MessageService::Icon::Critical);
    QVERIFY2(v.messages.shown.first().text.startsWith(english), qPrintable(v.messages.shown.first().text));
    QVERIFY(v.messages.shown.first().text.contains(path));
    QVERIFY(v.window.book() == nullptr);
    QCOMPARE(v.window.tocTree->topLevelItemCount(), 0);
}

// QTEST_MAIN builds the application object and runs each private slot, feeding each test the rows
// of its matching _data slot.
QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
