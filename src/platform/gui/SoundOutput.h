#pragma once

#include "sound/MorseTiming.h"
#include "sound/ToneRender.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The program's one sound output: a PulseAudio stream (PipeWire serves the same clients) fed
// from a thread of its own in small chunks, so that the key's tone follows the key within a
// few milliseconds. It sounds the key's tone and, mixed with it, Morse being played.
//
// Starting never blocks: the thread connects to the server. Without a server or a device the
// output goes silent, tells so once through `unavailable`, and every call stays harmless.
class SoundOutput : public QObject
{
    Q_OBJECT

public:
    static constexpr int SampleRate = 48000;
    // One chunk, 1 ms: how often the thread looks at the key.
    static constexpr int ChunkFrames = 48;
    // What the server is asked to keep queued.
    static constexpr int TargetLatencyUs = 3000;

    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // Opens the stream on the output thread unless it is open or known to be unavailable.
    void start();
    // Closes the stream without waiting for it (a server may take a second to let go, and
    // the caller is the interface); a later start opens another.
    void stop();
    bool started() const { return m_current.thread.joinable(); }
    // False once the server could not be reached or the stream broke.
    bool available() const { return !m_failed.load(); }

    void setTone(const MorseSound::Tone& tone);
    MorseSound::Tone tone() const;
    // The key's tone: sounds from the next chunk on while the key is down.
    void setKeyDown(bool down);

    // Plays the stretches from sample `from` on; what was playing stops.
    void play(QList<MorseSound::Segment> segments, qint64 from);
    // Ends playing at once.
    void stopPlaying();
    bool playing() const { return m_playing.load(); }
    // The sample of the playing Morse that is sounding now (handed to the server less what
    // it holds queued); -1 when nothing plays.
    qint64 playingSample() const;

    // Figures for tests and benchmarks.
    struct Figures {
        quint64 framesHanded = 0;     // every frame written to the server
        quint64 keyDowns = 0;         // key-downs whose first tone sample reached the server
        qint64 lastKeyLatencyNs = -1; // the last of them: key event to first tone sample
                                      // handed, plus the server's reported latency
        qint64 serverLatencyUs = -1;  // the server's reported latency then
    };
    Figures figures() const;

Q_SIGNALS:
    // Once, from the output thread: the sound output does not work (the reason in the
    // server's words). The program goes on without sound.
    void unavailable(const QString& reason);
    // What `play` was given has been handed to the server in full.
    void playFinished();

private:
    // Each stream's thread has flags of its own, so that a stopped one can finish its last
    // call to the server while the next one runs.
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> quit = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    };
    void run(const std::atomic<bool>& quit);
    void joinRetired(bool all);

    Worker m_current;
    std::vector<Worker> m_retired; // stopped, finishing their last call
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_reported{false};

    std::atomic<bool> m_keyDown{false};
    std::atomic<qint64> m_keyDownAtNs{-1}; // a key-down not yet heard
    std::atomic<bool> m_playing{false};
    std::atomic<qint64> m_playingSample{-1};
    std::atomic<qint64> m_queuedFrames{0};

    mutable std::mutex m_mutex; // guards what follows
    MorseSound::Tone m_tone;
    bool m_toneChanged = true;
    std::shared_ptr<const QList<MorseSound::Segment>> m_segments;
    qint64 m_position = 0;
    quint64 m_playId = 0;
    Figures m_figures;
};
