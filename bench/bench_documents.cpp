// Opening documents into the main window, from the command to both panes filled, and the
// MRC timing-text conversions. Sizes double from 1.25 MB to 10 MB so that the growth of
// the time can be read off directly.
#include "BenchMain.h"
#include "common/MainWindowFixture.h"
#include "doc/DocumentFile.h"
#include "doc/MrcCodec.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <ctime>

namespace {

// Typed qint64 so that sizes built from it, such as 10 * MB and the doubling in sizes(), are
// computed in 64 bits.
constexpr qint64 MB = 1024 * 1024;

// 1.25, 2.5, 5 and 10 MB.
void sizes(benchmark::internal::Benchmark* b)
{
    // MB * 5 / 4 is 1 310 720 bytes; doubling gives 2 621 440, 5 242 880 and 10 485 760, and the
    // next step, 20 971 520, passes 10 * MB and ends the loop.
    for (qint64 size = MB * 5 / 4; size <= 10 * MB; size *= 2)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond);
}

// The first 26 rows are the letters A to Z, which mrcDocument relies on by drawing only indices
// below 26; the Window fixture writes every row, digits included, into its dictionary.
const char* const kMorse[][2] = {
    {"A", ".-"},    {"B", "-..."},  {"C", "-.-."},  {"D", "-.."},   {"E", "."},     {"F", "..-."},  {"G", "--."},
    {"H", "...."},  {"I", ".."},    {"J", ".---"},  {"K", "-.-"},   {"L", ".-.."},  {"M", "--"},    {"N", "-."},
    {"O", "---"},   {"P", ".--."},  {"Q", "--.-"},  {"R", ".-."},   {"S", "..."},   {"T", "-"},     {"U", "..-"},
    {"V", "...-"},  {"W", ".--"},   {"X", "-..-"},  {"Y", "-.--"},  {"Z", "--.."},  {"0", "-----"}, {"1", ".----"},
    {"2", "..---"}, {"3", "...--"}, {"4", "....-"}, {"5", "....."}, {"6", "-...."}, {"7", "--..."}, {"8", "---.."},
    {"9", "----."},
};

// Upper-case words in lines of about 60 characters, CR LF between lines.
QByteArray plainDocument(qint64 size)
{
    QRandomGenerator rng(7);
    QByteArray out;
    out.reserve(size + 80);
    int column = 0;
    // Whole words are appended until the buffer reaches size, so it can overshoot by a word and a
    // separator; reserve(size + 80) covers that, and truncate cuts back to exactly size bytes.
    while (out.size() < size) {
        const int len = 2 + static_cast<int>(rng.bounded(7));
        for (int i = 0; i < len; ++i)
            out.append(static_cast<char>('A' + rng.bounded(26)));
        column += len;
        // column counts letters plus one per space, so the break comes after the word that takes
        // it past 60, for example 58 + 8 = 66.
        if (column > 60) {
            out.append("\r\n");
            column = 0;
        } else {
            out.append(' ');
            ++column;
        }
    }
    out.truncate(size);
    return out;
}

// Timing text as the key emulator's Morse is written: elements one unit apart, letters
// three units, words seven.
QByteArray mrcDocument(qint64 size)
{
    QRandomGenerator rng(11);
    QByteArray out;
    out.reserve(size + 200);
    int letters = 0;
    while (out.size() < size) {
        // A fixed seed makes every run see the same text, so timings across sizes compare like
        // with like.
        const QByteArray code(kMorse[rng.bounded(26)][1]);
        for (qsizetype i = 0; i < code.size(); ++i) {
            if (i > 0)
                out.append(' ');
            // Elements of one letter are joined by a single space, so "A" (".-") becomes "1 111".
            out.append(code[i] == '.' ? "1" : "111");
        }
        ++letters;
        // Every 40th letter ends the line with CR LF instead of a gap; otherwise about one gap in
        // five is the seven-zero word gap.
        if (letters % 40 == 0)
            out.append("\r\n");
        else
            out.append(rng.bounded(5) == 0 ? "0000000" : "000");
    }
    // Cutting to size can end the text inside a letter or a line end.
    out.truncate(size);
    return out;
}

// CLOCK_PROCESS_CPUTIME_ID sums the time of every thread in the process; 1 s and 500 000 000 ns
// give 1500 ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A shown main window over a temporary program folder with a Morse dictionary and pros.dic.
struct Window : MainWindowFixture {
    frmMain* w = nullptr;

    Window() : MainWindowFixture("[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\n")
    {
        QByteArray dic;
        // Each entry becomes two lines, letter then code, for example "A\r\n.-\r\n".
        for (const auto& pair : kMorse)
            dic += QByteArray(pair[0]) + "\r\n" + pair[1] + "\r\n";
        app.write(QStringLiteral("pros.dic"), "<AR>\r\n.-.-.\r\n");
        installDictionaries({{QStringLiteral("morse.dic"), dic}});
        w = &open();
        w->show();
    }

    QString write(const QString& name, const QByteArray& bytes) const { return app.write(name, bytes); }
};

void openDocument(benchmark::State& state, const QString& name, const QByteArray& bytes)
{
    Window win;
    const QString path = win.write(name, bytes);
    double allThreads = 0;
    for (auto _ : state) {
        // The reset runs untimed: IsChanged is cleared before FileNew so each round starts from
        // the same unchanged state, and the scripted answer supplies the path FileOpen asks for.
        state.PauseTiming();
        win.w->IsChanged = false;
        win.w->FileNew();
        win.dialogs.answers = {path};
        // The CPU reading is taken while timing is paused, so it brackets only the timed FileOpen
        // and not the reset.
        const double cpuBefore = processCpuMs();
        state.ResumeTiming();
        win.w->FileOpen(); // returns with both panes filled
        state.PauseTiming();
        allThreads += processCpuMs() - cpuBefore;
        state.ResumeTiming();
    }
    // The CPU time of every thread (the column "CPU" counts this thread's only).
    state.counters["cpu_all_threads_ms"] = allThreads / double(state.iterations());
    if (!win.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(win.messages.shown.first().text));
    // A pane left empty fails the run even when no message was shown.
    if (win.w->txtTop->document()->isEmpty() || win.w->txtBottom->document()->isEmpty())
        state.SkipWithError("a pane stayed empty");
    state.counters["passive_chars"] = win.w->txtBottom->document()->characterCount();
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OpenPlainDocument(benchmark::State& state)
{
    openDocument(state, QStringLiteral("doc.txt"), plainDocument(state.range(0)));
}
BENCHMARK(BM_OpenPlainDocument)->Apply(sizes)->Iterations(3);

void BM_OpenMrcDocument(benchmark::State& state)
{
    openDocument(state, QStringLiteral("doc.mrc"), mrcDocument(state.range(0)));
}
BENCHMARK(BM_OpenMrcDocument)->Apply(sizes)->Iterations(3);

// Saving the 10 MB plain document back (pane to file text, encoding check, write).
void BM_SavePlainDocument(benchmark::State& state)
{
    Window win;
    // The document is opened once before the loop, so each timed FileSave writes the same text
    // back to the same path.
    const QString path = win.write(QStringLiteral("doc.txt"), plainDocument(state.range(0)));
    win.dialogs.answers = {path};
    win.w->FileOpen();
    for (auto _ : state)
        win.w->FileSave();
    if (!win.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(win.messages.shown.first().text));
    // range(0) is the generated document's size in bytes, counted once per save.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SavePlainDocument)->Arg(10 * MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EncodeMrc(benchmark::State& state)
{
    const QString file = QString::fromLatin1(mrcDocument(state.range(0)));
    // Decoding sits outside the loop, so only EncodeMrc is timed, on the pane text the decoder
    // produces; fromLatin1 maps each byte to one character, so the pane starts from range(0)
    // characters.
    const QString pane = DecodeMrc(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeMrc(pane));
    state.SetBytesProcessed(state.iterations() * pane.size());
}
BENCHMARK(BM_EncodeMrc)->Apply(sizes);

void BM_DecodeMrc(benchmark::State& state)
{
    const QString file = QString::fromLatin1(mrcDocument(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeMrc(file));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_DecodeMrc)->Apply(sizes);

// Reading alone: bytes, encoding detection, line ends, pane text.
void BM_ReadDocument(benchmark::State& state)
{
    // The file is written with QFile into a temporary folder, with no window or fixture; a short
    // write stops the program through qFatal.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/doc.txt");
    QFile f(path);
    const QByteArray bytes = plainDocument(state.range(0));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    for (auto _ : state) {
        // Both the read and the conversion to pane text are inside the loop, and DoNotOptimize
        // keeps the result from being discarded.
        const DocumentFile::Content c = DocumentFile::read(path);
        benchmark::DoNotOptimize(DocumentFile::paneTextForOpening(c.text, path));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadDocument)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
