// The sound output: how soon the key's tone reaches the sound server, for the output Tonvik
// uses (PulseAudio's API from a thread of its own, small chunks) and for Qt Multimedia's
// QAudioSink fed the same way from the event loop; and how long exporting the Morse of a
// 1 MB pane to a WAV file takes.
//
// Latency: from the key event to the first sample of its tone handed to the server, plus
// the latency the server reports for what is queued before it (Qt Multimedia reports none:
// there it is what its buffer holds). Run against a server with a null sink
// (scripts/start-sound-server.sh). Counters in milliseconds: p50, p99, max; server_ms is the
// reported part; missed counts presses of 15 ms whose tone had not begun when the key came up
// (they count as late by the press). TONVIK_SOUND_PRESSES sets the number of presses (300).
#include "BenchMain.h"
#include "platform/gui/AudioFile.h"
#include "platform/gui/SoundOutput.h"
#include "sound/MorseTiming.h"
#include "sound/ToneRender.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#ifdef TONVIK_QT_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#endif

namespace
{

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int presses()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TONVIK_SOUND_PRESSES", &ok);
    return ok && n > 0 ? n : 300;
}

void report(benchmark::State& state, std::vector<double> ms, double serverMs)
{
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    state.counters["p50"] = at(0.50);
    state.counters["p99"] = at(0.99);
    state.counters["max"] = ms.back();
    state.counters["server_ms"] = serverMs;
    state.counters["presses"] = double(ms.size());
}

void BM_SidetoneLatencyPulse(benchmark::State& state)
{
    SoundOutput out;
    out.start();
    for (int i = 0; i < 200 && out.figures().framesHanded < 4800 && out.available(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!out.available() || out.figures().framesHanded == 0) {
        state.SkipWithError("no sound server");
        return;
    }
    std::vector<double> ms;
    double serverMs = 0;
    auto* random = QRandomGenerator::global();
    for (auto _ : state) {
        for (int i = 0; i < presses(); ++i) {
            // Key up for a while, so the tone has fallen silent, at no fixed phase of the chunks.
            std::this_thread::sleep_for(std::chrono::microseconds(8000 + random->bounded(5000)));
            const quint64 before = out.figures().keyDowns;
            out.setKeyDown(true);
            for (int wait = 0; out.figures().keyDowns == before && wait < 20000; ++wait)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            if (out.figures().keyDowns == before) {
                state.SkipWithError("a key-down never sounded");
                return;
            }
            const SoundOutput::Figures f = out.figures();
            ms.push_back(double(f.lastKeyLatencyNs) / 1e6);
            serverMs = double(f.serverLatencyUs) / 1e3;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            out.setKeyDown(false);
        }
    }
    report(state, ms, serverMs);
}
BENCHMARK(BM_SidetoneLatencyPulse)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef TONVIK_QT_MULTIMEDIA
// QAudioSink in push mode with a buffer of the same 4 ms, topped up every millisecond from
// the event loop as a widget would.
void BM_SidetoneLatencyQtMultimedia(benchmark::State& state)
{
    QAudioFormat format;
    format.setSampleRate(SoundOutput::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        state.SkipWithError("no sound device");
        return;
    }
    QAudioSink sink(device, format);
    sink.setBufferSize(int(format.bytesForDuration(SoundOutput::TargetLatencyUs)));
    QIODevice* io = sink.start();
    if (!io) {
        state.SkipWithError("QAudioSink did not start");
        return;
    }
    MorseSound::Tone tone;
    tone.sampleRate = SoundOutput::SampleRate;
    MorseSound::KeyTone key(tone);
    std::vector<qint16> chunk(SoundOutput::ChunkFrames);
    const qint64 chunkBytes = qint64(chunk.size() * sizeof(qint16));

    std::vector<double> ms;
    qint64 pressedAt = -1;
    bool heard = true;
    int done = 0;
    int missed = 0;
    const int wanted = presses();
    QEventLoop loop;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    feed.setInterval(1);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        while (sink.bytesFree() >= chunkBytes) {
            std::fill(chunk.begin(), chunk.end(), qint16(0));
            const bool wasSilent = key.silent();
            key.setKeyDown(pressedAt >= 0);
            key.mixInto(chunk.data(), qsizetype(chunk.size()));
            io->write(reinterpret_cast<const char*>(chunk.data()), chunkBytes);
            if (!heard && wasSilent && !key.silent()) {
                heard = true;
                const qint64 queued = sink.bufferSize() - sink.bytesFree();
                ms.push_back(double(nowNs() - pressedAt) / 1e6 + double(format.durationForBytes(int(queued))) / 1e3);
            }
        }
    });
    QTimer keying;
    keying.setSingleShot(true);
    auto* random = QRandomGenerator::global();
    QObject::connect(&keying, &QTimer::timeout, [&] {
        if (pressedAt < 0) {
            pressedAt = nowNs();
            heard = false;
            keying.start(15);
        } else {
            // A press that never sounded while it was held counts as late by the whole press
            // at least.
            if (!heard) {
                ++missed;
                ms.push_back(double(nowNs() - pressedAt) / 1e6);
                heard = true;
            }
            pressedAt = -1;
            if (++done >= wanted)
                loop.quit();
            else
                keying.start(8 + int(random->bounded(5)));
        }
    });
    for (auto _ : state) {
        feed.start();
        keying.start(200); // let the stream settle first
        loop.exec();
    }
    sink.stop();
    if (ms.empty()) {
        state.SkipWithError("no tone reached the sink");
        return;
    }
    state.counters["buffer_bytes"] = double(sink.bufferSize());
    state.counters["missed"] = missed;
    report(state, ms, 0);
}
BENCHMARK(BM_SidetoneLatencyQtMultimedia)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// The Morse of a 1 MB pane in the key emulator's spacing ("PARIS " over and over) at 20 words
// per minute, written as a WAV file.
void BM_ExportMegabyteWav(benchmark::State& state)
{
    const QString word = QStringLiteral(". - - .   . -   . - .   . .   . . .       ");
    QString text;
    while (text.size() < 1024 * 1024)
        text += word;
    text.truncate(1024 * 1024);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pane.wav"));
    qint64 samples = 0;
    for (auto _ : state) {
        const QList<MorseSound::Segment> segments =
            MorseSound::schedule(MorseSound::readElements(text, MorseSound::Notation::Key), MorseSound::Timing{20, 0},
                                 AudioFile::SampleRate);
        samples = MorseSound::totalSamples(segments);
        MorseSound::Tone tone;
        std::atomic<bool> cancel{false};
        const AudioFile::Result result =
            AudioFile::write(path, AudioFile::Format::Wav, segments, tone, cancel, nullptr);
        if (result.outcome != AudioFile::Outcome::Written)
            state.SkipWithError(qPrintable(result.error));
        state.counters["file_GB"] = double(QFileInfo(path).size()) / 1e9;
        QFile::remove(path);
    }
    state.counters["audio_hours"] = double(samples) / AudioFile::SampleRate / 3600;
}
BENCHMARK(BM_ExportMegabyteWav)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv);
}
