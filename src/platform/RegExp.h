#pragma once

#include "ErrorRecord.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// One match: where it starts (counted from 0 in the text's UTF-16 units, as QString counts),
// its length, its text and the texts of its capturing groups ("" for a group that took no
// part in the match).
struct RegExpMatch {
    qsizetype firstIndex = 0;
    qsizetype length = 0;
    QString value;
    QStringList subMatches;

    friend bool operator==(const RegExpMatch&, const RegExpMatch&) = default;
};

// Regular expressions with the ECMAScript syntax and replacement rules, run by PCRE2.
// Set the pattern and the options, then test, execute or replace. The pattern is rewritten
// into PCRE2's dialect where the two differ ("." and "$" and the line terminators, escapes
// such as "\u0041" or "\Q" that PCRE2 reads otherwise, backreferences to groups that did not
// take part, empty classes), so a pattern means what it means in ECMAScript.
//
// A pattern that cannot be used raises TonvikError at its first use, numbered 5017 (syntax),
// 5018 (unexpected quantifier), 5019 (expected "]"), 5020 (expected ")") or 5021 (invalid
// range in a character class).
//
// Searches never hang: a pattern that backtracks without end gives up at PCRE2's match limit
// and raises TonvikError 28. The limit counts the work of a few hundred starts at a time, and
// a time limit, when set, ends a search that backtracks a little at every start of a long
// text the same way. Long texts are fine: when the compiled matcher runs out of its
// stack, the search is run again by PCRE2's interpreter, which keeps its state on the heap.
class RegExp {
public:
    static inline const QString Source = QStringLiteral("RegExp");
    static constexpr int ErrSyntax = 5017;
    static constexpr int ErrQuantifier = 5018;
    static constexpr int ErrBracket = 5019;
    static constexpr int ErrParen = 5020;
    static constexpr int ErrRange = 5021;
    // The search needs more than PCRE2 allows (its match limit): raised by test, execute and
    // replace.
    static constexpr int ErrTooComplex = 28;
    // The cancel check said to stop.
    static constexpr int ErrCancelled = 18;

    RegExp() = default;
    explicit RegExp(const QString& pattern) : m_pattern(pattern) {}

    const QString& pattern() const { return m_pattern; }
    void setPattern(const QString& pattern);
    // Execute and Replace work on every match instead of the first.
    bool global() const { return m_global; }
    void setGlobal(bool on) { m_global = on; }
    bool ignoreCase() const { return m_ignoreCase; }
    void setIgnoreCase(bool on);
    // A search that runs longer gives up between two calls of the engine with ErrTooComplex;
    // zero, the default, sets no limit.
    std::chrono::milliseconds timeLimit() const { return m_timeLimit; }
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    // Asked between two calls of the engine, so a long listing or replacement can be
    // stopped by the user; true ends the search with ErrCancelled. Empty, the default, asks
    // nothing. The check runs on the searching thread.
    void setCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }
    // "^" and "$" also match at line terminators (CR, LF, U+2028, U+2029).
    bool multiline() const { return m_multiline; }
    void setMultiline(bool on);

    bool test(const QString& text) const;
    QList<RegExpMatch> execute(const QString& text) const;
    // Replaces the first match (every match when global) by `replacement`, in which "$&" is
    // the match, "$1".."$99" a group, "$`" the text before the match, "$'" the text after it
    // and "$$" a dollar sign; any other "$" stands for itself.
    QString replace(const QString& text, const QString& replacement) const;

    // The pattern's error; number 0 when the pattern can be used.
    ErrorRecord error() const;
    // The number of capturing groups of the pattern (0 when it cannot be used).
    int groupCount() const;

    static QString description(int number);
    // The number for an error text of QRegularExpression (PCRE2's wording).
    static int numberForEngineError(const QString& engineMessage);

private:
    void compile() const;
    void raiseIfBad() const;
    QList<RegExpMatch> run(const QString& text, bool all) const;

    QString m_pattern;
    bool m_global = false;
    bool m_ignoreCase = false;
    bool m_multiline = false;
    std::chrono::milliseconds m_timeLimit{0};
    std::function<bool()> m_cancelCheck;

    mutable bool m_compiled = false;
    mutable QRegularExpression m_re;
    mutable QRegularExpression m_interpreted; // made on first need
    mutable QString m_pcre;
    mutable ErrorRecord m_error;
    mutable int m_groups = 0;
};
