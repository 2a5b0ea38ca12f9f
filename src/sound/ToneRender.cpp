#include "ToneRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MorseSound
{

namespace
{

constexpr double kFullScale = 32767.0;

qint16 clampSample(double v)
{
    return static_cast<qint16>(std::clamp(std::lround(v), -32767L, 32767L));
}

double riseAt(double k, double ramp)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * k / ramp);
}

} // namespace

int Tone::rampSamples() const
{
    return std::max(1, static_cast<int>(std::lround(rampMs * sampleRate / 1000.0)));
}

void render(const QList<Segment>& segments, const Tone& tone, qint64 from, qsizetype count, qint16* out)
{
    std::fill(out, out + count, qint16(0));
    qsizetype index = segmentAt(segments, from);
    if (index < 0)
        return;
    const double amplitude = std::clamp(tone.volume, 0.0, 1.0) * kFullScale;
    const double step = 2 * std::numbers::pi * tone.pitchHz / tone.sampleRate;
    const qint64 end = from + count;
    for (; index < segments.size(); ++index) {
        const Segment& s = segments[index];
        if (s.start >= end)
            break;
        if (!s.tone)
            continue;
        const qint64 first = std::max(from, s.start);
        const qint64 last = std::min(end, s.start + s.length);
        const double ramp = std::min<double>(tone.rampSamples(), s.length / 2.0);
        // A rotating phasor instead of a sine per sample: each tone starts it afresh, so its
        // error never grows beyond one tone's length.
        double k = static_cast<double>(first - s.start);
        double re = std::cos(step * k), im = std::sin(step * k);
        const double cr = std::cos(step), ci = std::sin(step);
        for (qint64 n = first; n < last; ++n, k += 1) {
            // The sample's middle decides its envelope: a ramp of r samples runs its r steps
            // between silence before the tone and full strength, the same on both edges.
            const double fromEnd = static_cast<double>(s.length) - k;
            double env = 1;
            if (k + 0.5 < ramp)
                env = riseAt(k + 0.5, ramp);
            else if (fromEnd - 0.5 < ramp)
                env = riseAt(fromEnd - 0.5, ramp);
            out[n - from] = clampSample(amplitude * env * im);
            const double nr = re * cr - im * ci;
            im = re * ci + im * cr;
            re = nr;
        }
    }
}

KeyTone::KeyTone(const Tone& tone) : m_tone(tone) {}

void KeyTone::setTone(const Tone& tone)
{
    m_tone = tone;
    m_envelopeStep = std::min(m_envelopeStep, tone.rampSamples());
}

void KeyTone::mixInto(qint16* out, qsizetype count)
{
    const int ramp = m_tone.rampSamples();
    const double amplitude = std::clamp(m_tone.volume, 0.0, 1.0) * kFullScale;
    const double step = 2 * std::numbers::pi * m_tone.pitchHz / m_tone.sampleRate;
    for (qsizetype i = 0; i < count; ++i) {
        if (m_down)
            m_envelopeStep = std::min(ramp, m_envelopeStep + 1);
        else if (m_envelopeStep > 0)
            --m_envelopeStep;
        if (m_envelopeStep == 0) {
            // Silent: the next tone starts again at phase 0.
            m_phase = 0;
            continue;
        }
        const double env = riseAt(m_envelopeStep, ramp);
        out[i] = clampSample(out[i] + amplitude * env * std::sin(m_phase));
        m_phase += step;
        if (m_phase > 2 * std::numbers::pi)
            m_phase -= 2 * std::numbers::pi;
    }
}

} // namespace MorseSound
