// A large dictionary in the dictionary editor: from Open to the window shown with both lists
// filled, and Save writing it back. Sizes run from 25 000 to 100 000 lines (the goal: 100 000
// lines open in under a second); the saved file must equal the file opened, byte for byte.
#include "BenchMain.h"
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "dict/core/DicRows.h"
#include "dict/frmEditDic.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QRandomGenerator>

namespace
{

void sizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {25000, 50000, 100000})
        b->Arg(lines);
    b->Unit(benchmark::kMillisecond);
}

// A dictionary as the editor would save it: upper-case words, Latin and Cyrillic (in
// Windows-1251), each followed by a Morse-like code, CR LF after every line.
QByteArray dictionary(int lines)
{
    QRandomGenerator rng(5);
    QByteArray out;
    out.reserve(lines * 12);
    for (int i = 0; i < lines; ++i) {
        const int len = 1 + static_cast<int>(rng.bounded(8));
        for (int k = 0; k < len; ++k) {
            if (i % 2 == 0)
                out.append(static_cast<char>(rng.bounded(2) ? 'A' + rng.bounded(26) : 0xC0 + rng.bounded(32)));
            else
                out.append(rng.bounded(2) ? '.' : '-');
        }
        out.append("\r\n");
    }
    return out;
}

struct Editing : MainWindowFixture {
    FakeMainWindow main{context()};
    QString path;
    QByteArray bytes;

    explicit Editing(int lines) : bytes(dictionary(lines))
    {
        path = app.write(QStringLiteral("big.dic"), bytes);
        listDictionary(1, path, QStringLiteral("Big"));
        settings->write(QStringLiteral("Dics"), QStringLiteral("DCount"), QStringLiteral("1"));
    }

    QByteArray saved() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

void BM_OpenInEditor(benchmark::State& state)
{
    Editing e(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        frmEditDic editor(e.main, 1);
        if (!editor.Open())
            state.SkipWithError("the editor did not open");
        editor.show();
        QApplication::processEvents(); // laid out and painted
        rows = editor.lstDic[1]->count();
    }
    if (rows != state.range(0) / 2 || !e.messages.shown.isEmpty())
        state.SkipWithError("not every row was loaded");
    state.counters["rows"] = rows;
    state.SetBytesProcessed(state.iterations() * e.bytes.size());
}
BENCHMARK(BM_OpenInEditor)->Apply(sizes)->Iterations(3);

void BM_SaveFromEditor(benchmark::State& state)
{
    Editing e(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        frmEditDic editor(e.main, 1);
        editor.Open();
        state.ResumeTiming();
        editor.Save();
    }
    if (e.saved() != e.bytes)
        state.SkipWithError("the saved file differs from the file opened");
    if (!e.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(e.messages.shown.first().text));
    state.SetBytesProcessed(state.iterations() * e.bytes.size());
}
BENCHMARK(BM_SaveFromEditor)->Apply(sizes)->Iterations(3);

// The editor's reading alone, without the window.
void BM_ReadRows(benchmark::State& state)
{
    Editing e(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DicRows::read(e.path));
    state.SetBytesProcessed(state.iterations() * e.bytes.size());
}
BENCHMARK(BM_ReadRows)->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
