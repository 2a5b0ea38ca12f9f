/*
 * Turns Morse text into signs and gaps, then into back-to-back sample stretches of tone and
 * silence, and finds the stretch that holds a given sample. readElements feeds schedule, and
 * segmentAt searches schedule's output by start sample. That search needs the segments in rising
 * order with no holes, which schedule keeps by starting each one where the last ended.
 */
#include "MorseTiming.h"

#include <algorithm>
#include <cmath>

namespace MorseSound
{

namespace
{

bool isSign(QChar c)
{
    return c == u'.' || c == u'-';
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Adds a gap after the last element, merging it with a gap already there.
void addGap(QList<Element>& out, Sign gap, qsizetype from, qsizetype to)
{
    if (out.isEmpty())
        return;
    Element& last = out.last();
    // A word gap wins over a letter gap, and the merged gap keeps its first start and reaches to
    // the newer end. Example in Key notation: "-  ?" gives one letter gap over characters 1 to 4.
    if (last.sign == Sign::LetterGap || last.sign == Sign::WordGap) {
        if (gap == Sign::WordGap)
            last.sign = Sign::WordGap;
        last.to = to;
        return;
    }
    out.append({gap, from, to});
}

} // namespace

QList<Element> readElements(QStringView text, Notation notation)
{
    QList<Element> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (isSign(c)) {
            out.append({c == u'.' ? Sign::Dot : Sign::Dash, i, i + 1});
            ++i;
            continue;
        }
        if (c == u' ') {
            qsizetype end = i;
            while (end < n && text[end] == u' ')
                ++end;
            const qsizetype run = end - i;
            // A slash with its spaces is one word gap in the written notation.
            if (notation == Notation::Written && end < n && text[end] == u'/') {
                qsizetype after = end + 1;
                while (after < n && text[after] == u' ')
                    ++after;
                addGap(out, Sign::WordGap, i, after);
                i = after;
                continue;
            }
            // Example: ". -   -" reads Dot, Dash, a LetterGap over the three spaces, then Dash.
            // Any run of two to six spaces counts as a letter gap.
            if (notation == Notation::Key) {
                // One space parts the signs of a letter; from seven on the words.
                if (run >= 7)
                    addGap(out, Sign::WordGap, i, end);
                else if (run >= 2)
                    addGap(out, Sign::LetterGap, i, end);
            } else {
                // Example: ".-  -..." reads Dot, Dash, a WordGap over the two spaces, then Dash,
                // Dot, Dot, Dot.
                addGap(out, run >= 2 ? Sign::WordGap : Sign::LetterGap, i, end);
            }
            i = end;
            continue;
        }
        // Any other character counts as a letter gap, so stray text between signs still separates
        // letters.
        if (isLineEnd(c) || (notation == Notation::Written && c == u'/'))
            addGap(out, Sign::WordGap, i, i + 1);
        else
            addGap(out, Sign::LetterGap, i, i + 1);
        ++i;
    }
    return out;
}

QList<Segment> schedule(const QList<Element>& elements, const Timing& timing, int sampleRate)
{
    QList<Segment> out;
    // Each element gives at most two segments, because a sign can be preceded by a one-unit
    // silence.
    out.reserve(elements.size() * 2);
    const double unit = timing.unitMs();
    const double perMs = sampleRate / 1000.0;
    double nowMs = 0;
    qint64 nowSample = 0;
    // Each end is rounded from the exact running time, not from summed rounded lengths. At 20 wpm
    // and 48000 Hz a dot is 60 ms, so 2880 samples.
    auto add = [&](double ms, bool tone, qsizetype from, qsizetype to) {
        nowMs += ms;
        const qint64 end = std::llround(nowMs * perMs);
        out.append({nowSample, end - nowSample, tone, from, to});
        nowSample = end;
    };
    bool afterSign = false;
    for (const Element& e : elements) {
        switch (e.sign) {
        case Sign::Dot:
        case Sign::Dash:
            // Only two signs in a row get this silence; after a gap, the gap itself already
            // separates them.
            if (afterSign)
                add(unit, false, out.constLast().from, out.constLast().to);
            add(e.sign == Sign::Dot ? unit : 3 * unit, true, e.from, e.to);
            afterSign = true;
            break;
        case Sign::LetterGap:
            add(timing.letterGapMs(), false, e.from, e.to);
            afterSign = false;
            break;
        case Sign::WordGap:
            add(timing.wordGapMs(), false, e.from, e.to);
            afterSign = false;
            break;
        }
    }
    return out;
}

qsizetype segmentAt(const QList<Segment>& segments, qint64 sample)
{
    // upper_bound finds the first segment that starts after `sample`, so the one before it is the
    // only candidate. A sample at or past that segment's end gives -1.
    auto it = std::upper_bound(segments.cbegin(), segments.cend(), sample,
                               [](qint64 s, const Segment& seg) { return s < seg.start; });
    if (it == segments.cbegin())
        return -1;
    --it;
    return sample < it->start + it->length ? it - segments.cbegin() : -1;
}

} // namespace MorseSound
