#pragma once

#include "key/HeldKeys.h"
#include "key/KeyerState.h"
#include "key/TickClock.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>

class MainWindowApi;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

// The Morse key of the main window: turns the mouse and keyboard on `Key`, the ticks of
// `tmrUnderstand`, the rate box `txtWPM` with its scroll bar `sbWPM` and the switch
// `chkEnableKey` into calls of the key's state machine, and types what it answers into the
// active pane as a keystroke would. Owned by the main window, which creates it once.
class KeyEmulator : public QObject
{
    Q_OBJECT

public:
    // Timer events that come late catch up at most this many ticks at once.
    static constexpr int MaxCatchUpTicks = 64;
    // How long a key-up of a held keyboard key waits for the key-down that would make it a
    // repeat. The two come from the X server together; the wait only covers their delivery.
    static constexpr int RepeatWaitMs = 25;

    // The main window's controls that make up the key.
    struct Controls {
        QPushButton* Key = nullptr;
        QLineEdit* txtWPM = nullptr;
        QScrollBar* sbWPM = nullptr;
        QCheckBox* chkEnableKey = nullptr;
        QTimer* tmrUnderstand = nullptr;
    };

    KeyEmulator(MainWindowApi& window, const Controls& controls);

    void PressKey();
    void ReleaseKey();
    // One tick of the timer.
    void Tick();
    // The rate box's change handler. The start-up runs it once more after putting the
    // stored rate into the box, in case the text did not change.
    void RateChanged();
    // The enable switch's handler.
    void EnableKeyClicked();

    // Gives the key the description a screen reader announces: what its caption means
    // ("dot", "dash", "pause", ...) in the interface language, read again from the language
    // file.
    void describeCaption();

    const KeyerState& state() const { return m_state; }

Q_SIGNALS:
    // The key went down or came up (the key's tone follows it), the emulator on or off.
    void keyMoved(bool down);
    void enabledChanged(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyEvent(QKeyEvent* event);
    void mouseEvent(QEvent::Type type);
    void carryOut(const HeldKeys::Actions& actions);
    bool scrollBarMouse(QEvent* event);
    bool rateKey(QEvent* event);
    void announceCaption();
    void scrollBarAction(int action);
    void catchUp();
    void restartClock();
    void apply(const KeyerState::Step& step);
    void type(const QString& text);
    QString restCaption() const;

    MainWindowApi& m_w;
    Controls m_c;
    qint16 m_dotTime = 0;
    KeyerState m_state;
    QHash<QString, QString> m_meanings; // caption -> what it means, in the interface language
    TickClock m_clock;
    QElapsedTimer m_monotonic;
    // The box text of the last accepted rate; what a rejected text is replaced by.
    QString m_acceptedText;
    // Keyboard keys holding the Morse key down, by scan code (or key code without one).
    HeldKeys m_keys;
    QTimer* m_repeatWait = nullptr;
    bool m_mouseOnScrollBar = false;
};
