/*
 * Builds the table of contents and the search over a help archive's pages. The constructor reads
 * each page's title, orders the pages from the index page's links, and adds each page's
 * second-level headings that carry an id as its children. The static helpers take HTML apart with
 * regular expressions and decode entities only after the tags are gone. search() makes plain and
 * folded text of each contents page on first use and keeps both in the mutable caches.
 */
#include "HelpBook.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace
{

// Case-insensitive, so "<TITLE>" matches; "." also crosses newlines, so a title or heading broken
// over lines is taken whole.
const auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

QString squeezed(const QString& text)
{
    // Tags go before entities are decoded, so "&lt;b&gt;" stays as the text "<b>" instead of being
    // stripped; simplified() then folds runs of whitespace into single spaces.
    return HelpBook::decodeEntities(QString(text).remove(QRegularExpression(QStringLiteral("<[^>]*>")))).simplified();
}

} // namespace

HelpBook::HelpBook(HelpArchive archive) : m_archive(std::move(archive))
{
    const QStringList pages = m_archive.pages();
    for (const QString& page : pages)
        m_titles.insert(page, titleOf(html(page)));

    const QString index = indexPage();
    QStringList order{index};
    QSet<QString> listed{index.toLower()};
    for (const QString& link : links(html(index))) {
        if (link.contains(u':'))
            continue; // another site or a mail address
        // The anchor is dropped, so "guide.html#keys" and "guide.html" count as one page.
        const QString page = HelpArchive::normalise(link.section(u'#', 0, 0));
        // A link must name an archived HTML page, not a picture or style sheet, and each page is
        // listed once, compared without case.
        if (page.isEmpty() || !m_archive.contains(page) || !pages.contains(page, Qt::CaseInsensitive) ||
            listed.contains(page.toLower()))
            continue;
        listed.insert(page.toLower());
        order.append(page);
    }
    for (const QString& page : pages) {
        if (!listed.contains(page.toLower()))
            order.append(page);
    }
    for (const QString& page : order) {
        // The stored spelling is looked up so that targets use the archive's own case: a link
        // "Guide.HTML" gives the target "guide.html" when that is how the page is stored.
        const QString stored = *std::find_if(
            pages.begin(), pages.end(), [&](const QString& p) { return p.compare(page, Qt::CaseInsensitive) == 0; });
        Entry entry{pageTitle(stored), stored, {}};
        // Each child's target is the page, "#" and the heading's id, which the window scrolls to
        // as an anchor.
        for (const Heading& h : headings(html(stored)))
            entry.children.append(Entry{h.title, stored + u'#' + h.id, {}});
        m_contents.append(entry);
    }
}

QString HelpBook::html(const QString& page) const
{
    return QString::fromUtf8(m_archive.file(page));
}

QString HelpBook::title() const
{
    return pageTitle(indexPage());
}

QString HelpBook::language() const
{
    // Only letters are captured, so lang="ru-RU" gives "ru"; a lang on any element other than
    // <html> is ignored.
    static const QRegularExpression lang(QStringLiteral("<html[^>]*\\blang\\s*=\\s*[\"']?([A-Za-z]+)"), kOptions);
    const QRegularExpressionMatch m = lang.match(html(indexPage()));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString HelpBook::pageTitle(const QString& page) const
{
    // A linear scan, because the keys keep their stored case and the lookup must ignore it; a page
    // without a title shows its file name instead.
    for (auto it = m_titles.constBegin(); it != m_titles.constEnd(); ++it) {
        if (it.key().compare(HelpArchive::normalise(page), Qt::CaseInsensitive) == 0)
            return it.value().isEmpty() ? it.key() : it.value();
    }
    return page;
}

QString HelpBook::titleOf(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"), kOptions);
    static const QRegularExpression h1(QStringLiteral("<h1[^>]*>(.*?)</h1>"), kOptions);
    QRegularExpressionMatch m = title.match(html);
    if (!m.hasMatch())
        m = h1.match(html);
    return m.hasMatch() ? squeezed(m.captured(1)) : QString();
}

QString HelpBook::plainText(const QString& html)
{
    // The backreference makes "<style>" end only at its own closing tag; because the whole head
    // goes, the <title> text is not counted as body text.
    static const QRegularExpression hidden(QStringLiteral("<(head|script|style)\\b.*?</\\1\\s*>"), kOptions);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(hidden);
    // A tag separates words: "<td>A</td><td>B</td>" is "A B", not "AB".
    text.replace(tag, QStringLiteral(" "));
    return decodeEntities(text).simplified();
}

QStringList HelpBook::links(const QString& html)
{
    static const QRegularExpression href(QStringLiteral("<a\\b[^>]*\\bhref\\s*=\\s*\"([^\"]*)\""), kOptions);
    QStringList result;
    for (auto it = href.globalMatch(html); it.hasNext();)
        result.append(decodeEntities(it.next().captured(1)));
    return result;
}

QList<HelpBook::Heading> HelpBook::headings(const QString& html)
{
    static const QRegularExpression h2(QStringLiteral("<h2\\b[^>]*\\bid\\s*=\\s*\"([^\"]+)\"[^>]*>(.*?)</h2>"),
                                       kOptions);
    QList<Heading> result;
    for (auto it = h2.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result.append(Heading{m.captured(1), squeezed(m.captured(2))});
    }
    return result;
}

QString HelpBook::decodeEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},    {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},     {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},   {QStringLiteral("nbsp"), QStringLiteral("\u00a0")},
        {QStringLiteral("mdash"), QStringLiteral("—")},  {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("laquo"), QStringLiteral("«")},  {QStringLiteral("raquo"), QStringLiteral("»")},
        {QStringLiteral("hellip"), QStringLiteral("…")}, {QStringLiteral("rarr"), QStringLiteral("→")},
        {QStringLiteral("larr"), QStringLiteral("←")},   {QStringLiteral("uarr"), QStringLiteral("↑")},
        {QStringLiteral("darr"), QStringLiteral("↓")},   {QStringLiteral("copy"), QStringLiteral("©")},
    };
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{2,8});"));
    QString out;
    qsizetype last = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        QString replacement;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.at(1).toLower() == u'x' ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, values past the Unicode range and surrogate halves give no character, so
            // "&#xD800;" stays in the text as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else {
            replacement = named.value(name);
        }
        // An entity that cannot be decoded stays as written: `last` does not move past it, so the
        // next copy takes it along.
        if (replacement.isNull())
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += replacement;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString HelpBook::folded(const QString& text)
{
    // Case folding comes first, so that "Ё" also ends as "е"; the no-break space that "&nbsp;"
    // decodes to becomes a plain space.
    QString f = text.toCaseFolded();
    f.replace(u'ё', u'е');
    f.replace(u'\u00a0', u' ');
    return f;
}

QList<HelpBook::Hit> HelpBook::search(const QString& query) const
{
    const QStringList words = folded(query).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QList<Hit> hits;
    int order = 0;
    QHash<QString, int> rank;
    // Only the top-level entries are searched, one per page; the heading entries are not.
    for (const Entry& entry : m_contents) {
        const QString& page = entry.target;
        rank.insert(page, order++);
        if (!m_plain.contains(page)) {
            m_plain.insert(page, plainText(html(page)));
            m_texts.insert(page, folded(m_plain.value(page)));
        }
        const QString& text = m_texts[page];
        const QString title = folded(entry.title);
        int score = 0;
        bool all = true;
        for (const QString& word : words) {
            // count() counts substrings, so "key" also counts inside "keyboard".
            const int inText = static_cast<int>(text.count(word));
            const int inTitle = static_cast<int>(title.count(word));
            if (inText + inTitle == 0) {
                all = false;
                break;
            }
            // A title match weighs as much as ten text matches: three hits in the text and one in
            // the title score 3 + 10 = 13.
            score += inText + 10 * inTitle;
        }
        if (!all)
            continue;
        // A few words either side of the first match; the folded text keeps the positions.
        const QString& plain = m_plain[page];
        // When the first word stands only in the title, `at` is -1 and the hit gets no snippet.
        const qsizetype at = text.indexOf(words.first());
        QString snippet;
        if (at >= 0) {
            // For a five-letter word found at 100, the window is 60 to 185, then widened outwards
            // to whole words.
            qsizetype from = std::max<qsizetype>(0, at - 40);
            qsizetype to = std::min<qsizetype>(plain.size(), at + words.first().size() + 80);
            while (from > 0 && !plain.at(from - 1).isSpace())
                --from;
            while (to < plain.size() && !plain.at(to).isSpace())
                ++to;
            snippet = (from > 0 ? QStringLiteral("… ") : QString()) + plain.mid(from, to - from).trimmed() +
                      (to < plain.size() ? QStringLiteral(" …") : QString());
        }
        hits.append(Hit{page, entry.title, snippet, score});
    }
    // stable_sort keeps pages with equal scores in contents order.
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) { return a.score > b.score; });
    return hits;
}
