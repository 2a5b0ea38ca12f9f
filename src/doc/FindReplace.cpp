/*
 * Plain search and replacement run on the pane's text itself, folding "ё" on the fly in a Horspool
 * search; regular-expression work goes to the caller's RegExp object, and its engine errors become
 * outcomes through failure(). find() and replace() turn the window's options into an Outcome for
 * the window to carry out, and difference() narrows a replacement to the single stretch that
 * changed. FoundListModel keeps a listing's matches and builds each row's text only when a view
 * asks for it.
 */
#include "FindReplace.h"

#include <array>

namespace FindReplace
{

QString foldE(QString text)
{
    text.replace(u'ё', u'е');
    text.replace(u'Ё', u'Е');
    return text;
}

namespace
{

char16_t folded(char16_t c)
{
    return c == u'ё' ? u'е' : c == u'Ё' ? u'Е' : c;
}

// Where the folded `needle` first occurs in `text` from `from`, comparing folded characters:
// Horspool's search, so that no folded copy of a long pane is made. Characters share a
// shift by their low byte, which keeps every shift safe.
qsizetype indexOfFolded(QStringView text, QStringView needle, qsizetype from = 0)
{
    // `needle` must be non-empty and already folded, as both callers ensure; text characters are
    // folded as they are read. For "АБВ" the table gives А a shift of 2, Б one of 1 and every
    // other low byte 3.
    const qsizetype m = needle.size();
    const qsizetype n = text.size();
    std::array<qsizetype, 256> shift;
    shift.fill(m);
    const char16_t* p = needle.utf16();
    for (qsizetype k = 0; k + 1 < m; ++k)
        shift[p[k] & 0xFF] = m - 1 - k;
    const char16_t* t = text.utf16();
    const char16_t last = p[m - 1];
    for (qsizetype i = from; i + m <= n;) {
        const char16_t c = folded(t[i + m - 1]);
        if (c == last) {
            qsizetype j = m - 2;
            while (j >= 0 && folded(t[i + j]) == p[j])
                --j;
            if (j < 0)
                return i;
        }
        i += shift[c & 0xFF];
    }
    return -1;
}

QString lineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

qsizetype findFirst(const QString& text, const QString& what, bool fold)
{
    if (what.isEmpty())
        return -1;
    // The pane's text is searched as it is; only a search for a line end needs a copy.
    const QString needle = lineFeeds(fold ? foldE(what) : what);
    // A needle with a line end can match the pane's separators only once they are line feeds too;
    // that copy keeps every position, since each separator becomes one character.
    const QString& haystack = needle.contains(u'\n') ? lineFeeds(text) : text;
    return fold ? indexOfFolded(haystack, needle) : haystack.indexOf(needle);
}

PlainReplacement replacePlain(const QString& text, const QString& what, const QString& with, bool fold)
{
    PlainReplacement result;
    if (what.isEmpty()) {
        result.text = text;
        return result;
    }
    const QString needle = fold ? foldE(what) : what;
    // No separator becomes a line feed here, unlike in findFirst: a needle with a line end matches
    // only the line feeds the text already holds.
    auto next = [&](qsizetype from) { return fold ? indexOfFolded(text, needle, from) : text.indexOf(needle, from); };
    qsizetype last = 0;
    // Each search resumes where the last occurrence ended, so none overlap: "ААА" with "АА" finds
    // 0, resumes at 2 and stops, giving the replacement, then "А", and a count of 1.
    for (qsizetype at = next(0); at >= 0; at = next(last)) {
        result.text += QStringView(text).mid(last, at - last);
        result.text += with;
        last = at + needle.size();
        ++result.count;
    }
    if (result.count == 0) {
        result.text = text;
        return result;
    }
    result.text += QStringView(text).mid(last);
    return result;
}

QString expandLetterToken(QString pattern)
{
    return pattern.replace(QStringLiteral("\\л\\б"), LetterClass, Qt::CaseInsensitive);
}

QList<RegExpMatch> listMatches(RegExp& re, const QString& pattern, const QString& text)
{
    // The object is shared by the window's searches, so each call sets the pattern and the global
    // option anew.
    re.setPattern(pattern);
    re.setGlobal(true);
    return re.execute(text);
}

QString replaceMatches(RegExp& re, const QString& pattern, const QString& text, const QString& replacement)
{
    re.setPattern(pattern);
    re.setGlobal(true);
    return re.replace(text, replacement);
}

namespace
{

Outcome message(const QString& key)
{
    Outcome o;
    o.kind = Outcome::Kind::Message;
    o.message = key;
    return o;
}

bool isPatternError(int number)
{
    return number >= RegExp::ErrSyntax && number <= RegExp::ErrRange;
}

} // namespace

Outcome find(const Options& options, const QString& text)
{
    if (options.what.isEmpty())
        return message(QStringLiteral("NoneToFind"));
    Outcome o;
    // With regular expressions nothing is searched here; the window lists the matches of the
    // expanded pattern itself.
    if (options.regExp) {
        o.kind = Outcome::Kind::List;
        o.pattern = expandLetterToken(options.what);
        return o;
    }
    const QString what = options.what.toUpper();
    const qsizetype at = findFirst(text, what, options.foldE);
    if (at < 0)
        return message(QStringLiteral("NothingFound"));
    o.kind = Outcome::Kind::Select;
    o.start = at;
    o.length = what.size();
    return o;
}

Outcome replace(RegExp& re, const Options& options, const QString& text)
{
    // Either field empty gives "NoneToRepl".
    if (options.what.isEmpty() || options.with.isEmpty())
        return message(QStringLiteral("NoneToRepl"));
    Outcome o;
    o.kind = Outcome::Kind::Replace;
    if (options.regExp) {
        try {
            // A pattern that matches nothing still gives Replace, with the text unchanged; engine
            // errors are caught here and come back as outcomes.
            o.text = replaceMatches(re, options.what, text, options.with);
        } catch (const TonvikError& e) {
            return failure(e.record());
        }
        return o;
    }
    PlainReplacement r = replacePlain(text, options.what.toUpper(), options.with, options.foldE);
    if (r.count == 0)
        return message(QStringLiteral("NothingFound"));
    o.text = std::move(r.text);
    return o;
}

Outcome failure(const ErrorRecord& error)
{
    if (isPatternError(error.number))
        return message(QStringLiteral("InvalRE"));
    Outcome o;
    o.kind = Outcome::Kind::Failure;
    o.error = error;
    return o;
}

QString internalErrorText(const ErrorRecord& error)
{
    return QStringLiteral("Internal error:\r\n") + error.description + u'(' + QString::number(error.number) + u')';
}

Change difference(const QString& before, const QString& after)
{
    // The suffix may use only what the prefix left of the shorter text, so the two never overlap:
    // "abcd" to "abXd" gives prefix 2 and suffix 1, so start 2, one removed and "X" inserted; "aa"
    // to "aaa" gives start 2, none removed and "a" inserted.
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // A prefix ending on a high surrogate, or a suffix starting on a low one, gives that character
    // back to the changed stretch.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    return {prefix, before.size() - prefix - suffix, after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace FindReplace

void FoundListModel::setListing(const Texts& texts, QList<RegExpMatch> matches)
{
    beginResetModel();
    m_texts = texts;
    m_matches = std::move(matches);
    // Before any listing the model has no rows; a listing without a match has one, the
    // nothing-found text, and three matches give four rows.
    m_listed = true;
    endResetModel();
}

QString FoundListModel::line(int row) const
{
    if (!m_listed || row < 0 || row >= rowCount())
        return {};
    if (m_matches.isEmpty())
        return m_texts.nothingFound;
    if (row == 0)
        return m_texts.title;
    // Row 0 is the title, so row r shows match r − 1.
    const RegExpMatch& m = m_matches[row - 1];
    return m_texts.found1 + QString::number(m.firstIndex) + m_texts.found2 + m.value + u'.';
}

QString FoundListModel::text() const
{
    if (!m_listed)
        return {};
    if (m_matches.isEmpty())
        return m_texts.nothingFound;
    QString out;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        out += line(row);
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString FoundListModel::caption(const QString& title2, qsizetype count)
{
    QString out = title2;
    return out.replace(u'$', QString::number(count));
}

int FoundListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_listed)
        return 0;
    return m_matches.isEmpty() ? 1 : static_cast<int>(m_matches.size() + 1);
}

QVariant FoundListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole) {
        QString shown = line(index.row());
        for (QChar& c : shown) {
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = QChar(0x21B5);
        }
        return shown;
    }
    if (role == Qt::EditRole)
        return line(index.row());
    return {};
}
