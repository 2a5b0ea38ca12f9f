#include "sound/MorseNotation.h"
#include "sound/MorseTiming.h"
#include "sound/ToneRender.h"
#include "translate/mdlLexbind.h"

#include <QtTest>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace MorseSound;

namespace
{

// "PARIS " in the key emulator's spacing and as people write it.
const QString kParisKey = u". - - .   . -   . - .   . .   . . .       "_s;
const QString kParisWritten = u".--. .- .-. .. ... / "_s;

// The elements as ".", "-", "|" (letter gap) and "/" (word gap).
QString shape(const QList<Element>& elements)
{
    QString s;
    for (const Element& e : elements)
        s += QLatin1Char(".-|/"[static_cast<int>(e.sign)]);
    return s;
}

QList<Segment> plan(const QString& text, Notation n, Timing t, int rate)
{
    return schedule(readElements(text, n), t, rate);
}

qint64 maxStep(const std::vector<qint16>& s)
{
    qint64 most = 0;
    for (size_t i = 1; i < s.size(); ++i)
        most = std::max<qint64>(most, std::abs(qint64(s[i]) - s[i - 1]));
    return most;
}

// The largest step a sine of this tone can take from one sample to the next, with room for
// rounding.
double sineStep(const Tone& t)
{
    return t.volume * 32767.0 * 2 * std::numbers::pi * t.pitchHz / t.sampleRate + 2;
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBothNotations_data();
    void readsBothNotations();
    void parisLastsFiftyDots_data();
    void parisLastsFiftyDots();
    void renderedStretchesMatchThePlan();
    void rampsHaveNoJump_data();
    void rampsHaveNoJump();
    void keyToneHasNoJump();
    void farnsworthStretchesOnlyTheGaps();
    void ratesKeepTheParisLength_data();
    void ratesKeepTheParisLength();
    void notationOfTheShippedDictionaries_data();
    void notationOfTheShippedDictionaries();
};

void TestSound::readsBothNotations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("notation");
    QTest::addColumn<QString>("expected");
    const int key = int(Notation::Key), written = int(Notation::Written);
    QTest::newRow("key AB") << u". -   - . . ."_s << key << u".-|-..."_s;
    QTest::newRow("key word gap") << u". -       - . . ."_s << key << u".-/-..."_s;
    QTest::newRow("key two spaces part letters") << u". -  -"_s << key << u".-|-"_s;
    QTest::newRow("key signs together") << u".-   -"_s << key << u".-|-"_s;
    QTest::newRow("written AB") << u".- -..."_s << written << u".-|-..."_s;
    QTest::newRow("written slash") << u".- / -.-."_s << written << u".-/-.-."_s;
    QTest::newRow("written bare slash") << u".-/-"_s << written << u".-/-"_s;
    QTest::newRow("written two spaces") << u".-  -.-."_s << written << u".-/-.-."_s;
    QTest::newRow("line end is a word gap") << u".-\r\n-"_s << written << u".-/-"_s;
    QTest::newRow("leading gaps dropped, trailing kept") << u"   . -   "_s << key << u".-|"_s;
    QTest::newRow("other characters part letters") << u". . . <- - ->"_s << key << u"...|---|"_s;
    QTest::newRow("empty") << QString() << key << QString();
}

void TestSound::readsBothNotations()
{
    QFETCH(QString, text);
    QFETCH(int, notation);
    QFETCH(QString, expected);
    const QList<Element> elements = readElements(text, Notation(notation));
    QCOMPARE(shape(elements), expected);
    // Each element points at the characters it came from.
    for (const Element& e : elements) {
        if (e.sign == Sign::Dot || e.sign == Sign::Dash)
            QCOMPARE(text.mid(e.from, e.to - e.from), e.sign == Sign::Dot ? u"."_s : u"-"_s);
    }
}

void TestSound::parisLastsFiftyDots_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("notation");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("samples");
    // 3.000 s at 20 words per minute.
    QTest::newRow("key 48000") << kParisKey << int(Notation::Key) << 48000 << qint64(144000);
    QTest::newRow("written 48000") << kParisWritten << int(Notation::Written) << 48000 << qint64(144000);
    QTest::newRow("key 44100") << kParisKey << int(Notation::Key) << 44100 << qint64(132300);
    QTest::newRow("written 8000") << kParisWritten << int(Notation::Written) << 8000 << qint64(24000);
}

void TestSound::parisLastsFiftyDots()
{
    QFETCH(QString, text);
    QFETCH(int, notation);
    QFETCH(int, rate);
    QFETCH(qint64, samples);
    const QList<Segment> segments = plan(text, Notation(notation), Timing{20, 0}, rate);
    QCOMPARE(totalSamples(segments), samples);

    // P .--.  A .-  R .-.  I ..  S ...  and the word gap, in dots: tones and silences take turns.
    const int dots[] = {1, 1, 3, 1, 3, 1, 1, 3, 1, 1, 3, 3, 1, 1, 3, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 7};
    QCOMPARE(segments.size(), qsizetype(std::size(dots)));
    const qint64 dot = samples / 50;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        QCOMPARE(segments[i].tone, i % 2 == 0);
        QCOMPARE(segments[i].length, dots[i] * dot);
    }
}

void TestSound::renderedStretchesMatchThePlan()
{
    const Tone tone{48000, 610, 0.8, 5};
    const QList<Segment> segments = plan(kParisKey, Notation::Key, Timing{20, 0}, tone.sampleRate);
    std::vector<qint16> buffer(size_t(totalSamples(segments)));
    QCOMPARE(buffer.size(), size_t(144000));
    render(segments, tone, 0, qsizetype(buffer.size()), buffer.data());
    for (const Segment& s : segments) {
        const auto begin = buffer.begin() + s.start, end = begin + s.length;
        if (!s.tone) {
            QVERIFY2(std::all_of(begin, end, [](qint16 v) { return v == 0; }), "sound in a gap");
            continue;
        }
        // The tone reaches full strength and sounds up to its first and last sample.
        const auto loudest = *std::max_element(begin, end);
        QVERIFY(loudest > 0.97 * 0.8 * 32767);
        const auto isSound = [](qint16 v) { return v != 0; };
        const qint64 firstSound = std::find_if(begin, end, isSound) - begin;
        const qint64 lastSound =
            s.length - 1 -
            (std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), isSound) -
             std::make_reverse_iterator(end));
        QVERIFY(firstSound <= tone.rampSamples() / 8);
        QVERIFY(lastSound >= s.length - 1 - tone.rampSamples() / 8);
    }
    // Rendering in pieces gives the same samples as at once.
    std::vector<qint16> pieces(buffer.size());
    for (qint64 at = 0; at < qint64(pieces.size()); at += 1000)
        render(segments, tone, at, std::min<qsizetype>(1000, qsizetype(pieces.size()) - at), pieces.data() + at);
    QVERIFY(pieces == buffer);
}

void TestSound::rampsHaveNoJump_data()
{
    QTest::addColumn<double>("pitch");
    QTest::addColumn<int>("wpm");
    // Pitches at which a dot does not end on a zero of the wave, so a cut would show.
    QTest::newRow("610 Hz 20 wpm") << 610.0 << 20;
    QTest::newRow("733 Hz 60 wpm") << 733.0 << 60;
    QTest::newRow("1234 Hz 300 wpm, dots shorter than two ramps") << 1234.0 << 300;
}

void TestSound::rampsHaveNoJump()
{
    QFETCH(double, pitch);
    QFETCH(int, wpm);
    const Tone tone{48000, pitch, 1.0, 5};
    const QList<Segment> segments = plan(kParisWritten, Notation::Written, Timing{double(wpm), 0}, tone.sampleRate);
    std::vector<qint16> buffer(size_t(totalSamples(segments)));
    render(segments, tone, 0, qsizetype(buffer.size()), buffer.data());
    QVERIFY2(maxStep(buffer) <= sineStep(tone), qPrintable(QString::number(maxStep(buffer))));
    // Each tone rises from silence: its first millisecond stays below half strength.
    if (wpm <= 60) {
        for (const Segment& s : segments) {
            if (!s.tone)
                continue;
            for (qint64 n = s.start; n < s.start + 48; ++n)
                QVERIFY(std::abs(buffer[size_t(n)]) < 0.5 * 32767);
        }
    }
}

void TestSound::keyToneHasNoJump()
{
    const Tone tone{48000, 610, 1.0, 5};
    KeyTone key(tone);
    std::vector<qint16> buffer(48000, 0);
    // Presses and releases at odd moments, some in the middle of a rise or a fall.
    const int changes[] = {100, 3000, 3100, 3150, 9000, 9037, 9100, 20000, 20001, 30011};
    qsizetype at = 0;
    bool down = false;
    for (int change : changes) {
        key.mixInto(buffer.data() + at, change - at);
        at = change;
        down = !down;
        key.setKeyDown(down);
    }
    key.mixInto(buffer.data() + at, qsizetype(buffer.size()) - at);
    QVERIFY2(maxStep(buffer) <= sineStep(tone), qPrintable(QString::number(maxStep(buffer))));
    QVERIFY(key.silent());
    // Silent before the first press and once the last fall is over.
    QVERIFY(std::all_of(buffer.begin(), buffer.begin() + 100, [](qint16 v) { return v == 0; }));
    QVERIFY(std::all_of(buffer.begin() + 30011 + tone.rampSamples(), buffer.end(), [](qint16 v) { return v == 0; }));
    // A long press reaches full strength.
    QVERIFY(*std::max_element(buffer.begin() + 9100, buffer.begin() + 20000) > 0.97 * 32767);
}

void TestSound::farnsworthStretchesOnlyTheGaps()
{
    // Characters at 20 words per minute, spaced out to 10: "PARIS " takes 6 s.
    const Timing t{20, 10};
    const QList<Segment> segments = plan(kParisKey, Notation::Key, t, 48000);
    QCOMPARE(totalSamples(segments), qint64(288000));
    // The signs and the gaps within letters keep their 60 ms; the 19 dots of gaps between
    // letters and words share the other 6000 - 31 * 60 ms.
    QCOMPARE(segments[0].length, qint64(2880));
    QCOMPARE(segments[1].length, qint64(2880));
    QCOMPARE(segments[2].length, qint64(3 * 2880));
    const double spacing = (6000.0 - 31 * 60) / 19;
    QCOMPARE(segments[7].length, std::llround(3 * spacing * 48));
    QCOMPARE(segments.constLast().length, qint64(288000) - segments.constLast().start);
    QVERIFY(std::abs(segments.constLast().length - 7 * spacing * 48) <= 1);
    // A Farnsworth rate not below the character rate leaves the standard spacing.
    QCOMPARE(totalSamples(plan(kParisKey, Notation::Key, Timing{20, 20}, 48000)), qint64(144000));
    QCOMPARE(totalSamples(plan(kParisKey, Notation::Key, Timing{20, 25}, 48000)), qint64(144000));
}

void TestSound::ratesKeepTheParisLength_data()
{
    QTest::addColumn<double>("wpm");
    QTest::addColumn<double>("farnsworth");
    QTest::newRow("5") << 5.0 << 0.0;
    QTest::newRow("13 (a dot of 92.3 ms)") << 13.0 << 0.0;
    QTest::newRow("20") << 20.0 << 0.0;
    QTest::newRow("60") << 60.0 << 0.0;
    QTest::newRow("300") << 300.0 << 0.0;
    QTest::newRow("18 spaced to 7") << 18.0 << 7.0;
}

void TestSound::ratesKeepTheParisLength()
{
    QFETCH(double, wpm);
    QFETCH(double, farnsworth);
    constexpr int words = 40;
    const QString text = kParisWritten.repeated(words);
    const int rate = 44100;
    const qint64 samples = totalSamples(plan(text, Notation::Written, Timing{wpm, farnsworth}, rate));
    const double overall = farnsworth > 0 ? farnsworth : wpm;
    const double expected = words * 60.0 / overall * rate;
    QVERIFY2(std::abs(samples - expected) <= 0.001 * expected, qPrintable(QString::number(samples)));
    // Bounds are rounded, not lengths: the error never grows past one sample.
    QVERIFY(std::abs(samples - expected) <= 1);
}

void TestSound::notationOfTheShippedDictionaries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("notation"); // -1: no Morse
    QTest::newRow("international") << u"MorseInt.dic"_s << u"PARIS "_s << int(Notation::Key);
    QTest::newRow("international written") << u"MorseIntWritten.dic"_s << u"PARIS "_s << int(Notation::Written);
    QTest::newRow("russian") << u"MorseRu.dic"_s << u"\u041F\u0410\u0420\u0418\u0421 "_s << int(Notation::Key);
    QTest::newRow("russian written") << u"MorseRuWritten.dic"_s << u"\u041F\u0410\u0420\u0418\u0421 "_s
                                     << int(Notation::Written);
    QTest::newRow("transliteration") << u"RuEnT.dic"_s << QString() << -1;
}

void TestSound::notationOfTheShippedDictionaries()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(int, notation);
    mdlLexbind engine;
    QCOMPARE(engine.LoadDic(QStringLiteral(TONVIK_SOURCE_DIR "/data/") + file).number, 0);
    const std::optional<Notation> found = notationOf(engine);
    if (notation < 0) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(int(*found), notation);
    // What the translator writes for two words of five letters sounds as 100 dots.
    const QString morse = engine.ApplyDic(text + text, mdlLexbind::ModeForward);
    const QList<Element> elements = readElements(morse, *found);
    // Eight letter gaps and one word gap between the signs; the key dictionaries end with
    // a letter gap, the written ones with a word gap.
    QString inner = shape(elements);
    inner.chop(1);
    QVERIFY2(inner.count(u'|') == 8 && inner.count(u'/') == 1, qPrintable(u'"' + morse + u'"'));
    const bool wordGapLast = elements.constLast().sign == Sign::WordGap;
    QCOMPARE(totalSamples(schedule(elements, Timing{20, 0}, 1000)), 2 * 3000 - (wordGapLast ? 0 : 4 * 60));
}

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
