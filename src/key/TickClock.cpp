#include "TickClock.h"

#include <algorithm>

void TickClock::start(qint64 nowNs, int intervalMs)
{
    m_startNs = nowNs;
    m_intervalMs = intervalMs;
    m_intervalNs = qint64(intervalMs) * 1'000'000;
    m_counted = 0;
}

int TickClock::due(qint64 nowNs, int maxTicks)
{
    if (m_intervalNs <= 0)
        return 0;
    // A timer event a hair early still belongs to its tick; it must not slip to the next.
    const qint64 early = std::min<qint64>(1'000'000, m_intervalNs / 2);
    const qint64 elapsed = nowNs - m_startNs + early;
    const qint64 reached = elapsed > 0 ? elapsed / m_intervalNs : 0;
    const qint64 pending = reached - m_counted;
    if (pending <= 0)
        return 0;
    m_counted = reached;
    return static_cast<int>(std::min<qint64>(pending, maxTicks));
}
