// The help viewer's start as a whole process: from starting "Help/lanterna.exe" on a built
// help archive to its first page painted (asked to, the viewer says so and ends). The goal is
// 300 ms. Offscreen by default; LANTERNA_BENCH_PLATFORM=xcb times it on an X server.
#include "BenchMain.h"

#include <QElapsedTimer>
#include <QProcess>

namespace
{

void BM_ViewerFirstPage(benchmark::State& state, const char* archive)
{
    const QString viewer = QStringLiteral(TONVIK_APP_DIR "/Help/lanterna.exe");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANTERNA_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               qEnvironmentVariable("LANTERNA_BENCH_PLATFORM", QStringLiteral("offscreen")));
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(viewer, {QStringLiteral(TONVIK_APP_DIR "/Help/") + QString::fromLatin1(archive)});
        // The viewer writes "shown" once its first page is painted; its ending is not timed.
        QByteArray out;
        while (!out.contains("shown") && process.waitForReadyRead(10000))
            out += process.readAllStandardOutput();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        if (!out.contains("shown") || !process.waitForFinished(10000) || process.exitCode() != 0) {
            state.SkipWithError("the viewer did not show its first page");
            break;
        }
        worst = std::max(worst, ms);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK_CAPTURE(BM_ViewerFirstPage, English, "TonvikHelpen.7z")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ViewerFirstPage, Russian, "TonvikHelpRu.7z")->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
