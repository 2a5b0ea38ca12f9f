#include "RegExp.h"

#include <QDeadlineTimer>

#include <optional>

namespace {

// Deeper nesting than PCRE2 accepts is refused before it can exhaust the parser's stack.
constexpr int kMaxDepth = 250;
// PCRE2's largest repeat count.
constexpr qint64 kMaxRepeat = 65535;
// Starts tried by one call of the engine. Its match limit counts the work of one call, and
// an unanchored search is one call however many starts it tries; a window of starts keeps
// the work that the limit allows bounded, and ends a pattern that backtracks a little at
// every start of a long text.
constexpr qsizetype kWindow = 1024;

// Anchored at the search's offset, the pattern is tried at the next kWindow + 1 starts, the
// nearest first; "\K" makes the match start where the pattern's own match starts.
QString windowed(const QString& pcre)
{
    return QStringLiteral("(?s:.{0,") + QString::number(kWindow) + QStringLiteral("}?)\\K(?:") + pcre + u')';
}

const QString kLineTerminators = QStringLiteral("\\n\\r\\x{2028}\\x{2029}");

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOctal(QChar c)
{
    return c >= u'0' && c <= u'7';
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QString hexEscape(char32_t cp)
{
    return QStringLiteral("\\x{%1}").arg(static_cast<uint>(cp), 0, 16);
}

struct PatternError {
    int number;
};

// Counts the capturing groups, so that "\12" can be told from an octal escape before the
// twelfth group is reached.
int countGroups(const QString& p)
{
    int groups = 0;
    bool inClass = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'\\') {
            ++i;
        } else if (inClass) {
            if (c == u']')
                inClass = false;
        } else if (c == u'[') {
            qsizetype k = i + 1;
            if (k < p.size() && p[k] == u'^')
                ++k;
            if (k < p.size() && p[k] == u']') {
                i = k; // "[]" and "[^]" are complete classes
                continue;
            }
            inClass = true;
            i = k - 1;
        } else if (c == u'(' && !(i + 1 < p.size() && p[i + 1] == u'?')) {
            ++groups;
        }
    }
    return groups;
}

// Rewrites an ECMAScript pattern into PCRE2's dialect, checking it on the way.
class Translator {
public:
    Translator(const QString& pattern, bool multiline) : p(pattern), n(pattern.size()), multiline(multiline)
    {
        groups = countGroups(pattern);
    }

    QString run()
    {
        disjunction(0);
        if (i < n) // only an unmatched ")" stops the top level early
            throw PatternError{RegExp::ErrSyntax};
        return out;
    }

    int groups = 0;

private:
    // A class atom: one code point, or a class escape such as "\d" (in `set`).
    struct ClassAtom {
        char32_t cp = 0;
        QString set;
    };

    QChar peek(qsizetype k = 0) const { return i + k < n ? p[i + k] : QChar(); }
    bool has(qsizetype k = 0) const { return i + k < n; }

    void disjunction(int depth)
    {
        if (depth > kMaxDepth)
            throw PatternError{RegExp::ErrSyntax};
        alternative(depth);
        while (has() && peek() == u'|') {
            out += u'|';
            ++i;
            alternative(depth);
        }
    }

    void alternative(int depth)
    {
        while (has()) {
            const QChar c = peek();
            if (c == u'|' || c == u')')
                return;
            if (term(depth))
                quantifier();
            else if (has() && (isQuantifierStart()))
                throw PatternError{RegExp::ErrQuantifier};
        }
    }

    // Emits one term; true when it may be repeated.
    bool term(int depth)
    {
        const QChar c = peek();
        switch (c.unicode()) {
        case u'^':
            ++i;
            out += multiline ? QStringLiteral("(?:(?<![\\s\\S])|(?<=[%1]))").arg(kLineTerminators) : QStringLiteral("\\A");
            return false;
        case u'$':
            ++i;
            out += multiline ? QStringLiteral("(?=[%1]|(?![\\s\\S]))").arg(kLineTerminators) : QStringLiteral("\\z");
            return false;
        case u'.':
            ++i;
            out += QStringLiteral("[^%1]").arg(kLineTerminators);
            return true;
        case u'(':
            group(depth);
            return true;
        case u'[':
            characterClass();
            return true;
        case u'*':
        case u'+':
        case u'?':
            throw PatternError{RegExp::ErrQuantifier};
        case u'{':
            if (isQuantifierStart())
                throw PatternError{RegExp::ErrQuantifier};
            ++i;
            literal(u'{');
            return true;
        case u'\\':
            return atomEscape();
        default:
            literal(codePoint());
            return true;
        }
    }

    void group(int depth)
    {
        ++i;
        if (peek() == u'?') {
            const QChar kind = peek(1);
            if (kind != u':' && kind != u'=' && kind != u'!')
                throw PatternError{RegExp::ErrSyntax};
            out += QStringLiteral("(?") + kind;
            i += 2;
        } else {
            out += u'(';
        }
        disjunction(depth + 1);
        if (!has() || peek() != u')')
            throw PatternError{RegExp::ErrParen};
        ++i;
        out += u')';
    }

    // "{n}", "{n,}" or "{n,m}" at the current position.
    bool isQuantifierStart() const
    {
        const QChar c = peek();
        if (c == u'*' || c == u'+' || c == u'?')
            return true;
        return c == u'{' && braces(nullptr);
    }

    // Reads "{n}", "{n,}" or "{n,m}" at the current position without moving; with `end`
    // set, stores the bounds in `bounds` and the position after "}" in *end.
    bool braces(qsizetype* end, qint64* low = nullptr, std::optional<qint64>* high = nullptr) const
    {
        qsizetype k = i + 1;
        auto number = [&](qint64& value) {
            const qsizetype start = k;
            value = 0;
            while (k < n && isDigit(p[k])) {
                value = std::min<qint64>(value * 10 + (p[k].unicode() - u'0'), kMaxRepeat + 1);
                ++k;
            }
            return k > start;
        };
        qint64 a = 0;
        qint64 b = 0;
        if (!number(a))
            return false;
        bool bounded = true;
        if (k < n && p[k] == u',') {
            ++k;
            bounded = number(b);
        } else {
            b = a;
        }
        if (k >= n || p[k] != u'}')
            return false;
        if (end) {
            *end = k + 1;
            *low = a;
            *high = bounded ? std::optional<qint64>(b) : std::nullopt;
        }
        return true;
    }

    void quantifier()
    {
        if (!has())
            return;
        const QChar c = peek();
        if (c == u'*' || c == u'+' || c == u'?') {
            out += c;
            ++i;
        } else if (c == u'{') {
            qsizetype end = 0;
            qint64 low = 0;
            std::optional<qint64> high;
            if (!braces(&end, &low, &high))
                return; // a literal "{", taken by the next term
            if (low > kMaxRepeat || (high && *high > kMaxRepeat) || (high && *high < low))
                throw PatternError{RegExp::ErrSyntax};
            out += high == low ? QStringLiteral("{%1}").arg(low)
                   : high      ? QStringLiteral("{%1,%2}").arg(low).arg(*high)
                               : QStringLiteral("{%1,}").arg(low);
            i = end;
        } else {
            return;
        }
        if (has() && peek() == u'?') {
            out += u'?';
            ++i;
        }
        if (has() && isQuantifierStart())
            throw PatternError{RegExp::ErrQuantifier};
    }

    // The code point at the current position (a surrogate pair counts once); moves past it.
    char32_t codePoint()
    {
        const QChar c = p[i++];
        if (c.isHighSurrogate() && has() && peek().isLowSurrogate())
            return QChar::surrogateToUcs4(c, p[i++]);
        if (c.isSurrogate())
            throw PatternError{RegExp::ErrSyntax};
        return c.unicode();
    }

    void literal(char32_t cp)
    {
        if (cp < 0x80) {
            const QChar c(static_cast<char16_t>(cp));
            if (c.isLetterOrNumber())
                out += c;
            else
                out += hexEscape(cp);
        } else {
            out += QString::fromUcs4(&cp, 1);
        }
    }

    // Legacy octal escape: up to three octal digits, at most \377.
    char32_t octal()
    {
        char32_t v = 0;
        int digits = 0;
        const int maxDigits = peek() <= u'3' ? 3 : 2;
        while (digits < maxDigits && has() && isOctal(peek())) {
            v = v * 8 + (peek().unicode() - u'0');
            ++i;
            ++digits;
        }
        return v;
    }

    // "\xHH" or "\uHHHH" after the letter; nothing when the digits are not there.
    std::optional<char32_t> hexDigits(int count)
    {
        char32_t v = 0;
        for (int k = 0; k < count; ++k) {
            const int h = has(k) ? hexValue(peek(k)) : -1;
            if (h < 0)
                return std::nullopt;
            v = v * 16 + static_cast<char32_t>(h);
        }
        i += count;
        return v;
    }

    // "\u" escapes may spell a surrogate pair; a lone surrogate cannot be matched.
    char32_t unicodeEscape(char32_t first)
    {
        if (first >= 0xD800 && first <= 0xDBFF && peek() == u'\\' && peek(1) == u'u') {
            const qsizetype save = i;
            i += 2;
            const std::optional<char32_t> second = hexDigits(4);
            if (second && *second >= 0xDC00 && *second <= 0xDFFF)
                return QChar::surrogateToUcs4(static_cast<char16_t>(first), static_cast<char16_t>(*second));
            i = save;
        }
        if (first >= 0xD800 && first <= 0xDFFF)
            throw PatternError{RegExp::ErrSyntax};
        return first;
    }

    // An escape that means one character, shared by terms and classes; the backslash and
    // the letter are already read. Nothing when the letter has no such meaning.
    std::optional<char32_t> characterEscape(QChar c)
    {
        switch (c.unicode()) {
        case u'f':
            return 0x0C;
        case u'n':
            return 0x0A;
        case u'r':
            return 0x0D;
        case u't':
            return 0x09;
        case u'v':
            return 0x0B;
        case u'x':
            if (const auto v = hexDigits(2))
                return *v;
            return U'x';
        case u'u':
            if (const auto v = hexDigits(4))
                return unicodeEscape(*v);
            return U'u';
        default:
            return std::nullopt;
        }
    }

    static bool isClassEscape(QChar c)
    {
        return c == u'd' || c == u'D' || c == u'w' || c == u'W' || c == u's' || c == u'S';
    }

    bool atomEscape()
    {
        ++i; // the backslash
        if (!has())
            throw PatternError{RegExp::ErrSyntax};
        const QChar c = peek();
        if (c == u'b' || c == u'B') {
            ++i;
            out += QStringLiteral("\\") + c;
            return false;
        }
        if (isClassEscape(c)) {
            ++i;
            out += QStringLiteral("\\") + c;
            return true;
        }
        if (c == u'c') {
            if (has(1) && isAsciiLetter(peek(1))) {
                i += 2;
                literal(p[i - 1].unicode() % 32);
            } else {
                literal(U'\\'); // "\c" without a letter is a backslash, then "c"
            }
            return true;
        }
        if (c == u'0' && !(has(1) && isDigit(peek(1)))) {
            ++i;
            literal(0);
            return true;
        }
        if (isDigit(c)) {
            const qsizetype start = i;
            qint64 number = 0;
            while (has() && isDigit(peek())) {
                number = std::min<qint64>(number * 10 + (peek().unicode() - u'0'), 100000);
                ++i;
            }
            if (c != u'0' && number <= groups) {
                // A group that has not taken part matches the empty text, as in ECMAScript.
                out += QStringLiteral("(?(%1)\\%1|)").arg(number);
                return true;
            }
            i = start;
            if (isOctal(c))
                literal(octal());
            else
                literal(codePoint()); // "\8" and "\9" stand for the digit
            return true;
        }
        ++i;
        if (const auto v = characterEscape(c)) {
            literal(*v);
            return true;
        }
        --i;
        literal(codePoint()); // any other escaped character stands for itself
        return true;
    }

    ClassAtom classAtom()
    {
        if (peek() != u'\\')
            return {codePoint(), {}};
        ++i;
        if (!has())
            throw PatternError{RegExp::ErrBracket};
        const QChar c = peek();
        if (isClassEscape(c)) {
            ++i;
            return {0, QStringLiteral("\\") + c};
        }
        if (c == u'b') {
            ++i;
            return {0x08, {}};
        }
        if (c == u'c') {
            // Inside a class a digit or "_" may follow as well.
            if (has(1) && (isAsciiLetter(peek(1)) || isDigit(peek(1)) || peek(1) == u'_')) {
                i += 2;
                return {static_cast<char32_t>(p[i - 1].unicode() % 32), {}};
            }
            return {U'\\', {}};
        }
        if (isOctal(c))
            return {octal(), {}};
        ++i;
        if (const auto v = characterEscape(c))
            return {*v, {}};
        --i;
        return {codePoint(), {}};
    }

    static QString classText(const ClassAtom& a) { return a.set.isEmpty() ? hexEscape(a.cp) : a.set; }

    void characterClass()
    {
        ++i; // "["
        const bool negated = has() && peek() == u'^';
        if (negated)
            ++i;
        if (has() && peek() == u']') {
            ++i;
            // "[]" matches nothing, "[^]" any character.
            out += negated ? QStringLiteral("[\\s\\S]") : QStringLiteral("(?!)");
            return;
        }
        QString body;
        while (true) {
            if (!has())
                throw PatternError{RegExp::ErrBracket};
            if (peek() == u']') {
                ++i;
                break;
            }
            const ClassAtom first = classAtom();
            if (has(1) && peek() == u'-' && peek(1) != u']') {
                ++i;
                const ClassAtom second = classAtom();
                if (!first.set.isEmpty() || !second.set.isEmpty()) {
                    // A class escape cannot bound a range: the "-" stands for itself.
                    body += classText(first) + hexEscape(U'-') + classText(second);
                } else {
                    if (first.cp > second.cp)
                        throw PatternError{RegExp::ErrRange};
                    body += classText(first) + u'-' + classText(second);
                }
            } else {
                body += classText(first);
            }
        }
        out += u'[';
        if (negated)
            out += u'^';
        out += body;
        out += u']';
    }

    const QString& p;
    qsizetype i = 0;
    const qsizetype n;
    const bool multiline;
    QString out;
};

struct ReplacementPart {
    enum Kind { Text, Whole, Group, Before, After } kind = Text;
    QString text;
    int group = 0;
};

// The replacement's "$" forms, resolved once for a pattern with `groups` groups.
QList<ReplacementPart> parseReplacement(const QString& r, int groups)
{
    QList<ReplacementPart> parts;
    auto addText = [&parts](QStringView t) {
        if (t.isEmpty())
            return;
        if (parts.isEmpty() || parts.last().kind != ReplacementPart::Text)
            parts.append({ReplacementPart::Text, {}, 0});
        parts.last().text += t;
    };
    qsizetype i = 0;
    const qsizetype n = r.size();
    while (i < n) {
        const qsizetype dollar = r.indexOf(u'$', i);
        if (dollar < 0) {
            addText(QStringView(r).mid(i));
            break;
        }
        addText(QStringView(r).mid(i, dollar - i));
        i = dollar + 1;
        if (i >= n) {
            addText(u"$");
            break;
        }
        const QChar c = r[i];
        if (c == u'$') {
            addText(u"$");
            ++i;
        } else if (c == u'&') {
            parts.append({ReplacementPart::Whole, {}, 0});
            ++i;
        } else if (c == u'`') {
            parts.append({ReplacementPart::Before, {}, 0});
            ++i;
        } else if (c == u'\'') {
            parts.append({ReplacementPart::After, {}, 0});
            ++i;
        } else if (isDigit(c)) {
            const int one = c.unicode() - u'0';
            const int two = i + 1 < n && isDigit(r[i + 1]) ? one * 10 + (r[i + 1].unicode() - u'0') : -1;
            if (two >= 1 && two <= groups) {
                parts.append({ReplacementPart::Group, {}, two});
                i += 2;
            } else if (one >= 1 && one <= groups) {
                parts.append({ReplacementPart::Group, {}, one});
                ++i;
            } else {
                addText(u"$");
            }
        } else {
            addText(u"$");
        }
    }
    return parts;
}

// PCRE2 must not see invalid UTF-16; a lone surrogate becomes U+FFFD, which keeps every
// position where it was.
QString matchableText(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        QString fixed = text;
        for (qsizetype k = i; k < n; ++k) {
            const QChar d = fixed[k];
            if (!d.isSurrogate())
                continue;
            if (d.isHighSurrogate() && k + 1 < n && fixed[k + 1].isLowSurrogate())
                ++k;
            else
                fixed[k] = QChar::ReplacementCharacter;
        }
        return fixed;
    }
    return text;
}

} // namespace

void RegExp::setPattern(const QString& pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    m_compiled = false;
}

void RegExp::setIgnoreCase(bool on)
{
    if (on != m_ignoreCase)
        m_compiled = false;
    m_ignoreCase = on;
}

void RegExp::setMultiline(bool on)
{
    if (on != m_multiline)
        m_compiled = false;
    m_multiline = on;
}

QString RegExp::description(int number)
{
    switch (number) {
    case ErrQuantifier:
        return QStringLiteral("Unexpected quantifier");
    case ErrBracket:
        return QStringLiteral("Expected ']' in regular expression");
    case ErrParen:
        return QStringLiteral("Expected ')' in regular expression");
    case ErrRange:
        return QStringLiteral("Invalid range in character set");
    case ErrTooComplex:
        return QStringLiteral("Out of stack space: the regular expression is too complex for this text");
    case ErrCancelled:
        return QStringLiteral("User interrupt occurred");
    default:
        return QStringLiteral("Syntax error in regular expression");
    }
}

int RegExp::numberForEngineError(const QString& engineMessage)
{
    const QString m = engineMessage.toLower();
    if (m.contains(QStringLiteral("quantifier does not follow")) || m.contains(QStringLiteral("nothing to repeat")))
        return ErrQuantifier;
    if (m.contains(QStringLiteral("missing terminating ]")))
        return ErrBracket;
    if (m.contains(QStringLiteral("missing closing parenthesis")) || m.contains(QStringLiteral("missing )")))
        return ErrParen;
    if (m.contains(QStringLiteral("range out of order")))
        return ErrRange;
    return ErrSyntax;
}

void RegExp::compile() const
{
    if (m_compiled)
        return;
    m_compiled = true;
    m_error = {};
    m_groups = 0;
    m_re = QRegularExpression();
    m_interpreted = QRegularExpression();
    m_pcre.clear();
    int number = 0;
    QString pcre;
    int groups = 0;
    try {
        Translator t(m_pattern, m_multiline);
        pcre = t.run();
        groups = t.groups;
    } catch (const PatternError& e) {
        number = e.number;
    }
    if (number == 0) {
        QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
        if (m_ignoreCase)
            options |= QRegularExpression::CaseInsensitiveOption;
        m_re = QRegularExpression(pcre, options);
        if (!m_re.isValid())
            number = numberForEngineError(m_re.errorString());
    }
    if (number != 0) {
        m_error = {number, Source, description(number)};
        m_re = QRegularExpression();
        return;
    }
    m_groups = groups;
    m_pcre = windowed(pcre);
    m_re = QRegularExpression(m_pcre, m_re.patternOptions());
}

ErrorRecord RegExp::error() const
{
    compile();
    return m_error;
}

int RegExp::groupCount() const
{
    compile();
    return m_groups;
}

void RegExp::raiseIfBad() const
{
    compile();
    if (m_error.isSet())
        throw TonvikError(m_error);
}

QList<RegExpMatch> RegExp::run(const QString& text, bool all) const
{
    raiseIfBad();
    QList<RegExpMatch> matches;
    const QString subject = matchableText(text);
    const qsizetype n = subject.size();
    const QDeadlineTimer deadline =
        m_timeLimit.count() > 0 ? QDeadlineTimer(m_timeLimit) : QDeadlineTimer(QDeadlineTimer::Forever);
    qsizetype pos = 0;
    while (pos <= n) {
        // The text was made valid once above; checking it again for every match would make
        // a global search quadratic.
        const auto options =
            QRegularExpression::AnchorAtOffsetMatchOption | QRegularExpression::DontCheckSubjectStringMatchOption;
        QRegularExpressionMatch m = m_re.match(subject, pos, QRegularExpression::NormalMatch, options);
        if (!m.isValid()) {
            // The compiled matcher's stack is small; the interpreter keeps its state on the heap
            // and only gives up at PCRE2's match limit.
            if (m_interpreted.pattern().isEmpty())
                m_interpreted = QRegularExpression(QStringLiteral("(*NO_JIT)") + m_pcre, m_re.patternOptions());
            m = m_interpreted.match(subject, pos, QRegularExpression::NormalMatch, options);
            if (!m.isValid())
                throw TonvikError({ErrTooComplex, Source, description(ErrTooComplex)});
        }
        if (deadline.hasExpired())
            throw TonvikError({ErrTooComplex, Source, description(ErrTooComplex)});
        if (m_cancelCheck && m_cancelCheck())
            throw TonvikError({ErrCancelled, Source, description(ErrCancelled)});
        if (!m.hasMatch()) {
            // The window held every start up to at least kWindow units on; the next one
            // begins after it, never inside a surrogate pair.
            if (pos + kWindow >= n)
                break;
            pos += kWindow + 1;
            if (pos < n && subject[pos].isLowSurrogate() && subject[pos - 1].isHighSurrogate())
                ++pos;
            continue;
        }
        RegExpMatch r;
        r.firstIndex = m.capturedStart(0);
        r.length = m.capturedLength(0);
        r.value = text.mid(r.firstIndex, r.length);
        r.subMatches.reserve(m_groups);
        for (int g = 1; g <= m_groups; ++g) {
            const qsizetype start = m.capturedStart(g);
            r.subMatches.append(start < 0 ? QString() : text.mid(start, m.capturedLength(g)));
        }
        const qsizetype end = r.firstIndex + r.length;
        matches.append(std::move(r));
        if (!all)
            break;
        pos = end;
        if (matches.last().length == 0) {
            // After an empty match the search goes on one character further.
            pos += pos + 1 < n && subject[pos].isHighSurrogate() && subject[pos + 1].isLowSurrogate() ? 2 : 1;
        }
    }
    return matches;
}

bool RegExp::test(const QString& text) const
{
    return !run(text, false).isEmpty();
}

QList<RegExpMatch> RegExp::execute(const QString& text) const
{
    return run(text, m_global);
}

QString RegExp::replace(const QString& text, const QString& replacement) const
{
    const QList<RegExpMatch> matches = run(text, m_global);
    if (matches.isEmpty())
        return text;
    const QList<ReplacementPart> parts = parseReplacement(replacement, m_groups);
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    const QStringView view(text);
    for (const RegExpMatch& m : matches) {
        out += view.mid(last, m.firstIndex - last);
        for (const ReplacementPart& part : parts) {
            switch (part.kind) {
            case ReplacementPart::Text:
                out += part.text;
                break;
            case ReplacementPart::Whole:
                out += m.value;
                break;
            case ReplacementPart::Group:
                out += m.subMatches[part.group - 1];
                break;
            case ReplacementPart::Before:
                out += view.left(m.firstIndex);
                break;
            case ReplacementPart::After:
                out += view.mid(m.firstIndex + m.length);
                break;
            }
        }
        last = m.firstIndex + m.length;
    }
    out += view.mid(last);
    return out;
}
