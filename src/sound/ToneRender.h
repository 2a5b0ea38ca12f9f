#pragma once

#include "MorseTiming.h"

#include <QtGlobal>

namespace MorseSound
{

// How a tone sounds: its pitch, its loudness (0 to 1 of full scale) and the raised-cosine
// rise and fall at its edges, which keep the key from clicking.
struct Tone {
    int sampleRate = 48000;
    double pitchHz = 700;
    double volume = 0.5;
    double rampMs = 5;

    // Samples in one rise or fall, at least one.
    int rampSamples() const;
};

// Fills `out` with samples [from, from + count) of the schedule's sound, 16-bit signed.
// Each tone starts at phase 0 and rises and falls within its own length (a tone shorter than
// two ramps rises for half of it and falls for the other half), so every tone begins and ends
// at silence. Past the end of the schedule the samples are silence.
void render(const QList<Segment>& segments, const Tone& tone, qint64 from, qsizetype count, qint16* out);

// The tone of a key held by hand: it rises when the key goes down and falls when it comes
// up, wherever in a rise or fall that happens, with no jump in the wave.
class KeyTone
{
public:
    explicit KeyTone(const Tone& tone = {});

    void setTone(const Tone& tone);
    void setKeyDown(bool down) { m_down = down; }
    bool keyDown() const { return m_down; }
    // Whether the next sample is silence with the key up.
    bool silent() const { return !m_down && m_envelopeStep == 0; }
    // The next `count` samples, added to what `out` holds (saturating).
    void mixInto(qint16* out, qsizetype count);

private:
    Tone m_tone;
    bool m_down = false;
    int m_envelopeStep = 0; // 0 silent .. rampSamples full
    double m_phase = 0;     // radians
};

} // namespace MorseSound
