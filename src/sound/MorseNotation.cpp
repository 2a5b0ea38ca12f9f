/*
 * Finds a dictionary's Morse notation by translating probe letters forward and checking the
 * stretch between the first and last dot or dash of the result. notationOfFile loads its own
 * engine first and then does the same check.
 */
#include "MorseNotation.h"

#include "translate/mdlLexbind.h"

namespace MorseSound
{

std::optional<Notation> notationOf(const mdlLexbind& engine)
{
    // Latin and Cyrillic letters of two signs or more, in both scripts' dictionaries.
    static const QString probes[] = {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("\u0410"),
                                     QStringLiteral("\u041D")};
    for (const QString& letter : probes) {
        const QString morse = engine.ApplyDic(letter, mdlLexbind::ModeForward).trimmed();
        qsizetype first = -1, last = -1;
        for (qsizetype i = 0; i < morse.size(); ++i) {
            if (morse[i] == u'.' || morse[i] == u'-') {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // A result with no sign, or with only one, cannot show how signs are parted, so the next
        // probe is tried.
        if (first < 0 || first == last)
            continue;
        // Example: ". -" holds a space between its signs, so it is Key; ".-" holds none, so it is
        // Written.
        return morse.mid(first, last - first + 1).contains(u' ') ? Notation::Key : Notation::Written;
    }
    return std::nullopt;
}

std::optional<Notation> notationOfFile(const QString& path)
{
    mdlLexbind engine;
    if (engine.LoadDic(path).isSet())
        return std::nullopt;
    return notationOf(engine);
}

} // namespace MorseSound
