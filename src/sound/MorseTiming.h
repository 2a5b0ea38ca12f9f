#pragma once

#include <QList>
#include <QStringView>

// The time plan of sounding Morse: which stretches of samples hold a tone and which hold
// silence, and which stretch of the pane's text each one came from.
namespace MorseSound
{

// What the pane's text says, in order: a sign, or a gap longer than the one between the
// signs of a letter (which needs no mark: two signs in a row are of one letter).
enum class Sign : quint8 { Dot, Dash, LetterGap, WordGap };

struct Element {
    Sign sign = Sign::Dot;
    qsizetype from = 0; // the element's characters in the text
    qsizetype to = 0;
    bool operator==(const Element&) const = default;
};

// The two ways the shipped dictionaries write Morse. Key: one space between the signs of a
// letter, three between letters, seven between words (". -   - . . ."). Written: the signs of
// a letter together, one space between letters, " / " or two or more spaces between words
// (".- -...").
enum class Notation : quint8 { Key, Written };

// The elements of `text` in one notation. A line end counts as a word gap; any character
// that is no sign or space ends the letter before it. Gaps that meet merge into the longer
// one, and gaps before the first sign are dropped (nothing sounds before it).
QList<Element> readElements(QStringView text, Notation notation);

// The rate: the characters at `wpm`, the gaps between characters and words stretched so that
// the whole runs at `farnsworthWpm` when that is slower (0 or a rate not below `wpm` leaves
// the standard spacing). One dot is 1200 / wpm ms; "PARIS " is exactly 50 dots.
struct Timing {
    double wpm = 20;
    double farnsworthWpm = 0;

    double unitMs() const { return 1200.0 / wpm; }
    bool stretched() const { return farnsworthWpm > 0 && farnsworthWpm < wpm; }
    // The standard Farnsworth rule: "PARIS " holds 31 dots of signs and the gaps within its
    // letters, sent at `wpm`, and 19 dots of gaps between letters and words, which take
    // what is left of the 60 / farnsworthWpm seconds of a word.
    double letterGapMs() const { return stretched() ? 3.0 * spacingUnitMs() : 3.0 * unitMs(); }
    double wordGapMs() const { return stretched() ? 7.0 * spacingUnitMs() : 7.0 * unitMs(); }

private:
    double spacingUnitMs() const { return (60000.0 / farnsworthWpm - 31.0 * unitMs()) / 19.0; }
};

// One stretch of the sound, in samples.
struct Segment {
    qint64 start = 0;
    qint64 length = 0;
    bool tone = false;
    qsizetype from = 0; // the text the stretch sounds (a gap within a letter: the sign before)
    qsizetype to = 0;
};

// The stretches for the elements at `sampleRate`, back to back from sample 0. Their bounds
// are the exact times rounded to a sample, so no rounding adds up over a long text.
QList<Segment> schedule(const QList<Element>& elements, const Timing& timing, int sampleRate);

// The number of samples the schedule fills.
inline qint64 totalSamples(const QList<Segment>& segments)
{
    return segments.isEmpty() ? 0 : segments.constLast().start + segments.constLast().length;
}

// The segment that holds `sample`, or -1 past the end.
qsizetype segmentAt(const QList<Segment>& segments, qint64 sample);

} // namespace MorseSound
