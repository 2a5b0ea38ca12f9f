/*
 * Unit tests for the keyer core: how KeyerState answers presses, releases, ticks and the enable
 * switch; how HeldKeys filters timestamped and auto-repeated key events; how WpmRate parses a rate
 * and rounds a dot length; and how TickClock counts due ticks. The table-driven tests write each
 * case as a short script. The run and runKeys helpers turn each script letter into a call and
 * record one trace entry per event. Each slot then compares that trace with the expected list, so
 * a single changed answer shows up at the event where it happens.
 */
#include "key/HeldKeys.h"
#include "key/KeyerState.h"
#include "key/TickClock.h"
#include "key/WpmRate.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

// The caption a release or the switch restores, and the one every keying case starts from; the
// traces show it after each release.
const QString kRest = u".-"_s;

// Drives a keyer as the window does: "d" key down, "u" key up, "t" tick, "e" the enable
// switch. Returns what each event typed and the caption after it, as "typed|caption".
QStringList run(KeyerState& keyer, const QString& script, QString& caption)
{
    QStringList trace;
    for (QChar c : script) {
        // A press does not return a Step, so for a "d" this stays default-built: nothing typed and
        // a null caption, which records "|" plus the unchanged caption.
        KeyerState::Step step;
        switch (c.unicode()) {
        case u'd':
            keyer.PressKey();
            break;
        case u'u':
            step = keyer.ReleaseKey(kRest);
            break;
        case u't':
            step = keyer.Tick(caption);
            break;
        case u'e':
            step = keyer.Restart(kRest);
            break;
        // Any other character is skipped and adds no trace entry, so the expected list has exactly
        // one entry per d, u, t or e.
        default:
            continue;
        }
        // Only a null caption means "leave it as it was"; an empty but non-null one would blank
        // the caption.
        if (!step.caption.isNull())
            caption = step.caption;
        trace.append(step.typed + u'|' + caption);
    }
    return trace;
}

// The expected entries for ticks after a release. Ticks 1 to 10 each type a space, and the caption
// alternates between "~~~~" on odd ticks and " " on even ones. From tick 11 on, nothing is typed
// and the caption is "[...]". For example, pause(3) is {" |~~~~", " | ", " |~~~~"}.
QStringList pause(int ticks)
{
    QStringList out;
    for (int i = 1; i <= ticks; ++i)
        out.append(i > 10 ? u"|[...]"_s : i % 2 ? u" |~~~~"_s : u" | "_s);
    return out;
}

// Drives the held keys with space-separated events: "d1@400" key 1 down with timestamp 400,
// "u1@400" up, "D" and "U" the same marked as auto-repeat by the toolkit, "s" settle, "c"
// clear. Each event answers its actions ("R" release, "P" press) and "*" while a key-up
// waits; the answers are joined by "|".
QString runKeys(const QString& script)
{
    HeldKeys keys;
    QStringList trace;
    // SkipEmptyParts keeps doubled spaces from producing empty events, which front() could not be
    // called on.
    for (const QString& event : script.split(u' ', Qt::SkipEmptyParts)) {
        HeldKeys::Actions actions;
        const QChar kind = event.front();
        if (kind == u's') {
            actions = keys.settle();
        } else if (kind == u'c') {
            actions = keys.clear();
        } else {
            // "d1@400" becomes mid(1) "1@400", split into "1" for the key and "400" for the stamp.
            const QStringList parts = event.mid(1).split(u'@');
            const quint32 key = parts[0].toUInt();
            const quint64 stamp = parts[1].toULongLong();
            // Upper case "D" or "U" passes the toolkit's auto-repeat flag as true.
            const bool repeat = kind.isUpper();
            actions = kind.toLower() == u'd' ? keys.keyDown(key, stamp, repeat) : keys.keyUp(key, stamp, repeat);
        }
        QString answer;
        for (HeldKeys::Action a : actions)
            answer += a == HeldKeys::Action::Release ? u'R' : u'P';
        // The wait is checked after every event, so "*" marks each point where a key-up is held
        // back rather than acted on.
        if (keys.waiting())
            answer += u'*';
        trace.append(answer);
    }
    return trace.join(u'|');
}

} // namespace

// Qt Test runs each private slot as a test function; a slot ending in _data fills the table for
// the slot of the same name.
class TestKeyer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keying_data();
    void keying();
    void countersStopAtTheirLimit();
    void heldKeys_data();
    void heldKeys();
    void parseRate_data();
    void parseRate();
    void dotTime_data();
    void dotTime();
    void clockCountsEveryDotLength_data();
    void clockCountsEveryDotLength();
    void clockCatchUpIsBounded();
};

void TestKeyer::keying_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("trace");

    // With no tick between press and release, the release types a dot and restores the caption.
    QTest::newRow("release before any tick") << u"du"_s << QStringList{u"|.-"_s, u".|.-"_s};
    QTest::newRow("two ticks: dot at release") << u"dttu"_s << QStringList{u"|.-"_s, u"|."_s, u"|."_s, u".|.-"_s};
    // Trace: the press gives "|.-"; the first two ticks change the caption to "." and type
    // nothing; the third tick types "-" and shows "-"; the release then types nothing and restores
    // ".-".
    QTest::newRow("three ticks: dash at the third")
        << u"dtttu"_s << QStringList{u"|.-"_s, u"|."_s, u"|."_s, u"-|-"_s, u"|.-"_s};
    QTest::newRow("five ticks: three dashes")
        << u"dtttttu"_s << QStringList{u"|.-"_s, u"|."_s, u"|."_s, u"-|-"_s, u"-|-"_s, u"-|-"_s, u"|.-"_s};
    // The dot is typed at the release. Ticks 1 to 10 type spaces, and ticks 11 and 12 only show
    // "[...]".
    QTest::newRow("pause: ten spaces, then silence")
        << u"du"_s + QString(12, u't') << QStringList{u"|.-"_s, u".|.-"_s} + pause(12);
    QTest::newRow("a press after the pause starts over")
        << u"du"_s + QString(11, u't') + u"dttu"_s
        << QStringList{u"|.-"_s, u".|.-"_s} + pause(11) + QStringList{u"|[...]"_s, u"|."_s, u"|."_s, u".|.-"_s};
    // The second press after two ticks leaves the count running, so the next tick is the third and
    // types a dash.
    QTest::newRow("a repeated press does not restart the count")
        << u"dttdtu"_s << QStringList{u"|.-"_s, u"|."_s, u"|."_s, u"|."_s, u"-|-"_s, u"|.-"_s};
    QTest::newRow("a release without a press types a dot") << u"u"_s << QStringList{u".|.-"_s};
    // A bare release at the start types a dot, as the previous row shows, but the same release
    // after a press and three pause ticks types nothing.
    QTest::newRow("a release long after a press types nothing")
        << u"dutttu"_s << QStringList{u"|.-"_s, u".|.-"_s} + pause(3) + QStringList{u"|.-"_s};
    // The press after two pause ticks keeps the caption " ". After the dot, the new pause starts
    // again at tick 1 with "~~~~".
    QTest::newRow("a press inside a pause starts a new pause")
        << u"duttdtu"_s + QString(3, u't')
        << QStringList{u"|.-"_s, u".|.-"_s, u" |~~~~"_s, u" | "_s, u"| "_s, u"|."_s, u".|.-"_s} + pause(3);
    // Once the pause has gone quiet, a quick press and release types a dot, and the next tick is
    // tick 1 of a new pause.
    QTest::newRow("a click between two ticks starts a new pause")
        << u"du"_s + QString(11, u't') + u"dut"_s
        << QStringList{u"|.-"_s, u".|.-"_s} + pause(11) + QStringList{u"|[...]"_s, u".|.-"_s, u" |~~~~"_s};
    // Each "e" restores ".-" without typing, and the following ticks run a full pause from tick 1
    // again.
    QTest::newRow("the switch restarts the pause")
        << u"e"_s + QString(11, u't') + u"e"_s + QString(11, u't')
        << QStringList{u"|.-"_s} + pause(11) + QStringList{u"|.-"_s} + pause(11);
}

void TestKeyer::keying()
{
    QFETCH(QString, script);
    QFETCH(QStringList, trace);
    KeyerState keyer;
    QString caption = kRest;
    QCOMPARE(run(keyer, script, caption), trace);
}

void TestKeyer::countersStopAtTheirLimit()
{
    // A thousand ticks past the limit, so any counter that did not stop there would show it.
    const int beyond = KeyerState::CountLimit + 1000;
    KeyerState idle;
    QString caption = kRest;
    for (int i = 0; i < beyond; ++i)
        caption = idle.Tick(caption).caption;
    // An idle keyer advances both counters, and each one stops at CountLimit.
    QCOMPARE(idle.PressTicks(), KeyerState::CountLimit);
    QCOMPARE(idle.GapTicks(), KeyerState::CountLimit);
    const KeyerState::Step still = idle.Tick(caption);
    QVERIFY(still.typed.isEmpty());
    QCOMPARE(still.caption, u"[...]"_s);
    // A stuck count would wrap negative and make the next release or tick type again.
    QVERIFY(idle.ReleaseKey(kRest).typed.isEmpty());
    QVERIFY(idle.PressKey());
    // A press resets the press count to zero even after the counters reached their limit.
    QCOMPARE(idle.PressTicks(), qint16(0));

    // While the key is held, only the press count grows. Past the limit, a tick still types a dash
    // and the release types nothing.
    KeyerState held;
    held.PressKey();
    for (int i = 0; i < beyond; ++i)
        held.Tick(caption);
    QCOMPARE(held.PressTicks(), KeyerState::CountLimit);
    QCOMPARE(held.GapTicks(), qint16(0));
    QCOMPARE(held.Tick(caption).typed, u"-"_s);
    QVERIFY(held.ReleaseKey(kRest).typed.isEmpty());
}

void TestKeyer::heldKeys_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("trace");

    // A zero stamp makes the key-up count at once instead of waiting.
    QTest::newRow("no timestamps: the key-up counts at once") << u"d1@0 u1@0"_s << u"P|R"_s;
    QTest::newRow("a key-up waits") << u"d1@100 u1@400 s"_s << u"P|*|R"_s;
    // What X sends for a space bar held past the repeat delay, unmarked by the toolkit.
    QTest::newRow("unmarked repeats keep the key down")
        << u"d1@100 u1@400 d1@400 u1@430 d1@430 u1@500 s"_s << u"P|*||*||*|R"_s;
    // Key events flagged as repeats produce no action, so only the last, unflagged key-up waits
    // and then releases at the settle.
    QTest::newRow("marked repeats are passed over") << u"d1@100 U1@400 D1@400 u1@500 s"_s << u"P|||*|R"_s;
    // A key-down with a different stamp or a different key ends the wait: first the release, then
    // the new press, in that order.
    QTest::newRow("a key-down with another stamp is a new press") << u"d1@100 u1@400 d1@401"_s << u"P|*|RP"_s;
    QTest::newRow("another key with the same stamp is a new press") << u"d1@100 u1@400 d2@400"_s << u"P|*|RP"_s;
    // A key-up for a key that was never pressed here produces no action and no wait.
    QTest::newRow("a key-up whose key-down went elsewhere") << u"u3@100 s"_s << u"|"_s;
    QTest::newRow("a second key-up of the waiting key") << u"d1@1 u1@5 u1@6 s"_s << u"P|*|*|R"_s;
    QTest::newRow("each of two keys comes up") << u"d1@1 d2@2 u1@3 s u2@4 s"_s << u"P|P|*|R|*|R"_s;
    // "R*": key 2's up settles key 1's pending release and then waits itself.
    QTest::newRow("a key-up ends the wait of another") << u"d1@1 d2@2 u1@3 u2@4 s"_s << u"P|P|*|R*|R"_s;
    // A clear with two keys down answers one release in all; a second clear has nothing left to
    // release.
    QTest::newRow("clearing brings the key up once") << u"d1@1 d2@2 c c"_s << u"P|P|R|"_s;
    QTest::newRow("clearing ends a wait") << u"d1@1 u1@5 c s"_s << u"P|*|R|"_s;
}

void TestKeyer::heldKeys()
{
    QFETCH(QString, script);
    QFETCH(QString, trace);
    QCOMPARE(runKeys(script), trace);
}

// Rows expect whole rates from 1 to 300, rounded half to even, and 0 for a rejected text. The
// locale's decimal separator is accepted, and so is a point in a comma locale.
void TestKeyer::parseRate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<int>("rate"); // 0: rejected

    const QString dot = u"."_s;
    const QString comma = u","_s;
    QTest::newRow("10") << u"10"_s << dot << 10;
    QTest::newRow("lowest") << u"1"_s << dot << 1;
    QTest::newRow("highest") << u"300"_s << dot << 300;
    QTest::newRow("0") << u"0"_s << dot << 0;
    QTest::newRow("301") << u"301"_s << dot << 0;
    QTest::newRow("-5") << u"-5"_s << dot << 0;
    QTest::newRow("-0") << u"-0"_s << dot << 0;
    QTest::newRow("text") << u"abc"_s << dot << 0;
    QTest::newRow("blanks only") << u"  "_s << dot << 0;
    QTest::newRow("2.5 to even 2") << u"2.5"_s << dot << 2;
    QTest::newRow("3.5 to even 4") << u"3.5"_s << dot << 4;
    // The last digit decides these two rows, which a conversion through double could not tell
    // apart from 2.5 and 3.5.
    QTest::newRow("just above a half") << u"2.5000000000000000000001"_s << dot << 3;
    QTest::newRow("just below a half") << u"3.4999999999999999999999"_s << dot << 3;
    QTest::newRow("0.5 to even 0") << u"0.5"_s << dot << 0;
    QTest::newRow(".9") << u".9"_s << dot << 1;
    // The range is checked after rounding: 300.5 rounds to 300 and is accepted, but 300.51 rounds
    // to 301 and is rejected.
    QTest::newRow("300.5 to even 300") << u"300.5"_s << dot << 300;
    QTest::newRow("300.51") << u"300.51"_s << dot << 0;
    QTest::newRow("blanks, sign, leading zeros, trailing point") << u" +0010. "_s << dot << 10;
    QTest::newRow("locale comma") << u"2,5"_s << comma << 2;
    QTest::newRow("point in a comma locale") << u"3.5"_s << comma << 4;
    QTest::newRow("comma where it is no decimal") << u"2,5"_s << dot << 0;
    QTest::newRow("group separator") << u"1,000"_s << dot << 0;
    QTest::newRow("exponent") << u"1e1"_s << dot << 0;
    QTest::newRow("two separators") << u"1.2.3"_s << dot << 0;
    QTest::newRow("unit after the number") << u"10 wpm"_s << dot << 0;
    QTest::newRow("sign alone") << u"-"_s << dot << 0;
    QTest::newRow("point alone") << u"."_s << dot << 0;
    QTest::newRow("other digits") << u"\u0661\u0660"_s << dot << 0;
    QTest::newRow("past 16 bits") << u"32768"_s << dot << 0;
    QTest::newRow("far past 16 bits") << u"99999999999999999999"_s << dot << 0;
    // Leading zeros do not count toward the length that makes the row above fail, so this text
    // parses as 10.
    QTest::newRow("far past, with leading zeros") << u"000000000000000000010"_s << dot << 10;
}

void TestKeyer::parseRate()
{
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(int, rate);
    const std::optional<int> parsed = WpmRate::parse(text, decimal);
    QCOMPARE(parsed.value_or(0), rate);
}

void TestKeyer::dotTime_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("dotTime");
    QTest::newRow("1") << 1 << 1200;
    QTest::newRow("10") << 10 << 120;
    QTest::newRow("20") << 20 << 60;
    QTest::newRow("32: 37.5 up to even") << 32 << 38;
    QTest::newRow("96: 12.5 down to even") << 96 << 12;
    QTest::newRow("160: 7.5 up to even") << 160 << 8;
    QTest::newRow("7: 171.4 down") << 7 << 171;
    QTest::newRow("250: 4.8 up") << 250 << 5;
    QTest::newRow("300") << 300 << 4;
}

void TestKeyer::dotTime()
{
    QFETCH(int, rate);
    QFETCH(int, dotTime);
    QCOMPARE(int(WpmRate::DotTime(rate)), dotTime);
}

// Each row lists event times in milliseconds after start and the tick count due() should return at
// each one. Ticks sit on the grid start + k·interval: in "4 ms dots", 20 ms covers the ticks at
// 12, 16 and 20 for 3, while 29.6 ms is close enough to count the 30 ms tick.
void TestKeyer::clockCountsEveryDotLength_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QList<double>>("eventsMs");
    QTest::addColumn<QList<int>>("due");

    QTest::newRow("on time") << 30 << QList<double>{30, 60, 90} << QList<int>{1, 1, 1};
    QTest::newRow("a hair early or late") << 30 << QList<double>{29.6, 60.4, 89.5, 120} << QList<int>{1, 1, 1, 1};
    QTest::newRow("late within the interval") << 30 << QList<double>{30, 85, 90, 120} << QList<int>{1, 1, 1, 1};
    // The timer starts its schedule over after a late event; the count keeps to the clock.
    QTest::newRow("late by more than two intervals")
        << 30 << QList<double>{30, 155, 185, 215} << QList<int>{1, 4, 1, 1};
    QTest::newRow("before the first tick") << 30 << QList<double>{10, 30} << QList<int>{0, 1};
    QTest::newRow("4 ms dots") << 4 << QList<double>{4, 8.3, 20, 24} << QList<int>{1, 1, 3, 1};
    QTest::newRow("no interval") << 0 << QList<double>{0, 10} << QList<int>{0, 0};
}

void TestKeyer::clockCountsEveryDotLength()
{
    QFETCH(int, interval);
    QFETCH(QList<double>, eventsMs);
    QFETCH(QList<int>, due);
    TickClock clock;
    // A large origin checks that counting depends only on time since start, not on absolute
    // values.
    const qint64 origin = 5'000'000'000; // the clock's origin is arbitrary
    clock.start(origin, interval);
    QList<int> counted;
    for (double ms : eventsMs)
        counted.append(clock.due(origin + qint64(ms * 1e6), 64));
    QCOMPARE(counted, due);
}

// At 10 004 ms, 2500 intervals are overdue but only 64 are returned. The next tick is then due one
// interval after that, at 10 008 ms.
void TestKeyer::clockCatchUpIsBounded()
{
    TickClock clock;
    clock.start(0, 4);
    QCOMPARE(clock.due(qint64(4e6), 64), 1);
    // Ten seconds lost: the burst is capped and what lies beyond it is dropped.
    QCOMPARE(clock.due(qint64(10'004e6), 64), 64);
    QCOMPARE(clock.due(qint64(10'008e6), 64), 1);

    // Many ticks with jitter neither gain nor lose one.
    clock.start(0, 30);
    int total = 0;
    for (int k = 1; k <= 10000; ++k)
        total += clock.due(qint64(k * 30e6 + (k % 7 - 3) * 0.25e6), 64);
    QCOMPARE(total, 10000);
}

QTEST_GUILESS_MAIN(TestKeyer)
#include "tst_keyer.moc"
