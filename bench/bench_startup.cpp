// Start-up. BM_StartupToShown: in this process, from creating the main window to the window
// shown, with the shipped data. BM_StartupVersusBareWindow: the whole programs, Tonvik and
// the bare Qt window of bare_window.cpp, each started TONVIK_STARTUP_RUNS times (15 by
// default) in turn, from starting the process to its window's first paint; it reports both
// medians in milliseconds and their ratio. The programs run offscreen unless
// TONVIK_STARTUP_PLATFORM names another platform (xcb on a real display);
// TONVIK_STARTUP_PROGRAM starts another build of Tonvik (with its data files beside it).
#include "BenchMain.h"
#include "app/Startup.h"
#include "common/MainWindowFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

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

// Milliseconds from starting the program to its "shown <ns>" line; -1 when it printed none.
double timeToShown(const QString& program, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("shown ");
    if (at < 0)
        return -1;
    bool ok = false;
    const qint64 shown = out.mid(at + 6).trimmed().toLongLong(&ok);
    const qint64 started = std::chrono::duration_cast<std::chrono::nanoseconds>(start).count();
    return ok ? double(shown - started) / 1e6 : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_StartupVersusBareWindow(benchmark::State& state)
{
    const QString tonvik = qEnvironmentVariable("TONVIK_STARTUP_PROGRAM", QStringLiteral(TONVIK_APP_DIR "/tonvik"));
    const QString bare = QStringLiteral(TONVIK_APP_DIR "/bare_window");
    QTemporaryDir config; // Tonvik's settings: the first run makes them, as on a first start
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TONVIK_REPORT_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               qEnvironmentVariable("TONVIK_STARTUP_PLATFORM", QStringLiteral("offscreen")));
    bool ok = false;
    const int runs = std::max(1, qEnvironmentVariableIntValue("TONVIK_STARTUP_RUNS", &ok));
    std::vector<double> tonvikMs, bareMs;
    for (auto _ : state) {
        // One start each that is not counted: settings made, files in the page cache.
        if (timeToShown(bare, env) < 0 || timeToShown(tonvik, env) < 0) {
            state.SkipWithError("a program did not report its window shown");
            return;
        }
        for (int i = 0; i < (ok ? runs : 15); ++i) {
            bareMs.push_back(timeToShown(bare, env));
            tonvikMs.push_back(timeToShown(tonvik, env));
        }
        state.SetIterationTime(median(tonvikMs) / 1e3);
    }
    const auto failed = [](const std::vector<double>& v) {
        return std::any_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
    };
    if (failed(bareMs) || failed(tonvikMs))
        state.SkipWithError("a program did not report its window shown");
    state.counters["bare_ms"] = median(bareMs);
    state.counters["tonvik_ms"] = median(tonvikMs);
    state.counters["ratio"] = median(tonvikMs) / median(bareMs);
}
BENCHMARK(BM_StartupVersusBareWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
