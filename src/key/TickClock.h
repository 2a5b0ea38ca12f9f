#pragma once

#include <QtGlobal>

// Counts the ticks of a periodic timer against a monotonic clock. A timer event that comes
// late (the window was busy, the machine loaded) still counts every dot length that has
// passed, and the count never drifts from the clock however the events are spaced. The
// caller reads the clock and passes the time in; the class never reads it itself.
class TickClock {
public:
    // Counting restarts at `nowNs`; the first tick falls one interval later.
    void start(qint64 nowNs, int intervalMs);
    // The ticks that have fallen due since the last call. More than `maxTicks` are never
    // answered: the excess is dropped, so a stall of minutes does not come back as a burst.
    int due(qint64 nowNs, int maxTicks);

    int intervalMs() const { return m_intervalMs; }

private:
    qint64 m_startNs = 0;
    qint64 m_intervalNs = 0;
    qint64 m_counted = 0;
    int m_intervalMs = 0;
};
