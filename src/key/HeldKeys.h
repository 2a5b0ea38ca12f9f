#pragma once

#include <QList>
#include <QtGlobal>

// The keyboard keys that hold the Morse key down, and which of their events are real.
//
// A key held on the keyboard repeats. X delivers every repeat as a key-up and a key-down with
// the same timestamp, and the toolkit does not always mark that pair as a repeat; taken at its
// word, the key-up would end a dash after the repeat delay and the key-down start a new press,
// so one long press comes out as a row of dots. A key-up of a held key therefore waits until it
// is clear that no key-down with its timestamp follows: the next key event decides, or the
// caller's `settle()` when a few milliseconds have passed without one. While a key-up waits the
// caller holds back the ticks of the clock, so that they are counted after the key-up if it was
// real and with the key still down if it was a repeat.
//
// A timestamp of 0 means unknown: such a key-up counts at once.
class HeldKeys
{
public:
    // What an event does to the Morse key, in order.
    enum class Action { Release, Press };
    using Actions = QList<Action>;

    Actions keyDown(quint32 key, quint64 timestamp, bool autoRepeat);
    Actions keyUp(quint32 key, quint64 timestamp, bool autoRepeat);
    // No key-down came for the waiting key-up: it counts.
    Actions settle();
    // Every key counts as up, as when the focus leaves the key.
    Actions clear();

    // Whether the key holds the Morse key down (a waiting key-up included).
    bool holds(quint32 key) const { return m_held.contains(key); }
    bool waiting() const { return m_waiting; }

private:
    QList<quint32> m_held;
    bool m_waiting = false;
    quint32 m_waitingKey = 0;
    quint64 m_waitingStamp = 0;
};
