// The help viewer's reading of 7z help archives, its table of contents and search, and the
// help archives the build makes from data/help.
#include "HelpArchive.h"
#include "HelpBook.h"
#include "common/DataFiles.h"
#include "common/HelpArchives.h"
#include "common/TempFiles.h"
#include "platform/IniReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

using HelpArchives::Files;
using HelpArchives::page;

// Writes files into an archive at path. The format defaults to 7zip, and "zip" builds an archive
// of another kind for the rejection test.
void writeArchive(const QString& path, const Files& files, const char* format = "7zip")
{
    HelpArchives::write(path, files, format);
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A larger archive, so that damage lands inside the packed data.
Files sampleFiles()
{
    // i * 7919 % 10007 spreads the numbers (0, 7919, 5831, …) so that the lines do not repeat.
    // 4000 sentences make a.html about 100 KB.
    QByteArray filler;
    for (int i = 0; i < 4000; ++i)
        filler += "Line " + QByteArray::number(i * 7919 % 10007) + " of the sample. ";
    return {{u"index.html"_s, page("Home", "<a href=\"a.html\">A</a>")}, {u"a.html"_s, page("A", filler)}};
}

// The folder of the archives the build makes, with a trailing slash so that archive names can be
// appended.
const QString kBuiltHelp = QStringLiteral(TONVIK_APP_DIR "/Help/");

} // namespace

// Test object run by QTEST_GUILESS_MAIN. It covers HelpArchive opening and lookups, HelpBook
// contents, text and search, and the archives found under kBuiltHelp.
class TestHelpArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFilesByName();
    void indexPageWithoutIndex();
    void normalisesNames_data();
    void normalisesNames();
    void unusableFilesAreReported_data();
    void unusableFilesAreReported();
    void contentsFollowTheIndexPage();
    void textOfAPage_data();
    void textOfAPage();
    void searchFindsEveryWord_data();
    void searchFindsEveryWord();
    void searchRanksAndQuotes();
    void builtArchivesLinkWhole_data();
    void builtArchivesLinkWhole();
    void builtArchivesMatch();
    void builtArchivesDocumentTheProgram_data();
    void builtArchivesDocumentTheProgram();
};

// Names are normalised and listed in sorted order, ./Start.html becoming Start.html, with
// upper-case letters sorting before lower-case ones. pages() holds only the HTML files. Lookups
// ignore case and resolve leading slashes and .., while a name that climbs above the top finds
// nothing.
void TestHelpArchive::readsFilesByName()
{
    TempFolder dir;
    // 19 bytes of binary content that begin with the PNG signature. The length is given, so the
    // array holds exactly these bytes.
    const QByteArray png("\x89PNG\r\n\x1a\n-not-really", 19);
    writeArchive(dir.path(u"h.7z"_s), {{u"index.html"_s, page("Home", "")},
                                       {u"./Start.html"_s, page("Start", "Ёлка")},
                                       {u"images/Main Window.png"_s, png},
                                       {u"style.css"_s, "p { margin: 0 }"},
                                       {u"empty.txt"_s, ""}});
    HelpArchive::Error error{};
    // open fills error only on failure; here it must succeed.
    const std::optional<HelpArchive> a = HelpArchive::open(dir.path(u"h.7z"_s), &error);
    QVERIFY(a);
    QCOMPARE(a->files(), (QStringList{u"Start.html"_s, u"empty.txt"_s, u"images/Main Window.png"_s, u"index.html"_s,
                                      u"style.css"_s}));
    QCOMPARE(a->pages(), (QStringList{u"Start.html"_s, u"index.html"_s}));
    QCOMPARE(a->indexPage(), u"index.html"_s);
    QCOMPARE(a->file(u"start.html"_s), page("Start", "Ёлка"));
    // The leading slash, the .. and the case differences all resolve to images/Main Window.png.
    QCOMPARE(a->file(u"/images/../IMAGES/main window.png"_s), png);
    QVERIFY(a->contains(u"empty.txt"_s));
    // An empty file reads as an empty but non-null array, which tells it apart from the missing
    // name in the next check.
    QVERIFY(!a->file(u"empty.txt"_s).isNull());
    QVERIFY(a->file(u"missing.html"_s).isNull());
    QVERIFY(a->file(u"../index.html"_s).isNull());
}

void TestHelpArchive::indexPageWithoutIndex()
{
    TempFolder dir;
    writeArchive(dir.path(u"h.7z"_s), {{u"b.htm"_s, page("B", "")}, {u"a.html"_s, page("A", "")}});
    const std::optional<HelpArchive> a = HelpArchive::open(dir.path(u"h.7z"_s));
    QVERIFY(a);
    QCOMPARE(a->indexPage(), u"a.html"_s);
}

// normalise drops leading slashes and . segments, merges doubled slashes and resolves ... It
// returns a null string when .. climbs above the top.
void TestHelpArchive::normalisesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("normal");
    QTest::newRow("plain") << u"a.html"_s << u"a.html"_s;
    QTest::newRow("leading slash and dot") << u"/./a.html"_s << u"a.html"_s;
    QTest::newRow("doubled slashes") << u"images//b.png"_s << u"images/b.png"_s;
    QTest::newRow("up and down") << u"images/../a.html"_s << u"a.html"_s;
    QTest::newRow("above the top") << u"../a.html"_s << QString();
}

void TestHelpArchive::normalisesNames()
{
    QFETCH(QString, name);
    QFETCH(QString, normal);
    QCOMPARE(HelpArchive::normalise(name), normal);
}

// Each kind names a way to make the file unusable, the Failure value expected, and the start of
// the English and Russian halves of the message.
void TestHelpArchive::unusableFilesAreReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");

    using F = HelpArchive::Failure;
    QTest::newRow("missing") << u"missing"_s << int(F::Missing) << u"The help file does not exist."_s
                             << u"Файл справки не существует."_s;
    // A folder at the file's path counts as Missing, not as a damaged archive.
    QTest::newRow("a folder") << u"folder"_s << int(F::Missing) << u"The help file does not exist."_s
                              << u"Файл справки не существует."_s;
    QTest::newRow("empty file") << u"empty"_s << int(F::NotSevenZip) << u"The help file is not a 7z archive."_s
                                << u"Файл справки не является архивом 7z."_s;
    QTest::newRow("a zip archive") << u"zip"_s << int(F::NotSevenZip) << u"The help file is not a 7z archive."_s
                                   << u"Файл справки не является архивом 7z."_s;
    QTest::newRow("a page, not an archive")
        << u"html"_s << int(F::NotSevenZip) << u"The help file is not a 7z archive."_s
        << u"Файл справки не является архивом 7z."_s;
    // Truncated, signature-only and overwritten files all come from a good archive's bytes, yet
    // they must be reported as Damaged rather than NotSevenZip. The English and Russian texts are
    // only checked as a prefix and as a substring.
    QTest::newRow("cut short") << u"truncated"_s << int(F::Damaged) << u"The help archive is damaged"_s
                               << u"Архив справки повреждён"_s;
    QTest::newRow("only its signature") << u"signature"_s << int(F::Damaged) << u"The help archive is damaged"_s
                                        << u"Архив справки повреждён"_s;
    QTest::newRow("bytes overwritten") << u"overwritten"_s << int(F::Damaged) << u"The help archive is damaged"_s
                                       << u"Архив справки повреждён"_s;
    // An archive that holds only a picture has no pages.
    QTest::newRow("no pages") << u"nopages"_s << int(F::NoPages) << u"The help archive holds no help pages."_s
                              << u"В архиве справки нет страниц справки."_s;
}

// Builds the bad file in a subfolder whose name contains a space. It then checks that open fails
// with the expected failure and path, and that the message starts in English, holds the Russian
// text after a blank line, and names the path exactly twice.
void TestHelpArchive::unusableFilesAreReported()
{
    QFETCH(QString, kind);
    QFETCH(int, failure);
    QFETCH(QString, english);
    QFETCH(QString, russian);

    TempFolder dir;
    const QString path = dir.path(u"My Help/TonvikHelpen.7z"_s);
    QVERIFY(QDir().mkpath(dir.path(u"My Help"_s)));
    const QString good = dir.path(u"good.7z"_s);
    // A good archive's bytes are the source for the truncated, signature-only and overwritten
    // cases.
    writeArchive(good, sampleFiles());
    const QByteArray bytes = readAll(good);
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == u"empty")
        dir.write(u"My Help/TonvikHelpen.7z"_s, QByteArray());
    else if (kind == u"zip")
        writeArchive(path, sampleFiles(), "zip");
    else if (kind == u"html")
        dir.write(u"My Help/TonvikHelpen.7z"_s, page("A", "B"));
    else if (kind == u"truncated")
        dir.write(u"My Help/TonvikHelpen.7z"_s, bytes.left(bytes.size() / 2));
    else if (kind == u"signature")
        dir.write(u"My Help/TonvikHelpen.7z"_s, bytes.left(6));
    else if (kind == u"overwritten") {
        // Overwrites the middle third with the bytes i * 31 and leaves the first and last thirds
        // untouched.
        QByteArray damaged = bytes;
        for (qsizetype i = damaged.size() / 3; i < damaged.size() * 2 / 3; ++i)
            damaged[i] = char(i * 31);
        dir.write(u"My Help/TonvikHelpen.7z"_s, damaged);
    } else if (kind == u"nopages")
        writeArchive(path, {{u"images/a.png"_s, "x"}});

    HelpArchive::Error error{};
    QVERIFY(!HelpArchive::open(path, &error));
    QCOMPARE(int(error.failure), failure);
    QCOMPARE(error.path, path);
    const QString message = HelpArchive::message(error);
    QVERIFY2(message.startsWith(english), qPrintable(message));
    QVERIFY2(message.contains(u"\n\n"_s + russian), qPrintable(message));
    QCOMPARE(message.count(path), 2);
}

// The contents start with the index page, then follow the order of the index's links: b.html, then
// a.html reached through "A.html". External links, missing targets and repeats are skipped, and
// the unlinked c.html comes last. Titles come from the title element, else from the first h1, with
// entities decoded and tags dropped. Only h2 headings with an id become children, targeted as
// page#id.
void TestHelpArchive::contentsFollowTheIndexPage()
{
    TempFolder dir;
    writeArchive(
        dir.path(u"h.7z"_s),
        {{u"index.html"_s, page("Tonvik help", "<a href=\"b.html#x\">B</a> <a href=\"https://example.org/\">web</a>"
                                               " <a href=\"A.html\">A</a> <a href=\"gone.html\">?</a>"
                                               " <a href=\"b.html\">B again</a>")},
         {u"a.html"_s, page("Page &amp; A", "<h2 id=\"one\">First <b>part</b></h2><h2>no id</h2>"
                                            "<h2 class=\"x\" id=\"two\">Second</h2>")},
         {u"b.html"_s, "<html><body><h1>Heading B</h1></body></html>"},
         {u"c.html"_s, page("C", "")}});
    const std::optional<HelpArchive> a = HelpArchive::open(dir.path(u"h.7z"_s));
    QVERIFY(a);
    const HelpBook book(*a);
    QCOMPARE(book.title(), u"Tonvik help"_s);
    QCOMPARE(book.language(), u"en"_s);
    const QList<HelpBook::Entry>& toc = book.contents();
    QStringList order;
    for (const HelpBook::Entry& e : toc)
        order << e.target + u'=' + e.title;
    QCOMPARE(order,
             (QStringList{u"index.html=Tonvik help"_s, u"b.html=Heading B"_s, u"a.html=Page & A"_s, u"c.html=C"_s}));
    QCOMPARE(toc[2].children.size(), 2);
    QCOMPARE(toc[2].children[0].title, u"First part"_s);
    QCOMPARE(toc[2].children[0].target, u"a.html#one"_s);
    QCOMPARE(toc[2].children[1].target, u"a.html#two"_s);
}

// plainText separates the text of neighbouring tags with single spaces, drops head, style and
// script content, and decodes named and numeric entities. Unknown entities such as &bogus; are
// left as written.
void TestHelpArchive::textOfAPage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("tags part words") << u"<p>A</p><p>B<br>C</p>"_s << u"A B C"_s;
    QTest::newRow("head, style and script are not text")
        << u"<head><title>T</title><style>p{}</style></head><body>x<script>y()</script></body>"_s << u"x"_s;
    QTest::newRow("entities") << u"a &lt;b&gt; &amp; &quot;c&quot; &#1076;&#x44F; &laquo;&mdash;&raquo; &bogus;"_s
                              << u"a <b> & \"c\" дя «—» &bogus;"_s;
}

void TestHelpArchive::textOfAPage()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(HelpBook::plainText(html), text);
}

// A page is a hit only if it holds every word of the query, matched without regard to case and
// with ё equal to е. A blank query finds nothing.
void TestHelpArchive::searchFindsEveryWord_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("one word, any case") << u"KEY"_s << QStringList{u"key.html"_s, u"index.html"_s};
    QTest::newRow("every word must be there") << u"key dictionary"_s << QStringList{u"index.html"_s};
    QTest::newRow("ё and е are one letter") << u"ещё"_s << QStringList{u"ru.html"_s};
    QTest::newRow("е finds ё") << u"ёлка елка"_s << QStringList{u"ru.html"_s};
    QTest::newRow("nothing") << u"zebra"_s << QStringList{};
    QTest::newRow("blank") << u"   "_s << QStringList{};
    // The entity in A&amp;B is read as &, so the query a&b finds key.html.
    QTest::newRow("entities count as their characters") << u"a&b"_s << QStringList{u"key.html"_s};
}

void TestHelpArchive::searchFindsEveryWord()
{
    QFETCH(QString, query);
    QFETCH(QStringList, pages);
    TempFolder dir;
    writeArchive(dir.path(u"h.7z"_s),
                 {{u"index.html"_s, page("Home", "<a href=\"key.html\">k</a> The key and the dictionary.")},
                  {u"key.html"_s, page("The key", "Press the key. A&amp;B. <b>Key</b>board.")},
                  {u"ru.html"_s, page("Ру", "Ещё одна ЕЛКА и ёлка.")}});
    const std::optional<HelpArchive> a = HelpArchive::open(dir.path(u"h.7z"_s));
    QVERIFY(a);
    const HelpBook book(*a);
    QStringList found;
    for (const HelpBook::Hit& hit : book.search(query))
        found << hit.page;
    QCOMPARE(found, pages);
}

// Checks that results are ranked and that snippets are cut around the match. The long page's
// snippet has … at both ends and stays under 200 characters, while the short index page's snippet
// is its whole text.
void TestHelpArchive::searchRanksAndQuotes()
{
    TempFolder dir;
    // 30 filler words on each side put the match far from both ends of the page, so the snippet
    // must be cut on both sides.
    QByteArray longText;
    for (int i = 0; i < 30; ++i)
        longText += "filler" + QByteArray::number(i) + ' ';
    writeArchive(dir.path(u"h.7z"_s),
                 {{u"index.html"_s, page("Home", "printing is mentioned once")},
                  {u"print.html"_s, page("Printing", longText + "How printing works. " + longText)}});
    const std::optional<HelpArchive> a = HelpArchive::open(dir.path(u"h.7z"_s));
    QVERIFY(a);
    const QList<HelpBook::Hit> hits = HelpBook(*a).search(u"printing"_s);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits[0].page, u"print.html"_s); // its title holds the word
    QCOMPARE(hits[0].title, u"Printing"_s);
    QVERIFY2(hits[0].snippet.contains(u"How printing works."_s), qPrintable(hits[0].snippet));
    QVERIFY(hits[0].snippet.startsWith(u"… "_s));
    QVERIFY(hits[0].snippet.endsWith(u" …"_s));
    QVERIFY(hits[0].snippet.size() < 200);
    QCOMPARE(hits[1].snippet, u"printing is mentioned once"_s);
}

void TestHelpArchive::builtArchivesLinkWhole_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << u"TonvikHelpen.7z"_s << u"en"_s;
    QTest::newRow("Russian") << u"TonvikHelpRu.7z"_s << u"ru"_s;
}

// For each built archive, checks its language and index page. Then every page must have a title,
// carry a matching lang attribute and be linked from index.html, and every local link, anchor,
// picture and style sheet it uses must exist in the archive.
void TestHelpArchive::builtArchivesLinkWhole()
{
    QFETCH(QString, archive);
    QFETCH(QString, language);
    HelpArchive::Error error{};
    const std::optional<HelpArchive> a = HelpArchive::open(kBuiltHelp + archive, &error);
    QVERIFY2(a, qPrintable(HelpArchive::message(error)));
    const HelpBook book(*a);
    QCOMPARE(book.language(), language);
    QCOMPARE(a->indexPage(), u"index.html"_s);

    // These patterns collect id attributes for checking fragment targets. The img pattern ignores
    // case, the link pattern does not.
    static const QRegularExpression ids(u"\\bid\\s*=\\s*\"([^\"]+)\""_s);
    static const QRegularExpression images(u"<img\\b[^>]*\\bsrc\\s*=\\s*\"([^\"]+)\""_s,
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression styles(u"<link\\b[^>]*\\bhref\\s*=\\s*\"([^\"]+)\""_s);
    const QStringList indexLinks = HelpBook::links(QString::fromUtf8(a->file(u"index.html"_s)));
    for (const QString& page : a->pages()) {
        const QString html = QString::fromUtf8(a->file(page));
        QVERIFY2(!HelpBook::titleOf(html).isEmpty(), qPrintable(page + u" has no title"_s));
        QVERIFY2(html.contains(u"lang=\""_s + language), qPrintable(page + u" names another language"_s));
        // Every page can be reached from the first one.
        if (page != u"index.html")
            QVERIFY2(indexLinks.contains(page), qPrintable(page + u" is not linked from index.html"_s));
        for (const QString& link : HelpBook::links(html)) {
            // Web and mail links are not checked.
            if (link.startsWith(u"https://"_s) || link.startsWith(u"mailto:"_s))
                continue;
            const QString file = link.section(u'#', 0, 0);
            // A link that is only a fragment points into the page itself.
            const QString target = file.isEmpty() ? page : file;
            QVERIFY2(a->contains(target), qPrintable(page + u" links to a missing page: "_s + link));
            if (link.contains(u'#')) {
                // Everything after the first #.
                const QString anchor = link.section(u'#', 1);
                QSet<QString> anchors;
                for (auto it = ids.globalMatch(QString::fromUtf8(a->file(target))); it.hasNext();)
                    anchors.insert(it.next().captured(1));
                QVERIFY2(anchors.contains(anchor), qPrintable(page + u" links to a missing anchor: "_s + link));
            }
        }
        for (auto it = images.globalMatch(html); it.hasNext();) {
            const QString src = it.next().captured(1);
            QVERIFY2(a->contains(src), qPrintable(page + u" shows a missing picture: "_s + src));
        }
        for (auto it = styles.globalMatch(html); it.hasNext();) {
            const QString href = it.next().captured(1);
            QVERIFY2(a->contains(href), qPrintable(page + u" uses a missing style sheet: "_s + href));
        }
    }
}

void TestHelpArchive::builtArchivesMatch()
{
    const std::optional<HelpArchive> en = HelpArchive::open(kBuiltHelp + u"TonvikHelpen.7z"_s);
    const std::optional<HelpArchive> ru = HelpArchive::open(kBuiltHelp + u"TonvikHelpRu.7z"_s);
    QVERIFY(en && ru);
    // The same pages and the same anchors in both languages, so links can be shared.
    QCOMPARE(en->pages(), ru->pages());
    // Ids are compared as ordered lists, so each page's anchors must also appear in the same order
    // in both languages.
    static const QRegularExpression ids(u"\\bid\\s*=\\s*\"([^\"]+)\""_s);
    for (const QString& page : en->pages()) {
        QStringList idsEn;
        QStringList idsRu;
        for (auto it = ids.globalMatch(QString::fromUtf8(en->file(page))); it.hasNext();)
            idsEn << it.next().captured(1);
        for (auto it = ids.globalMatch(QString::fromUtf8(ru->file(page))); it.hasNext();)
            idsRu << it.next().captured(1);
        QCOMPARE(idsRu, idsEn);
    }
    // Pictures come in both languages, from the same script.
    QStringList pictures = en->files();
    // Keeps only the .png names; the pages themselves are compared through pages() above.
    pictures.removeIf([](const QString& n) { return !n.endsWith(u".png"_s); });
    for (const QString& picture : pictures)
        QVERIFY2(ru->contains(picture), qPrintable(picture));
}

void TestHelpArchive::builtArchivesDocumentTheProgram_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("languageFile");
    QTest::newRow("English") << u"TonvikHelpen.7z"_s << u"en.ini"_s;
    QTest::newRow("Russian") << u"TonvikHelpRu.7z"_s << u"ru.ini"_s;
}

// Gathers the plain text of every page, with non-breaking spaces turned into plain spaces. It then
// checks that this text mentions every menu caption, message, command-line switch, settings
// control and export format listed below, as read from the program's language file.
void TestHelpArchive::builtArchivesDocumentTheProgram()
{
    QFETCH(QString, archive);
    QFETCH(QString, languageFile);
    const std::optional<HelpArchive> a = HelpArchive::open(kBuiltHelp + archive);
    QVERIFY(a);
    QString all;
    for (const QString& page : a->pages())
        all += HelpBook::plainText(QString::fromUtf8(a->file(page))).replace(u'\u00a0', u' ') + u'\n';

    // Every menu command under the name the interface gives it.
    const QString ini = QStringLiteral(TONVIK_SOURCE_DIR "/data/") + languageFile;
    const IniReader reader;
    const char* menuKeys[] = {
        "mnuFile",      "mnuEdit",       "mnuView",        "mnuHelp",      "mnuFileNew",        "mnuFileOpen",
        "mnuFileSave",  "mnuFileSaveAs", "mnuFilePrint",   "mnuFileExit",  "mnuEditUndo",       "mnuCut",
        "mnuCopy",      "mnuPaste",      "mnuEditPasteDT", "mnuEditFind",  "mnuEditSelectall",  "mnuViewOptions",
        "mnuProsigns",  "mnudicman",     "mnuViewSetFont", "mnuViewWrap",  "mnuHelpHelp",       "mnuPhpBB",
        "mnuHelpAbout", "mnuSound",      "mnuSoundPlay",   "mnuSoundStop", "mnuFileExportAudio"};
    for (const char* key : menuKeys) {
        QString caption = reader.ReadString(u"frmMain"_s, QString::fromLatin1(key), ini);
        // Removes the & markers and a trailing "..." so that the caption matches its wording in
        // the help.
        caption.remove(u'&');
        if (caption.endsWith(u"..."_s))
            caption.chop(3);
        QVERIFY2(!caption.isEmpty(), key);
        QVERIFY2(all.contains(caption), qPrintable(u"no mention of the command "_s + caption));
    }
    // Every message of the program's windows, word for word ("$" stands for what the program
    // puts in).
    const std::pair<const char*, const char*> messages[] = {
        {"frmMain", "CantFindProsDic"},
        {"frmMain", "CantLoadDicList"},
        {"frmMain", "FNF"},
        {"frmMain", "BadWPM"},
        {"frmMain", "PleaseRestart"},
        {"frmMain", "FailedAct"},
        {"frmMain", "SaveAsk"},
        {"frmMain", "NoHelp1"},
        {"frmMain", "NoHelp3"},
        {"frmFindR", "NoneToFind"},
        {"frmFindR", "NothingFound"},
        {"frmFindR", "InvalRE"},
        {"frmFindR", "NoneToRepl"},
        {"frmPrint", "PrErr"},
        {"frmPrint", "Cantprint"},
        {"frmDicMan", "YouMustSelect"},
        {"frmDicMan", "NothingToDel"},
        {"frmDicMan", "DelAsk"},
        {"frmMain", "NoSound"},
        {"frmMain", "NoMorseDic"},
        {"frmMain", "NoMorseText"},
        {"frmMain", "ExportProgress"},
        {"frmMain", "ExportDone"},
        {"frmMain", "ExportCancelled"},
        {"frmMain", "ExportFailed"},
        {"frmMain", "SettingsNotSaved"},
        {"frmDicMan", "SettingsNotSaved"},
        {"frmAddDic", "SettingsNotSaved"},
        {"frmEditDic", "SettingsNotSaved"},
        {"frmMain", "TranslationTooLarge"},
        {"frmFindR", "REBusy"},
    };
    for (const auto& [section, key] : messages) {
        const QString text = reader.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), ini);
        QVERIFY2(!text.isEmpty(), key);
        // Each literal piece between $ signs is looked for on its own, trimmed of surrounding
        // spaces.
        for (const QString& part : text.split(u'$', Qt::SkipEmptyParts))
            QVERIFY2(all.contains(part.trimmed()), qPrintable(u"no mention of the message "_s + part));
    }
    // Every switch of the command line.
    for (const QString& sw :
         {u"/sellang"_s, u"/?"_s, u"-?"_s, u"/reset"_s, u"/resetclose"_s, u"/fixdic"_s, u"/dicman"_s, u"/d"_s})
        QVERIFY2(all.contains(sw), qPrintable(sw));
    // Every control of the settings window, the sound ones included.
    for (const char* key : {"lblLang", "lblColor", "lblPitch", "lblVolume", "lblFarnsworth", "chkSidetone"}) {
        // Settings captions drop their & markers but keep any trailing dots.
        QString caption = reader.ReadString(u"frmSetts"_s, QString::fromLatin1(key), ini);
        caption.remove(u'&');
        QVERIFY2(!caption.isEmpty(), key);
        QVERIFY2(all.contains(caption), qPrintable(u"no mention of the control "_s + caption));
    }
    // The formats of the audio export, as its file dialog names them.
    for (const char* key : {"ExportWav", "ExportFlac", "ExportOgg"}) {
        // Format names are compared exactly as the language file gives them.
        const QString format = reader.ReadString(u"frmMain"_s, QString::fromLatin1(key), ini);
        QVERIFY2(!format.isEmpty(), key);
        QVERIFY2(all.contains(format), qPrintable(u"no mention of the format "_s + format));
    }
}

QTEST_GUILESS_MAIN(TestHelpArchive)
#include "tst_helparchive.moc"
