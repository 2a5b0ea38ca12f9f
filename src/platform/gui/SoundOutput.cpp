/*
 * Feeds the audio stream from a worker thread while the interface thread hands it state. The tone,
 * key and played segments go in under the mutex or through atomics. Once per 48-frame chunk, the
 * worker copies them, renders and mixes, writes the chunk to PulseAudio, then writes back the play
 * position and the figures. start launches a worker with its own quit and done flags. stop only
 * raises the flag and parks the worker among the retired, which are joined once done: at the next
 * start, or all of them at destruction.
 */
#include "SoundOutput.h"

#include <QMetaObject>
#include <chrono>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <vector>

namespace
{

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
    // Pinned to the stream's 48000 Hz here and again in setTone, whatever tone is passed, so
    // rendering and the stream agree on the rate.
    m_tone.sampleRate = SampleRate;
}

SoundOutput::~SoundOutput()
{
    stop();
    // stop leaves the worker among the retired, and joining all of them here keeps any thread from
    // outliving the object its lambda captured.
    joinRetired(true);
}

void SoundOutput::start()
{
    // A failed stream is never retried: once m_failed is set, start does nothing.
    if (m_current.thread.joinable() || m_failed)
        return;
    // Joins only the workers whose done flag is already set, so start does not wait on a thread
    // still inside a server call.
    joinRetired(false);
    m_current = Worker{};
    // The lambda keeps its own copies of the shared flags, so it can still set done after
    // m_current has been replaced by the next start.
    m_current.thread = std::thread([this, quit = m_current.quit, done = m_current.done] {
        run(*quit);
        *done = true;
    });
}

void SoundOutput::stop()
{
    if (!m_current.thread.joinable())
        return;
    *m_current.quit = true;
    // The thread is moved, not joined, so the caller does not block on the server; stopPlaying
    // then drops the segments so that a later start does not resume them.
    m_retired.push_back(std::move(m_current));
    m_current = Worker{};
    stopPlaying();
}

void SoundOutput::joinRetired(bool all)
{
    std::erase_if(m_retired, [all](Worker& w) {
        if (!all && !*w.done)
            return false;
        w.thread.join();
        return true;
    });
}

void SoundOutput::setTone(const MorseSound::Tone& tone)
{
    std::lock_guard lock(m_mutex);
    m_tone = tone;
    m_tone.sampleRate = SampleRate;
    m_toneChanged = true;
}

MorseSound::Tone SoundOutput::tone() const
{
    std::lock_guard lock(m_mutex);
    return m_tone;
}

void SoundOutput::setKeyDown(bool down)
{
    // The time is taken only on an up-to-down edge, and before the key flag is stored, matching
    // the worker's order of reading key first, then time.
    if (down && !m_keyDown)
        m_keyDownAtNs = nowNs();
    m_keyDown = down;
}

void SoundOutput::play(QList<MorseSound::Segment> segments, qint64 from)
{
    std::lock_guard lock(m_mutex);
    m_segments = std::make_shared<const QList<MorseSound::Segment>>(std::move(segments));
    m_position = from;
    // A new id stops a chunk the worker is rendering for the previous play from moving this play's
    // position.
    ++m_playId;
    m_playingSample = from;
    m_playing = true;
}

void SoundOutput::stopPlaying()
{
    std::lock_guard lock(m_mutex);
    m_segments.reset();
    ++m_playId;
    m_playing = false;
    m_playingSample = -1;
}

qint64 SoundOutput::playingSample() const
{
    return m_playing ? m_playingSample.load() : -1;
}

SoundOutput::Figures SoundOutput::figures() const
{
    std::lock_guard lock(m_mutex);
    return m_figures;
}

void SoundOutput::run(const std::atomic<bool>& quit)
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, SampleRate, 1};
    constexpr quint32 frameBytes = sizeof(qint16);
    pa_buffer_attr attr;
    attr.maxlength = quint32(-1);
    // e.g. 3000 µs at 48000 Hz is 144 frames, so tlength is 288 bytes; minreq is 48 frames, 96
    // bytes.
    attr.tlength = quint32(quint64(TargetLatencyUs) * SampleRate / 1000000) * frameBytes;
    attr.prebuf = quint32(-1);
    attr.minreq = ChunkFrames * frameBytes;
    attr.fragsize = quint32(-1);
    int error = 0;
    pa_simple* stream =
        pa_simple_new(nullptr, "Tonvik", PA_STREAM_PLAYBACK, nullptr, "Morse", &spec, nullptr, &attr, &error);
    // The exchange makes unavailable go out once across every worker; m_failed makes available()
    // false and blocks further starts.
    auto fail = [this](int code) {
        m_failed = true;
        if (!m_reported.exchange(true))
            Q_EMIT unavailable(QString::fromUtf8(pa_strerror(code)));
    };
    if (!stream) {
        fail(error);
        return;
    }

    MorseSound::KeyTone key;
    std::vector<qint16> chunk(ChunkFrames);
    while (!quit) {
        // Cleared every round, so a round with no segments and the key up writes silence.
        std::fill(chunk.begin(), chunk.end(), qint16(0));
        std::shared_ptr<const QList<MorseSound::Segment>> segments;
        qint64 position = 0;
        quint64 playId = 0;
        MorseSound::Tone tone;
        {
            std::lock_guard lock(m_mutex);
            // The key's generator is updated only when setTone marked a change; m_toneChanged
            // starts true, so the first round sets it.
            if (m_toneChanged) {
                key.setTone(m_tone);
                m_toneChanged = false;
            }
            tone = m_tone;
            segments = m_segments;
            position = m_position;
            playId = m_playId;
        }
        bool finished = false;
        if (segments) {
            MorseSound::render(*segments, tone, position, ChunkFrames, chunk.data());
            // e.g. 480 samples in all from position 432: 432 + 48 reaches 480, so this is the last
            // chunk.
            finished = position + ChunkFrames >= MorseSound::totalSamples(*segments);
        }
        // The key first, then its time: a key seen down has its time written already.
        const bool down = m_keyDown.load();
        const qint64 pressedAt = m_keyDownAtNs.load();
        const bool wasSilent = key.silent();
        key.setKeyDown(down);
        key.mixInto(chunk.data(), ChunkFrames);
        // True only on the chunk where the tone goes from silent to sounding while a press time is
        // pending; the latency figures are taken from that chunk's hand-over.
        const bool keyStarted = pressedAt >= 0 && wasSilent && !key.silent();

        if (pa_simple_write(stream, chunk.data(), chunk.size() * frameBytes, &error) < 0) {
            fail(error);
            break;
        }
        const qint64 handedAt = nowNs();
        bool ended = false;
        const pa_usec_t latency = pa_simple_get_latency(stream, &error);
        // Server latency in microseconds turned into frames: 2000 µs is 96 frames. An unknown
        // latency counts as nothing queued.
        const qint64 queued = latency == pa_usec_t(-1) ? 0 : qint64(latency) * SampleRate / 1000000;
        {
            std::lock_guard lock(m_mutex);
            m_figures.framesHanded += ChunkFrames;
            if (keyStarted) {
                qint64 expected = pressedAt;
                // Clears the time only if no newer press has replaced it meanwhile.
                m_keyDownAtNs.compare_exchange_strong(expected, -1);
                ++m_figures.keyDowns;
                m_figures.serverLatencyUs = latency == pa_usec_t(-1) ? -1 : qint64(latency);
                // e.g. pressed at 1,000,000 ns, handed at 1,800,000 ns, server latency 3000 µs:
                // 800,000 + 3,000,000 = 3,800,000 ns.
                m_figures.lastKeyLatencyNs = handedAt - pressedAt + qint64(latency) * 1000;
            } else if (!down && pressedAt >= 0) {
                // A press that came up before it sounded; a newer one keeps its time.
                qint64 expected = pressedAt;
                m_keyDownAtNs.compare_exchange_strong(expected, -1);
            }
            // Only the play that this chunk belonged to moves on.
            if (segments && playId == m_playId) {
                m_position = position + ChunkFrames;
                // The sample now sounding is the position handed less what the server holds, not
                // below 0: position 960 with 96 queued gives 864.
                m_playingSample = std::max<qint64>(0, m_position - queued);
                if (finished) {
                    m_segments.reset();
                    m_playing = false;
                    m_playingSample = -1;
                    ended = true;
                }
            }
        }
        // Queued so that playFinished reaches this object's thread, not the worker's.
        if (ended)
            QMetaObject::invokeMethod(this, &SoundOutput::playFinished, Qt::QueuedConnection);
    }
    // What is queued goes: stopping is at once.
    pa_simple_flush(stream, nullptr);
    pa_simple_free(stream);
}
