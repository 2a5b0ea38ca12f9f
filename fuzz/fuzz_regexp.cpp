// The regular-expression facade: any pattern, options, replacement and text. A search ends
// (with matches or an error of the facade), matches lie in the text in order without
// overlapping, and replacing every match by itself gives the text back.
#include "FuzzSupport.h"
#include "platform/RegExp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    RegExp re;
    re.setGlobal(in.ConsumeBool());
    re.setIgnoreCase(in.ConsumeBool());
    re.setMultiline(in.ConsumeBool());
    re.setTimeLimit(std::chrono::milliseconds(500));
    re.setPattern(Fuzz::text(in, 128));
    const QString replacement = Fuzz::text(in, 32);
    const QString text = Fuzz::text(in, 4096);

    const ErrorRecord error = re.error();
    if (error.isSet()) {
        Fuzz::require(error.number >= RegExp::ErrSyntax && error.number <= RegExp::ErrRange, "a pattern error number");
        return 0;
    }
    try {
        const QList<RegExpMatch> matches = re.execute(text);
        qsizetype end = 0;
        for (const RegExpMatch& m : matches) {
            Fuzz::require(m.firstIndex >= end && m.firstIndex + m.length <= text.size(), "matches in order");
            Fuzz::require(m.value == text.mid(m.firstIndex, m.length), "a match's value is its text");
            Fuzz::require(m.subMatches.size() == re.groupCount(), "one text per group");
            end = m.firstIndex + m.length;
        }
        Fuzz::require(re.global() || matches.size() <= 1, "one match unless global");
        Fuzz::require(re.test(text) == !matches.isEmpty(), "test agrees with execute");
        Fuzz::require(re.replace(text, QStringLiteral("$&")) == text, "each match replaced by itself");
        re.replace(text, replacement);
    } catch (const TonvikError& e) {
        Fuzz::require(e.record().number == RegExp::ErrTooComplex, "only a search too complex fails");
    }
    return 0;
}
