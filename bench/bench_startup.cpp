// The start-up from creating the main window to the window shown, with the shipped data.
#include "BenchMain.h"
#include "app/Startup.h"
#include "common/MainWindowFixture.h"


namespace {

void BM_StartupToShown(benchmark::State& state)
{
    MainWindowFixture f(shippedFile(QStringLiteral("en.ini")));
    const QStringList dictionaries{QStringLiteral("MorseInt.dic"), QStringLiteral("MorseRu.dic"), QStringLiteral("RuEnT.dic")};
    f.installShipped(dictionaries + QStringList{QStringLiteral("pros.dic")});
    for (int i = 1; i <= 3; ++i)
        f.listDictionary(i, f.app.path(dictionaries[i - 1]), QStringLiteral("Dictionary %1").arg(i));
    f.settings->write(QStringLiteral("Dics"), QStringLiteral("DCount"), QStringLiteral("3"));
    const AppContext ctx = f.context();
    for (auto _ : state) {
        frmMain w(ctx);
        Startup startup(w, QString());
        if (startup.run())
            state.SkipWithError("the start-up ended the program");
        w.show();
        QCoreApplication::processEvents();
    }
    if (!f.messages.shown.isEmpty())
        state.SkipWithError(qPrintable(f.messages.shown.first().text));
}
BENCHMARK(BM_StartupToShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
