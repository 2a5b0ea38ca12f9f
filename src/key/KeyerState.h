#pragma once

#include <QString>

// The Morse key's state machine, free of any window or clock. Feed it the key going down,
// the key coming up and the ticks of a timer that runs once per dot length; each answer
// says what to type at the caret and what the key's caption becomes.
//
// A press shorter than three ticks types "." when it ends; from the third tick of a press
// on, every tick types "-". Every tick of a pause types a space, ten at most, while the
// caption blinks; after that the key shows "[...]" and stays silent until the next press.
// The counters stop at their limit instead of wrapping, so an emulator left idle for hours
// keeps behaving the same.
class KeyerState {
public:
    static constexpr qint16 CountLimit = 32767;
    // Presses of up to this many ticks are dots.
    static constexpr qint16 DotTicks = 2;
    // A pause types at most this many spaces.
    static constexpr qint16 PauseTicks = 10;

    static inline const QString DotCaption = QStringLiteral(".");
    static inline const QString DashCaption = QStringLiteral("-");
    static inline const QString PauseCaption = QStringLiteral("~~~~");
    static inline const QString PauseBlinkCaption = QStringLiteral(" ");
    static inline const QString IdleCaption = QStringLiteral("[...]");

    // The language-file key of what a caption means to a listener: "KeyDot", "KeyDash",
    // "KeyPause" (also for the blank of the blinking pause) or "KeyIdle"; null for any other
    // caption, such as the key's caption at rest.
    static const char* meaningKey(const QString& caption);

    // What one event asks of the window. An empty `typed` types nothing; a null `caption`
    // leaves the caption as it is.
    struct Step {
        QString typed;
        QString caption;
    };

    // The key goes down and the pause, if any, is over. A key that is already down stays as
    // it is (a repeated press does not restart the count); answers whether it went down now.
    bool PressKey();
    // The key comes up. `restCaption` is the caption of the key at rest. A release types a
    // dot whenever fewer than three ticks have passed since the last press, whether or not
    // the key was down.
    Step ReleaseKey(const QString& restCaption);
    // One tick of the timer. `caption` is what the key shows now (the pause blinks by
    // swapping two captions).
    Step Tick(const QString& caption);
    // The emulator is switched on or off: the pause count starts again.
    Step Restart(const QString& restCaption);

    bool isDown() const { return m_down; }
    qint16 PressTicks() const { return m_pressTicks; }
    qint16 GapTicks() const { return m_gapTicks; }

private:
    static qint16 incremented(qint16 count) { return count < CountLimit ? static_cast<qint16>(count + 1) : count; }

    bool m_down = false;
    qint16 m_pressTicks = 0;
    qint16 m_gapTicks = 0;
};
