/*
 * Turns keyboard events into presses and releases of the Morse key and keeps the list of keys
 * holding it down. At most one key-up waits at a time, and any later event settles it first, so
 * its Release always comes before that event's own action.
 */
#include "HeldKeys.h"

HeldKeys::Actions HeldKeys::keyDown(quint32 key, quint64 timestamp, bool autoRepeat)
{
    Actions out;
    // A waiting key-up is resolved before anything else: the same key, marked as a repeat or
    // carrying the same timestamp, cancels it.
    if (m_waiting) {
        if (key == m_waitingKey && (autoRepeat || (timestamp != 0 && timestamp == m_waitingStamp))) {
            // The key-up was the first half of a repeat: the key never came up.
            m_waiting = false;
            return out;
        }
        out = settle();
    }
    if (autoRepeat)
        return out;
    if (!m_held.contains(key))
        m_held.append(key);
    out.append(Action::Press);
    return out;
}

HeldKeys::Actions HeldKeys::keyUp(quint32 key, quint64 timestamp, bool autoRepeat)
{
    Actions out;
    if (!m_held.contains(key) || autoRepeat || (m_waiting && key == m_waitingKey))
        return out;
    if (m_waiting)
        out = settle();
    if (timestamp == 0) {
        m_held.removeAll(key);
        out.append(Action::Release);
        return out;
    }
    m_waiting = true;
    m_waitingKey = key;
    m_waitingStamp = timestamp;
    return out;
}

HeldKeys::Actions HeldKeys::settle()
{
    if (!m_waiting)
        return {};
    m_waiting = false;
    m_held.removeAll(m_waitingKey);
    return {Action::Release};
}

HeldKeys::Actions HeldKeys::clear()
{
    const bool held = !m_held.isEmpty();
    m_held.clear();
    m_waiting = false;
    return held ? Actions{Action::Release} : Actions{};
}
