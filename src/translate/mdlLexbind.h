#pragma once

#include "platform/ErrorRecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The dictionary engine. A dictionary is a text file of line pairs (left entry, right
// entry); translation replaces, pair by pair in file order, every occurrence of one side by
// the other over the whole text: mode 1 (forward) left by right, mode 2 (backward) right by
// left. Use: ClearDic, LoadDic, then ApplyDic as often as needed.
//
// Entries never hold a CR, and the shipped ones no line feed either: then no step can reach
// across a line end, so lines translate independently. ApplyDic remembers the last text it
// translated with the same tables and its result; for a new text it works only on the lines
// between the unchanged start and end, which keeps a keystroke in a long document cheap. The
// result is always exactly that of the whole-text replacement (with a line feed inside an
// entry, the whole text is translated at once).
class mdlLexbind {
public:
    static inline const QString Version = QStringLiteral("2.0.2");
    static inline const QString Source = QStringLiteral("Lexbind");
    static constexpr int ErrInvalidFile = 10002;
    static constexpr int ErrNotFound = 10003; // also a bad translation mode
    // A result past resultLimit(): a dictionary whose pairs feed each other ("A" -> "AA"
    // again and again) would otherwise double the text at every step until memory runs out.
    static constexpr int ErrTooLarge = 10004;
    static constexpr qsizetype GrowthFactor = 64;
    static constexpr qsizetype DefaultGrowthAllowance = qsizetype(64) * 1024 * 1024;
    static constexpr int ModeForward = 1;
    static constexpr int ModeBackward = 2;

    mdlLexbind();

    void ClearDic();
    // Fills the tables from a file. Returns the outcome; number 0 means success. On any
    // failure the tables keep what they held.
    ErrorRecord LoadDic(const QString& path);
    // Throws TonvikError 10003 for a mode other than 1 or 2, and 10004 when the result (or
    // a step on the way to it) would pass resultLimit(); the engine is then as it was.
    QString ApplyDic(const QString& text, int mode) const;
    // The largest result, in characters, of translating a text of `textSize` characters: far
    // above what any real dictionary makes of a text.
    qsizetype resultLimit(qsizetype textSize) const { return GrowthFactor * textSize + m_growthAllowance; }
    // The fixed part of the limit, for tests that should not fill gigabytes first.
    void setGrowthAllowance(qsizetype characters) { m_growthAllowance = characters; }
    static bool DicFileExists(const QString& path);

    int DicPairCount() const { return static_cast<int>(m_left.size()) - 1; }
    // Position 0 holds the empty entry, positions 1..K the upper-cased entries.
    const QStringList& DicLeft() const { return m_left; }
    const QStringList& DicRight() const { return m_right; }

    // Forgets the remembered translations (the periodic clean-up gives memory back).
    void DropCache() const;
    // Takes over what another engine remembers (one that translated on another thread); a
    // memory counts only for the tables and direction it was made with.
    void TakeCache(mdlLexbind& other);

    // The plain sequence of whole-text replacements, without line memory.
    static QString applyPairs(const QString& text, const QStringList& from, const QStringList& to);

private:
    // The characters a text may hold, folded to a byte: a step whose search text holds a
    // character the line lacks cannot match and is skipped without a scan.
    struct CharSet {
        std::array<quint64, 4> bits{};
        CharSet() = default;
        explicit CharSet(QStringView s);
        void addChar(char16_t c)
        {
            // Latin-1 keeps its own byte; Cyrillic capitals land where lower-case Latin
            // letters would, which an upper-cased text never holds.
            const unsigned v = (c + (c >> 8) * 0x14u) & 0xFFu;
            bits.data()[v >> 6] |= quint64(1) << (v & 63u);
        }
        bool containsAll(const CharSet& other) const;
        bool intersects(const CharSet& other) const;
        void add(const CharSet& other);
    };
    struct Step {
        QString from;
        QString to;
        CharSet needs;         // the characters of `from`
        CharSet gives;         // the characters of `to`
        qsizetype anchor = -1; // the character of `from` a search looks for first, if any
    };
    // What one pass over a line does: one step, or a group of consecutive one-character
    // steps none of which puts in a character that a later one of them replaces. Such a
    // group gives the same result in a single pass that replaces each character by its
    // step's text.
    struct Stage {
        qsizetype step = -1; // the single step, or -1 for a group
        CharSet needs;       // the group's characters
        qsizetype longest = 1; // the group's longest replacement (at least 1)
        std::array<int, 256> latin{}; // step index + 1 for a Latin-1 character, 0 for none
        std::vector<std::pair<char16_t, int>> others; // the other characters, sorted
        int lookup(char16_t c) const
        {
            return c < latin.size() ? latin[c] - 1 : lookupOther(c);
        }
        int lookupOther(char16_t c) const;
    };
    struct Steps {
        std::vector<Step> list;
        std::vector<Stage> stages;
        // A character every step searches for, if there is one (each prosign entry holds
        // "<"): a line without it stays as it is.
        QChar everyStepNeeds;
        bool hasCommonNeed = false;
    };
    static qsizetype find(QStringView text, const Step& step, qsizetype from);
    // Translates one line (or a whole text): `result` views `text` itself or a buffer of this
    // thread that the next call reuses. False when no step replaced anything.
    // Throws ErrTooLarge when a step's result would pass `limit` characters.
    static bool translate(QStringView text, const Steps& steps, QStringView& result, qsizetype limit);
    // Lines separated by line feeds, each translated on its own, with where each line starts
    // in the text and in the result.
    struct Lines {
        QString text; // empty while no step replaced anything: the result is the text
        std::vector<qsizetype> inStarts;
        std::vector<qsizetype> outStarts;
        bool changed = false; // a step replaced something
    };
    static Lines translateLines(QStringView text, const Steps& steps, qsizetype limit);

    // The last text translated with one set of tables in one direction, its result, and
    // where their lines start.
    struct Memo {
        size_t key = 0;
        bool used = false;
        quint64 lastUse = 0;
        QString input;
        QString output;
        std::vector<qsizetype> inStarts{0};
        std::vector<qsizetype> outStarts{0};
    };
    Memo& memoFor(size_t key) const;

    void tablesChanged();

    QStringList m_left;
    QStringList m_right;
    std::array<Steps, 2> m_steps; // forward, backward
    size_t m_fingerprint = 0;
    bool m_entriesHoldLf = false;
    mutable std::array<Memo, 4> m_memos;
    mutable quint64 m_useClock = 0;
    qsizetype m_growthAllowance = DefaultGrowthAllowance;
};
