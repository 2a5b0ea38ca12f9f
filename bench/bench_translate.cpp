// The dictionary engine and the whole keystroke path of the translator.
#include "BenchMain.h"
#include "common/MainWindowFixture.h"
#include "translate/mdlLexbind.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>

namespace {

// Dictionaries are read from the source tree's data folder, so these benchmarks need no installed
// copy.
const QString kDataDir = QStringLiteral(TONVIK_SOURCE_DIR "/data");
const QString kMorse = kDataDir + QStringLiteral("/MorseInt.dic");

// English-like text: words of letters and a little punctuation, lines of about 60 characters.
QString englishText(qsizetype size)
{
    // Exactly twenty words, matching rng.bounded(20) below; adding a word without changing that
    // bound leaves it unused.
    static const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "radio", "amateur",
                                  "signal", "report", "73", "cq", "de", "rst", "599", "qth", "name", "is"};
    // A fixed seed gives every run and every benchmark the same text, so timings compare across
    // runs.
    QRandomGenerator rng(42);
    QString text;
    // The loop may pass size by one word, a full stop and a separator before truncate trims it, so
    // the reserve leaves room for that.
    text.reserve(size + 80);
    int column = 0;
    while (text.size() < size) {
        const QString w = QString::fromLatin1(words[rng.bounded(20)]).toUpper();
        text += w;
        column += static_cast<int>(w.size());
        if (rng.bounded(12) == 0)
            text += u'.';
        // A line breaks once its column passes 60, so lines run a little over 60 characters, the
        // last word included.
        if (column > 60) {
            text += u'\n';
            column = 0;
        } else {
            text += u' ';
            ++column;
        }
    }
    text.truncate(size);
    return text;
}

mdlLexbind& morse()
{
    static mdlLexbind lex;
    // The dictionary loads once per process and is shared by every benchmark here; a set
    // ErrorRecord means the load failed, and qFatal then ends the run.
    static bool loaded = !lex.LoadDic(kMorse).isSet();
    if (!loaded)
        qFatal("cannot load %s", qPrintable(kMorse));
    return lex;
}

// The engine on a text it has not seen (no remembered lines).
void BM_ApplyDicCold(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    mdlLexbind& lex = morse();
    QString text = englishText(1 << 20);
    // The backward mode needs text in the dictionary's right-hand form, so it is fed the forward
    // translation of the English text.
    if (mode == mdlLexbind::ModeBackward)
        text = lex.ApplyDic(text, mdlLexbind::ModeForward);
    for (auto _ : state) {
        // Clearing the remembered lines each pass makes every iteration a first sight of the text.
        lex.DropCache();
        benchmark::DoNotOptimize(lex.ApplyDic(text, mode));
    }
    // Bytes count two per UTF-16 unit of QString.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
    state.counters["pairs"] = lex.DicPairCount();
}
BENCHMARK(BM_ApplyDicCold)->Arg(1)->Arg(2)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

// The same text with one character changed, as after a keystroke.
void BM_ApplyDicAfterKeystroke(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    mdlLexbind& lex = morse();
    QString text = englishText(1 << 20);
    if (mode == mdlLexbind::ModeBackward)
        text = lex.ApplyDic(text, mdlLexbind::ModeForward);
    lex.DropCache();
    // One full translation fills the cache, so the loop measures only the work after a
    // one-character change.
    lex.ApplyDic(text, mode);
    const qsizetype middle = text.size() / 2;
    int i = 0;
    for (auto _ : state) {
        // Odd i writes E, even i writes T, so each pass differs from the last in exactly this
        // character.
        text[middle] = (++i & 1) ? u'E' : u'T';
        benchmark::DoNotOptimize(lex.ApplyDic(text, mode));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ApplyDicAfterKeystroke)->Arg(1)->Arg(2)->ArgNames({"mode"})->Unit(benchmark::kMillisecond);

// The obvious implementation for comparison: QString::replace in place, pair by pair.
void BM_NaiveReplaceLoop(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    mdlLexbind& lex = morse();
    QString text = englishText(1 << 20);
    if (mode == mdlLexbind::ModeBackward)
        text = lex.ApplyDic(text, mdlLexbind::ModeForward);
    // Mode 1 replaces left-hand entries by right-hand ones; any other mode replaces right by left.
    const QStringList& from = mode == 1 ? lex.DicLeft() : lex.DicRight();
    const QStringList& to = mode == 1 ? lex.DicRight() : lex.DicLeft();
    for (auto _ : state) {
        QString result = text;
        for (qsizetype i = 0; i < from.size(); ++i) {
            // An empty pattern is skipped: replacing it would insert at every position.
            if (!from[i].isEmpty())
                result.replace(from[i], to[i]);
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
// Fixed at three iterations instead of a count the library picks.
BENCHMARK(BM_NaiveReplaceLoop)->Arg(1)->Arg(2)->ArgNames({"mode"})->Unit(benchmark::kMillisecond)->Iterations(3);

// A named function, so that a profiler can collect the keystrokes alone
// (valgrind --tool=callgrind --toggle-collect='*keystroke*').
[[gnu::noinline]] void keystroke(QPlainTextEdit* pane, bool insert)
{
    // Typing happens at the pane's current cursor; insert and delete alternate, so after each pair
    // the text and cursor are back as they started.
    QTextCursor k = pane->textCursor();
    if (insert)
        k.insertText(QStringLiteral("E"));
    else
        k.deletePreviousChar();
}

// One keystroke in the upper pane: change event, dictionary reload, both pane writes,
// prosign pass.
void BM_KeystrokePath(benchmark::State& state)
{
    MainWindowFixture f(shippedFile(QStringLiteral("en.ini")));
    f.installShipped({QStringLiteral("pros.dic"), QStringLiteral("MorseInt.dic")});
    // One listed dictionary, number 1, matching the count written here.
    f.settings->write(QStringLiteral("Dics"), QStringLiteral("DCount"), QStringLiteral("1"));
    f.listDictionary(1, f.app.path(QStringLiteral("MorseInt.dic")), QStringLiteral("Morse"));
    frmMain& w = f.open();
    w.show();
    w.txtTop->setPlainText(englishText(state.range(0)));
    QTextCursor c = w.txtTop->textCursor();
    // The cursor sits mid-text; QTextCursor positions are int, hence the cast.
    c.setPosition(static_cast<int>(state.range(0) / 2));
    w.txtTop->setTextCursor(c);
    w.ActivatePane(w.txtTop);
    int i = 0;
    // Odd iterations insert an E, even ones delete it.
    for (auto _ : state)
        keystroke(w.txtTop, ++i & 1);
    // Any message the fixture recorded means the path failed; the first one is reported.
    if (!f.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(f.messages.shown.first().text));
    // Each keystroke counts the whole pane, two bytes per character.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_KeystrokePath)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
