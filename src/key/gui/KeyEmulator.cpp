#include "KeyEmulator.h"

#include "app/MainWindowApi.h"
#include "app/TextPane.h"
#include "key/WpmRate.h"
#include "platform/gui/MessageService.h"
#include "settings/SettingsStore.h"
#include "translate/mdlLexbind.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kMain = QStringLiteral("frmMain");

// Keys that only make a command with another key: they never key, so that the window's
// shortcuts (Ctrl+V, Alt+F, ...) keep working while the key has the focus.
bool isCommandKey(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    }
}

// The same physical key on press and release, even when Shift changed its key code between.
quint32 keyIdentity(const QKeyEvent* e)
{
    return e->nativeScanCode() != 0 ? e->nativeScanCode() : static_cast<quint32>(e->key());
}

} // namespace

KeyEmulator::KeyEmulator(MainWindowApi& window, const Controls& controls) : m_w(window), m_c(controls)
{
    setObjectName(QStringLiteral("keyEmulator"));
    m_monotonic.start();

    m_repeatWait = new QTimer(this);
    m_repeatWait->setSingleShot(true);
    m_repeatWait->setInterval(RepeatWaitMs);
    connect(m_repeatWait, &QTimer::timeout, this, [this] { carryOut(m_keys.settle()); });

    m_c.Key->installEventFilter(this);
    m_c.sbWPM->installEventFilter(this);
    m_c.txtWPM->installEventFilter(this);
    connect(m_c.tmrUnderstand, &QTimer::timeout, this, &KeyEmulator::catchUp);
    connect(m_c.txtWPM, &QLineEdit::textChanged, this, &KeyEmulator::RateChanged);
    connect(m_c.sbWPM, &QScrollBar::valueChanged, this,
            [this](int value) { m_c.txtWPM->setText(WpmRate::text(value)); });
    connect(m_c.sbWPM, &QScrollBar::actionTriggered, this, &KeyEmulator::scrollBarAction);
    connect(m_c.chkEnableKey, &QCheckBox::toggled, this, &KeyEmulator::EnableKeyClicked);
}

QString KeyEmulator::restCaption() const
{
    return m_w.GetUiStr(QStringLiteral("cmdkey"), kMain);
}

void KeyEmulator::PressKey()
{
    if (m_state.PressKey()) {
        Q_EMIT keyMoved(true);
        m_c.Key->setChecked(true);
    }
}

void KeyEmulator::ReleaseKey()
{
    Q_EMIT keyMoved(false);
    const KeyerState::Step step = m_state.ReleaseKey(restCaption());
    m_c.Key->setChecked(false);
    apply(step);
}

void KeyEmulator::Tick()
{
    apply(m_state.Tick(m_c.Key->text()));
}

void KeyEmulator::catchUp()
{
    // While a key-up waits to be told from a repeat, the ticks wait with it.
    if (!m_c.tmrUnderstand->isActive() || m_keys.waiting())
        return;
    // Ticks that a busy moment delayed are run now; what they type goes in as one keystroke,
    // so catching up costs one translation, not one per tick.
    const int due = m_clock.due(m_monotonic.nsecsElapsed(), MaxCatchUpTicks);
    if (due == 0)
        return;
    KeyerState::Step merged;
    QString caption = m_c.Key->text();
    for (int i = 0; i < due; ++i) {
        const KeyerState::Step step = m_state.Tick(caption);
        merged.typed += step.typed;
        if (!step.caption.isNull())
            caption = step.caption;
    }
    merged.caption = caption;
    apply(merged);
}

void KeyEmulator::restartClock()
{
    m_clock.start(m_monotonic.nsecsElapsed(), m_c.tmrUnderstand->interval());
}

void KeyEmulator::apply(const KeyerState::Step& step)
{
    if (!step.typed.isEmpty())
        type(step.typed);
    if (!step.caption.isNull() && step.caption != m_c.Key->text()) {
        m_c.Key->setText(step.caption);
        announceCaption();
    }
}

void KeyEmulator::describeCaption()
{
    // Read once per language, not at each sign while keying.
    m_meanings.clear();
    for (const QString& caption : {KeyerState::DotCaption, KeyerState::DashCaption, KeyerState::PauseCaption,
                                   KeyerState::PauseBlinkCaption, KeyerState::IdleCaption})
        m_meanings.insert(caption, m_w.GetUiStr(QString::fromLatin1(KeyerState::meaningKey(caption)), kMain));
    m_meanings.insert(restCaption(), m_w.GetUiStr(QStringLiteral("KeyReady"), kMain));
    announceCaption();
}

void KeyEmulator::announceCaption()
{
    if (m_meanings.isEmpty())
        describeCaption();
    // A new description is announced (Qt sends DescriptionChanged each time it is set); the
    // blank of a blinking pause means the same as the pause and is not announced again.
    const QString meaning = m_meanings.value(m_c.Key->text());
    if (!meaning.isEmpty() && meaning != m_c.Key->accessibleDescription())
        m_c.Key->setAccessibleDescription(meaning);
}

void KeyEmulator::type(const QString& text)
{
    // As a keystroke: replaces the selection or goes in at the caret; the pane's change
    // event then translates.
    if (auto* pane = qobject_cast<TextPane*>(m_w.activePane())) {
        pane->insertUserText(text);
    } else {
        m_w.activePane()->insertPlainText(text);
        m_w.activePane()->ensureCursorVisible();
    }
}

void KeyEmulator::RateChanged()
{
    QLineEdit* box = m_c.txtWPM;
    if (box->text().isEmpty()) {
        box->setText(WpmRate::text(WpmRate::MinRate));
        return;
    }
    const QString decimal = QLocale().decimalPoint();
    const std::optional<int> rate = WpmRate::parse(box->text(), decimal);
    std::optional<int> accepted;
    if (rate) {
        // A new scroll bar value writes itself into the box, which runs this routine
        // again before we go on; so the box is read anew afterwards.
        m_c.sbWPM->setValue(*rate);
        accepted = WpmRate::parse(box->text(), decimal);
    }
    if (!accepted) {
        m_w.context().messages->show(m_w.mainWidget(), MessageService::Icon::Warning, QString(),
                                     m_w.GetUiStr(QStringLiteral("BadWPM"), kMain));
        box->setText(m_acceptedText.isEmpty() ? WpmRate::text(WpmRate::DefaultRate) : m_acceptedText);
        return;
    }
    m_acceptedText = box->text();
    m_dotTime = WpmRate::DotTime(*accepted);
    m_w.setDotTime(m_dotTime);
    QTimer* timer = m_c.tmrUnderstand;
    if (timer->interval() != m_dotTime) {
        // A running timer starts over with the new interval; the tick count follows it.
        timer->setInterval(m_dotTime);
        if (timer->isActive())
            restartClock();
    }
    if (!m_w.context().settings->write(QStringLiteral("options"), QStringLiteral("WPM"), WpmRate::text(*accepted)))
        m_w.reportUnsavedSettings(MainWindowApi::Unsaved::OnceWhileFailing);
}

void KeyEmulator::EnableKeyClicked()
{
    if (m_w.prosignsOn() && !mdlLexbind::DicFileExists(m_w.context().appDir + QStringLiteral("/pros.dic"))) {
        m_w.context().messages->show(m_w.mainWidget(), MessageService::Icon::Warning, MainWindowApi::AppTitle,
                                     m_w.GetUiStr(QStringLiteral("CantFindProsDic"), kMain));
        m_w.switchProsignsOff();
        // Releasing the prosign button translates once more without the pass.
        m_w.IdTranslate();
    }
    const bool on = m_c.chkEnableKey->isChecked();
    if (!on) {
        // A key held on the keyboard comes up before the emulator goes off, not when it is
        // next switched on.
        carryOut(m_keys.clear());
    }
    apply(m_state.Restart(restCaption()));

    m_c.Key->setEnabled(on);
    if (on) {
        // The start-up sets the dot time from the stored rate; should that not have
        // happened, a timer without an interval would tick as fast as it can.
        if (m_dotTime <= 0)
            RateChanged();
        m_c.tmrUnderstand->start(m_dotTime);
        restartClock();
    } else {
        m_c.tmrUnderstand->stop();
    }
    m_w.paintPanes();
    Q_EMIT enabledChanged(on);
    if (on)
        m_c.Key->setFocus(Qt::OtherFocusReason);
}

bool KeyEmulator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_c.sbWPM)
        return scrollBarMouse(event);
    if (watched == m_c.txtWPM)
        return rateKey(event);
    if (watched != m_c.Key)
        return false;
    switch (event->type()) {
    // The button's own press, click and space-bar handling never runs: only PressKey and
    // ReleaseKey move it. A disabled key is left to the toolkit, which gives it nothing.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (!m_c.Key->isEnabled())
            return false;
        mouseEvent(event->type());
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!m_c.Key->isEnabled())
            return false;
        return keyEvent(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // Key-up events no longer come here; a key held on the keyboard comes up now rather
        // than keying dashes until the next press.
        carryOut(m_keys.clear());
        return false;
    default:
        return false;
    }
}

void KeyEmulator::mouseEvent(QEvent::Type type)
{
    // A key-up still waiting came first.
    if (m_keys.waiting())
        carryOut(m_keys.settle());
    if (type == QEvent::MouseButtonRelease)
        ReleaseKey();
    else
        PressKey();
}

bool KeyEmulator::keyEvent(QKeyEvent* event)
{
    const quint32 id = keyIdentity(event);
    const bool up = event->type() == QEvent::KeyRelease;
    // A key-up of a held key counts even with Ctrl down by now; any other command key is the
    // window's.
    if (!(up && m_keys.holds(id)) && isCommandKey(event))
        return false;
    const quint64 stamp = event->timestamp();
    carryOut(up ? m_keys.keyUp(id, stamp, event->isAutoRepeat()) : m_keys.keyDown(id, stamp, event->isAutoRepeat()));
    // Key-ups whose key-down went elsewhere (a shortcut took it, or it came before the focus)
    // are not the key's business either.
    return true;
}

void KeyEmulator::carryOut(const HeldKeys::Actions& actions)
{
    // Due ticks run after the event, never ahead of it: one that fell due while the event was
    // on its way would otherwise count as if it came first. Ticks held back while a key-up
    // waited fell between it and what follows.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (i > 0)
            catchUp();
        if (actions[i] == HeldKeys::Action::Release)
            ReleaseKey();
        else
            PressKey();
    }
    catchUp();
    if (m_keys.waiting())
        m_repeatWait->start();
    else
        m_repeatWait->stop();
}

bool KeyEmulator::rateKey(QEvent* event)
{
    // The up and down arrows of the box step the rate as the scroll bar's arrows do, which the
    // keyboard cannot reach.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    if (key->key() == Qt::Key_Up)
        m_c.sbWPM->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (key->key() == Qt::Key_Down)
        m_c.sbWPM->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else
        return false;
    return true;
}

bool KeyEmulator::scrollBarMouse(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_mouseOnScrollBar = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            m_mouseOnScrollBar = false;
    }
    return false;
}

void KeyEmulator::scrollBarAction(int action)
{
    // With the rate growing upwards the scroll bar still steps its arrows and trough as if
    // it grew downwards: the up arrow would lower the rate. Steps made with the mouse are
    // turned round; keys and wheel already follow the drawn direction.
    QScrollBar* sb = m_c.sbWPM;
    if (!m_mouseOnScrollBar || !sb->invertedAppearance())
        return;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        sb->setSliderPosition(sb->value() - sb->singleStep());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        sb->setSliderPosition(sb->value() + sb->singleStep());
        break;
    case QAbstractSlider::SliderPageStepAdd:
        sb->setSliderPosition(sb->value() - sb->pageStep());
        break;
    case QAbstractSlider::SliderPageStepSub:
        sb->setSliderPosition(sb->value() + sb->pageStep());
        break;
    default:
        break;
    }
}
