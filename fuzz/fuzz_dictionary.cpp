// A dictionary file as someone wrote it, and texts to translate with it both ways. The
// engine's result must be that of the plain sequence of replacements, also for a text
// translated after another one (the engine then reuses the lines that did not change).
#include "FuzzSupport.h"
#include "translate/mdlLexbind.h"

#include <algorithm>
#include <optional>

namespace
{

// Translations whose plain replacement would pass this size are not compared: the
// reference has no bound of its own.
constexpr qsizetype kReferenceCap = 1024 * 1024;

std::optional<QString> reference(const QString& text, const QStringList& from, const QStringList& to)
{
    QString result = text;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (from[i].isEmpty() || result.isEmpty())
            continue;
        const qsizetype hits = result.count(from[i]);
        if (result.size() + hits * std::max<qsizetype>(0, to[i].size() - from[i].size()) > kReferenceCap)
            return std::nullopt;
        result.replace(from[i], to[i]);
    }
    return result;
}

void check(const mdlLexbind& engine, const QString& text, int mode)
{
    const bool forward = mode == mdlLexbind::ModeForward;
    QString got;
    try {
        got = engine.ApplyDic(text, mode);
    } catch (const TonvikError& e) {
        Fuzz::require(e.record().number == mdlLexbind::ErrTooLarge, "only a result too large stops a translation");
        return;
    }
    Fuzz::require(got.size() <= engine.resultLimit(text.size()), "result within the growth bound");
    const auto want =
        reference(text, forward ? engine.DicLeft() : engine.DicRight(), forward ? engine.DicRight() : engine.DicLeft());
    if (want)
        Fuzz::require(got == *want, "engine matches the plain replacements");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString first = Fuzz::text(in, 512);
    // An edit of the first text, as a keystroke or a paste makes it.
    const qsizetype at = in.ConsumeIntegralInRange<qsizetype>(0, first.size());
    const qsizetype removed = in.ConsumeIntegralInRange<qsizetype>(0, first.size() - at);
    const QString second = first.left(at) + Fuzz::text(in, 64) + first.mid(at + removed);
    const int mode = in.ConsumeBool() ? mdlLexbind::ModeForward : mdlLexbind::ModeBackward;
    const QString path = Fuzz::writeFile(QStringLiteral("fuzz.dic"), Fuzz::bytes(in.ConsumeRemainingBytesAsString()));

    mdlLexbind engine;
    // A small allowance keeps a dictionary that doubles its text from costing seconds.
    engine.setGrowthAllowance(64 * 1024);
    const ErrorRecord loaded = engine.LoadDic(path);
    if (loaded.isSet()) {
        Fuzz::require(engine.DicPairCount() == 0, "a failed load keeps the empty tables");
        return 0;
    }
    Fuzz::require(engine.DicLeft().size() == engine.DicRight().size(), "both sides have every pair");
    check(engine, first, mode);
    check(engine, second, mode);
    check(engine, first, mode == mdlLexbind::ModeForward ? mdlLexbind::ModeBackward : mdlLexbind::ModeForward);
    return 0;
}
