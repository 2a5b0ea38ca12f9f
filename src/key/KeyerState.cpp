/*
 * Runs the key as a state machine over three fields: the down flag, the ticks since the last press
 * and the ticks of the current pause. PressKey zeroes both counts and Tick advances them, each
 * call answering a Step for the window to apply. ReleaseKey picks the dot from the press count,
 * which Tick keeps raising after the release as well.
 */
#include "KeyerState.h"

bool KeyerState::PressKey()
{
    if (m_down)
        return false;
    m_down = true;
    m_pressTicks = 0;
    // The pause ends here even when no tick falls within the press, so every release is
    // followed by a full pause.
    m_gapTicks = 0;
    return true;
}

KeyerState::Step KeyerState::ReleaseKey(const QString& restCaption)
{
    m_down = false;
    Step step;
    // Example: a release after two ticks finds 2 and types "."; after a third tick Tick has
    // already typed "-" on that tick, so the release types nothing.
    if (m_pressTicks <= DotTicks)
        step.typed = DotCaption;
    step.caption = restCaption;
    return step;
}

KeyerState::Step KeyerState::Tick(const QString& caption)
{
    m_pressTicks = incremented(m_pressTicks);
    Step step;
    if (m_down) {
        m_gapTicks = 0;
        if (m_pressTicks <= DotTicks) {
            step.caption = DotCaption;
        } else {
            step.caption = DashCaption;
            step.typed = DashCaption;
        }
        return step;
    }
    m_gapTicks = incremented(m_gapTicks);
    if (m_gapTicks > PauseTicks) {
        step.caption = IdleCaption;
    } else {
        step.typed = QStringLiteral(" ");
        step.caption = caption == PauseCaption ? PauseBlinkCaption : PauseCaption;
    }
    return step;
}

KeyerState::Step KeyerState::Restart(const QString& restCaption)
{
    m_gapTicks = 0;
    return {QString(), restCaption};
}

const char* KeyerState::meaningKey(const QString& caption)
{
    if (caption == DotCaption)
        return "KeyDot";
    if (caption == DashCaption)
        return "KeyDash";
    if (caption == PauseCaption || caption == PauseBlinkCaption)
        return "KeyPause";
    if (caption == IdleCaption)
        return "KeyIdle";
    return nullptr;
}
