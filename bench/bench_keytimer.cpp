// The key emulator's clock: how evenly a precise Qt timer ticks at a dot length of 120, 30
// and 4 ms (10, 40 and 300 words per minute), with the machine idle and with a thread
// keeping another core busy; and how many ticks a timer loses when its handler is slow
// now and then, against what the tick clock counts.
//
// The three dot lengths run at once, each timer in its own thread and event loop, for the
// time the 120 ms timer needs for its ticks (500 by default; TONVIK_KEYTIMER_TICKS
// changes it), idle and then busy, so a full run takes about two minutes. Counters, in milliseconds unless
// named otherwise: err_p50, err_p99, err_max are the tick-to-tick error |interval - dot|;
// drift_us is the average period minus the dot; lost counts dot lengths that passed without
// a timer event; clock_gap is the dot lengths passed minus the ticks the tick clock counted.
#include "key/TickClock.h"
#include "key/gui/KeyEmulator.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kDots[] = {120, 30, 4};

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int baseTicks()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TONVIK_KEYTIMER_TICKS", &ok);
    return ok && n > 0 ? n : 500;
}

struct Stats {
    int dotMs = 0;
    int ticks = 0;
    double seconds = 0;
    double p50 = 0, p99 = 0, max = 0; // ms
    double driftUs = 0;
    qint64 lost = 0;
    qint64 clockGap = 0;
};

// Runs one precise timer in the calling thread's event loop until `durationMs` has passed.
// Every `stallEvery`-th tick the handler blocks for `stallMs`, as a slow translation would.
Stats runTimer(int dotMs, int durationMs, int stallEvery = 0, int stallMs = 0)
{
    std::vector<qint64> stamps;
    stamps.reserve(size_t(durationMs / dotMs) + 16);
    TickClock clock;
    qint64 counted = 0;
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(dotMs);
    const qint64 start = nowNs();
    const qint64 end = start + qint64(durationMs) * 1'000'000;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 t = nowNs();
        stamps.push_back(t);
        counted += clock.due(t, KeyEmulator::MaxCatchUpTicks);
        if (stallEvery > 0 && stamps.size() % size_t(stallEvery) == 0)
            QThread::msleep(ulong(stallMs));
        if (t >= end)
            loop.quit();
    });
    clock.start(start, dotMs);
    timer.start();
    loop.exec();

    Stats s;
    s.dotMs = dotMs;
    s.ticks = int(stamps.size());
    const qint64 last = stamps.back();
    s.seconds = double(last - start) / 1e9;
    std::vector<double> errors;
    errors.reserve(stamps.size());
    qint64 previous = start;
    for (qint64 t : stamps) {
        errors.push_back(std::abs(double(t - previous) / 1e6 - dotMs));
        previous = t;
    }
    std::sort(errors.begin(), errors.end());
    auto at = [&](double q) { return errors[std::min(errors.size() - 1, size_t(q * double(errors.size())))]; };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.max = errors.back();
    s.driftUs = (double(last - start) / double(stamps.size()) - dotMs * 1e6) / 1e3;
    // Dot lengths passed by the last event, to the nearest: that event may come a hair early.
    const qint64 passed = std::llround(double(last - start) / (dotMs * 1e6));
    s.lost = passed - qint64(stamps.size());
    s.clockGap = passed - counted;
    return s;
}

// All three dot lengths at once, each in a thread of its own; optionally with a thread
// spinning to keep another core busy.
std::map<int, Stats> measure(bool busy)
{
    std::atomic<bool> spinning{busy};
    std::thread spinner;
    if (busy) {
        spinner = std::thread([&] {
            volatile quint64 x = 0;
            while (spinning.load(std::memory_order_relaxed))
                x = x * 6364136223846793005ULL + 1;
        });
    }
    const int durationMs = baseTicks() * kDots[0];
    std::map<int, Stats> results;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<Stats> out(std::size(kDots));
    for (size_t i = 0; i < std::size(kDots); ++i) {
        threads.emplace_back(QThread::create([&out, i, durationMs] { out[i] = runTimer(kDots[i], durationMs); }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    spinning = false;
    if (spinner.joinable())
        spinner.join();
    for (const Stats& s : out)
        results[s.dotMs] = s;
    return results;
}

const Stats& cached(bool busy, int dotMs)
{
    static std::map<bool, std::map<int, Stats>> runs;
    if (!runs.count(busy))
        runs[busy] = measure(busy);
    return runs[busy][dotMs];
}

void report(benchmark::State& state, const Stats& s)
{
    for (auto _ : state)
        state.SetIterationTime(s.seconds);
    state.counters["ticks"] = s.ticks;
    state.counters["err_p50"] = s.p50;
    state.counters["err_p99"] = s.p99;
    state.counters["err_max"] = s.max;
    state.counters["drift_us"] = s.driftUs;
    state.counters["lost"] = double(s.lost);
    state.counters["clock_gap"] = double(s.clockGap);
}

void BM_KeyTimer(benchmark::State& state)
{
    report(state, cached(state.range(1) != 0, int(state.range(0))));
}
BENCHMARK(BM_KeyTimer)
    ->ArgNames({"dot_ms", "busy"})
    ->Args({120, 0})
    ->Args({30, 0})
    ->Args({4, 0})
    ->Args({120, 1})
    ->Args({30, 1})
    ->Args({4, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A handler that blocks for 2.5 dots on every 50th tick: the plain timer loses ticks, the
// tick clock counts them all.
void BM_KeyTimerSlowHandler(benchmark::State& state)
{
    const int dotMs = int(state.range(0));
    report(state, runTimer(dotMs, 500 * dotMs, 50, dotMs * 5 / 2));
}
BENCHMARK(BM_KeyTimerSlowHandler)
    ->ArgNames({"dot_ms"})
    ->Arg(4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
