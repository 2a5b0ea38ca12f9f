/*
 * Drives the Morse key emulator inside the main window through a fixture that installs a language
 * text, a Morse dictionary and, optionally, a prosign dictionary. Keyer opens the window and runs
 * the rate handler once; switchOn then enables the key and stops its timer, so most tests advance
 * time by calling Tick themselves, one call per timer interval. Mouse buttons, keys, auto-repeat,
 * shortcuts and focus changes are sent to the key button; the result is read as dots, dashes and
 * spaces in the active pane, with the translation in the other pane. Rate tests cover the rate
 * box, its scroll bar, the stored setting and the timer interval; a few tests let the real timer
 * run.
 */
#include "common/MainWindowFixture.h"
#include "key/WpmRate.h"
#include "key/gui/KeyEmulator.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace
{

// These must equal the cmdkey, BadWPM and CantFindProsDic values in the language text below,
// because the tests compare captions and messages against them.
const QString kRest = u"KEY"_s;
const QString kBadRate = u"Bad rate"_s;
const QString kNoPros = u"No prosigns"_s;

QByteArray language()
{
    // INI-style text with CRLF line ends under the [frmMain] section; its values are what the
    // window shows as captions and messages.
    return "[frmMain]\r\nTitle=Tonvik\r\nUntitledFile=Untitled\r\ncmdkey=KEY\r\nBadWPM=Bad rate\r\n"
           "CantFindProsDic=No prosigns\r\n";
}

// Keyed Morse with one space between elements: ". -" is A, "- . . ." is B.
const QByteArray kMorse = "A\r\n. -\r\nB\r\n- . . .\r\n";
// A single prosign entry is enough for the prosign dictionary to load; whether it loads is all the
// tests depend on.
const QByteArray kPros = "<AR>\r\n. - . - .\r\n";

// A main window after its start-up: rate box run once, the lower pane active, nothing
// keyed yet.
struct Keyer {
    // f is declared first, so it exists before the constructor body uses it to install files and
    // open the window.
    MainWindowFixture f{language()};
    frmMain* w = nullptr;
    KeyEmulator* key = nullptr;

    explicit Keyer(bool withProsigns = true)
    {
        // pros.dic is written only when asked for; switchingOnWithoutProsignDictionary relies on
        // its absence.
        f.installDictionaries({{u"morse.dic"_s, kMorse}});
        if (withProsigns)
            f.app.write(u"pros.dic"_s, kPros);
        w = &f.open();
        key = w->keyEmulator();
        // Running the rate handler once sets DotTime and the timer interval from the rate box;
        // without it DotTime stays 0, as rejectedBeforeAnyRate shows.
        key->RateChanged();
        // Making the lower pane active sends keyed symbols to txtBottom, which keyed() reads.
        w->ActivatePane(w->txtBottom);
    }

    // The emulator on, its timer held still: the test ticks by hand.
    void switchOn()
    {
        // Clicking the checkbox runs its full handler: it starts the timer, moves focus and begins
        // the pause. The timer is stopped only afterwards, so from then on only ticks() moves
        // time.
        w->chkEnableKey->click();
        w->tmrUnderstand->stop();
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            key->Tick();
    }

    // Keyboard tests need a shown, active window so key events and focus behave as they would for
    // a user; the lower pane must still be the active box.
    void showActive()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtBottom->setFocus();
        QCOMPARE(w->ActiveBox, w->txtBottom);
    }

    QString keyed() const { return w->txtBottom->toPlainText(); }
    // A fallback of "(none)" can never match a rate, so a missing setting fails the comparison.
    QString storedRate() const { return f.settings->read(u"options"_s, u"WPM"_s, u"(none)"_s); }
};

// A key event as the window system gives it: with its timestamp (0 when unknown).
void sendKey(QWidget* to, QEvent::Type type, int key, bool autoRepeat = false, quint64 timestamp = 0)
{
    // Only the space key carries text, as the window system would send it. The timestamp lets
    // tests give a release and a press the same stamp, the way unmarked repeats arrive.
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? u" "_s : QString(), autoRepeat);
    e.setTimestamp(timestamp);
    QApplication::sendEvent(to, &e);
}

// The option mirrors the scroll bar's current state, so subControlRect returns the same rectangles
// the style uses for painting and hit-testing.
QStyleOptionSlider sliderOption(QScrollBar* sb)
{
    QStyleOptionSlider opt;
    opt.initFrom(sb);
    opt.subControls = QStyle::SC_All;
    opt.orientation = sb->orientation();
    opt.minimum = sb->minimum();
    opt.maximum = sb->maximum();
    opt.sliderPosition = sb->sliderPosition();
    opt.sliderValue = sb->value();
    opt.singleStep = sb->singleStep();
    opt.pageStep = sb->pageStep();
    // Copying the inverted appearance matters: scrollBarUpRaisesTheRate relies on the top end
    // being the high end, and the rectangles must reflect that.
    opt.upsideDown = sb->invertedAppearance();
    return opt;
}

QPoint centreOf(QScrollBar* sb, QStyle::SubControl part)
{
    const QStyleOptionSlider opt = sliderOption(sb);
    // Returns the centre of the requested part in the scroll bar's own coordinates, ready to use
    // as a click point.
    return sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, sb).center();
}

} // namespace

class TestKeyEmulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mouseKeying_data();
    void mouseKeying();
    void keyboardKeying_data();
    void keyboardKeying();
    void autoRepeatGivesNoDot_data();
    void autoRepeatGivesNoDot();
    void unmarkedRepeatsKeepTheKeyDown();
    void disabledKeyTakesNoInput_data();
    void disabledKeyTakesNoInput();
    void buttonNeverTogglesItself();
    void shortcutsStillWork();
    void keyHeldWhileFocusLeavesComesUp();
    void pauseTypesTenSpaces();
    void switchingOnAndOff();
    void switchingOnWithoutProsignDictionary();
    void keyedMorseIsTranslatedAtTheCaret();
    void clickingAPaneReturnsTheFocusToTheKey();
    void rates_data();
    void rates();
    void rejectedBeforeAnyRate();
    void typingIntoTheRateBox();
    void newRateRetimesRunningTimer();
    void scrollBarWritesTheBox();
    void scrollBarUpRaisesTheRate();
    void timerKeysOnItsOwn();
    void lateTimerCatchesUp();
};

void TestKeyEmulator::mouseKeying_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("captionHeld");
    for (auto [name, button] : {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton},
                                std::pair{"middle", Qt::MiddleButton}}) {
        // Each button is checked the same way: a release before any tick is a dot, and the caption
        // never leaves rest.
        QTest::addRow("%s, released before a tick", name) << int(button) << 0 << u"."_s << kRest;
        // Two ticks are still a dot, and the caption shows "." while the button is held.
        QTest::addRow("%s, two ticks", name) << int(button) << 2 << u"."_s << u"."_s;
        // From the third tick on, each tick adds a dash: three ticks give one dash, five give
        // three, while the caption shows a single "-".
        QTest::addRow("%s, three ticks", name) << int(button) << 3 << u"-"_s << u"-"_s;
        QTest::addRow("%s, five ticks", name) << int(button) << 5 << u"---"_s << u"-"_s;
    }
}

void TestKeyEmulator::mouseKeying()
{
    QFETCH(int, button);
    QFETCH(int, ticks);
    QFETCH(QString, typed);
    QFETCH(QString, captionHeld);
    Keyer k;
    k.switchOn();
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(k.w->Key, b);
    QVERIFY(k.w->Key->isChecked());
    k.ticks(ticks);
    QCOMPARE(k.w->Key->text(), captionHeld);
    QTest::mouseRelease(k.w->Key, b);
    QVERIFY(!k.w->Key->isChecked());
    QCOMPARE(k.keyed(), typed);
    QCOMPARE(k.w->Key->text(), kRest);
}

void TestKeyEmulator::keyboardKeying_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("typed");
    for (auto [name, key] :
         {std::pair{"space", Qt::Key_Space}, std::pair{"letter", Qt::Key_K}, std::pair{"shift", Qt::Key_Shift},
          std::pair{"tab", Qt::Key_Tab}, std::pair{"return", Qt::Key_Return}, std::pair{"escape", Qt::Key_Escape}}) {
        // One tick is a dot and four ticks are two dashes, the same counting as with the mouse.
        QTest::addRow("%s, short", name) << int(key) << 1 << u"."_s;
        QTest::addRow("%s, long", name) << int(key) << 4 << u"--"_s;
    }
}

void TestKeyEmulator::keyboardKeying()
{
    QFETCH(int, key);
    QFETCH(int, ticks);
    QFETCH(QString, typed);
    Keyer k;
    k.showActive();
    k.switchOn();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
    QTest::keyPress(k.w->Key, Qt::Key(key));
    QVERIFY(k.w->Key->isChecked());
    k.ticks(ticks);
    QTest::keyRelease(k.w->Key, Qt::Key(key));
    QVERIFY(!k.w->Key->isChecked());
    QCOMPARE(k.keyed(), typed);
    // Whatever key keyed, the focus stays on the key.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
}

void TestKeyEmulator::autoRepeatGivesNoDot_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<int>("ticksWhileRepeating");
    QTest::addColumn<QString>("typed");
    // Five ticks, with repeats starting at once, give the three dashes that five held ticks give
    // without repeats, with no stray dot.
    QTest::newRow("repeats from the first tick on") << 0 << 5 << u"---"_s;
    QTest::newRow("repeats after the dash began") << 3 << 2 << u"---"_s;
    QTest::newRow("short press with repeats") << 0 << 1 << u"."_s;
}

void TestKeyEmulator::autoRepeatGivesNoDot()
{
    QFETCH(int, ticksBefore);
    QFETCH(int, ticksWhileRepeating);
    QFETCH(QString, typed);
    Keyer k;
    k.switchOn();
    // A plain press with no repeat flag and no timestamp starts the element.
    sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space);
    k.ticks(ticksBefore);
    // A held key repeats as release and press pairs, several per dot.
    for (int i = 0; i < ticksWhileRepeating; ++i) {
        for (int r = 0; r < 3; ++r) {
            sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space, true);
            // An auto-repeat release must not raise the key.
            QVERIFY(k.w->Key->isChecked());
            sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space, true);
        }
        k.key->Tick();
    }
    sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(k.keyed(), typed);
    QVERIFY(!k.w->Key->isChecked());
}

void TestKeyEmulator::unmarkedRepeatsKeepTheKeyDown()
{
    Keyer k;
    k.switchOn();
    // X repeats a held key as a key-up and a key-down with one timestamp; the toolkit does
    // not always mark them.
    sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space, false, 1000);
    // Three ticks reach the first dash before the unmarked repeats begin.
    k.ticks(3);
    // Each release is paired with a press carrying the same stamp; the key must stay down through
    // the release as well as after the press.
    for (quint64 stamp : {1250, 1280, 1310}) {
        sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space, false, stamp);
        QVERIFY(k.w->Key->isChecked());
        sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space, false, stamp);
        QVERIFY(k.w->Key->isChecked());
    }
    // Two more ticks bring the total to five held ticks, so three dashes.
    k.ticks(2);
    QCOMPARE(k.keyed(), u"---"_s);
    // The real key-up: the key comes up when no key-down follows.
    sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space, false, 1400);
    // A lone release does not raise the key at once: it waits to see whether a press with the same
    // stamp follows.
    QVERIFY(k.w->Key->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!k.w->Key->isChecked(), 1000);
    QCOMPARE(k.keyed(), u"---"_s);

    // A short press still gives its dot, after the wait.
    sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space, false, 2000);
    k.ticks(1);
    sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space, false, 2100);
    QTRY_COMPARE_WITH_TIMEOUT(k.keyed(), u"---."_s, 1000);
    // A mouse press does not wait behind it.
    sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space, false, 3000);
    sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space, false, 3050);
    QTest::mousePress(k.w->Key, Qt::LeftButton);
    // The mouse press first completes the pending key release as a dot; the press itself then
    // holds the key down.
    QCOMPARE(k.keyed(), u"---.."_s);
    QVERIFY(k.w->Key->isChecked());
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    // Releasing the mouse before any tick gives one more dot.
    QCOMPARE(k.keyed(), u"---..."_s);
}

void TestKeyEmulator::disabledKeyTakesNoInput_data()
{
    QTest::addColumn<bool>("wasOn");
    QTest::newRow("never switched on") << false;
    QTest::newRow("switched on and off") << true;
}

void TestKeyEmulator::disabledKeyTakesNoInput()
{
    QFETCH(bool, wasOn);
    Keyer k;
    k.showActive();
    if (wasOn) {
        k.switchOn();
        // Switching straight off again, and clearing whatever switching on typed, leaves the same
        // state as never switching on.
        k.w->chkEnableKey->click();
        k.w->txtBottom->clear();
    }
    // Clearing the flag first means any input that reached the document would show up as a change.
    k.w->IsChanged = false;
    const QString caption = k.w->Key->text();
    QVERIFY(!k.w->Key->isEnabled());
    QTest::mouseClick(k.w->Key, Qt::LeftButton);
    // A double click on a disabled key must not check it or key anything either.
    QTest::mouseDClick(k.w->Key, Qt::RightButton);
    QTest::mousePress(k.w->Key, Qt::LeftButton);
    QVERIFY(!k.w->Key->isChecked());
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    sendKey(k.w->Key, QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(!k.w->Key->isChecked());
    sendKey(k.w->Key, QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(k.keyed(), QString());
    QCOMPARE(k.w->txtTop->toPlainText(), QString());
    QVERIFY(!k.w->IsChanged);
    QVERIFY(!k.w->Key->isChecked());
    QCOMPARE(k.w->Key->text(), caption);
}

void TestKeyEmulator::buttonNeverTogglesItself()
{
    Keyer k;
    k.showActive();
    k.switchOn();
    QTest::mouseClick(k.w->Key, Qt::LeftButton);
    // A full click leaves the key up; the button never stays checked by toggling.
    QVERIFY(!k.w->Key->isChecked());
    // A quick second click arrives as a press and a double click: one more dot.
    QTest::mouseDClick(k.w->Key, Qt::LeftButton);
    QVERIFY(k.w->Key->isChecked());
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    QVERIFY(!k.w->Key->isChecked());
    QTest::keyClick(k.w->Key, Qt::Key_Space);
    QVERIFY(!k.w->Key->isChecked());
    // Space and Select each key one dot, which together with the two clicks totals four.
    QTest::keyClick(k.w->Key, Qt::Key_Select);
    QVERIFY(!k.w->Key->isChecked());
    QCOMPARE(k.keyed(), u"...."_s);

    // Held down by the mouse, a space bar stroke neither releases nor toggles it.
    QTest::mousePress(k.w->Key, Qt::LeftButton);
    // While the mouse holds the key, a space press neither lets it up nor starts a second element.
    QTest::keyPress(k.w->Key, Qt::Key_Space);
    QVERIFY(k.w->Key->isChecked());
    k.ticks(3);
    // Releasing the mouse raises the key though space is still down, and the later space release
    // adds nothing: one dash from three ticks.
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    QVERIFY(!k.w->Key->isChecked());
    QTest::keyRelease(k.w->Key, Qt::Key_Space);
    QVERIFY(!k.w->Key->isChecked());
    QCOMPARE(k.keyed(), u"....-"_s);
}

void TestKeyEmulator::shortcutsStillWork()
{
    Keyer k;
    k.showActive();
    k.switchOn();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
    QVERIFY(k.w->mnuProsigns->isChecked());
    // Ctrl+U reaches the prosign menu action even with focus on the key, and the checkbox follows
    // the menu.
    QTest::keyClick(k.w->Key, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(!k.w->mnuProsigns->isChecked());
    QVERIFY(!k.w->chkPros->isChecked());
    // Neither the shortcut nor a combination that is no shortcut keys anything.
    QTest::keyClick(k.w->Key, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(k.w->Key, Qt::Key_Q, Qt::AltModifier);
    // Three ticks with the key up type three spaces of the start-up pause, proving the shortcut
    // presses keyed nothing.
    k.ticks(3);
    QCOMPARE(k.keyed(), u"   "_s);
    QVERIFY(!k.w->Key->isChecked());
    QTest::keyClick(k.w->Key, Qt::Key_U, Qt::ControlModifier);
    QVERIFY(k.w->mnuProsigns->isChecked());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));

    // A key held for keying comes up even if Ctrl went down meanwhile.
    QTest::keyPress(k.w->Key, Qt::Key_Space);
    QTest::keyPress(k.w->Key, Qt::Key_Control, Qt::ControlModifier);
    // The space release carries the Ctrl modifier yet still raises the key, giving one dot after
    // the three spaces.
    QTest::keyRelease(k.w->Key, Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!k.w->Key->isChecked());
    QTest::keyRelease(k.w->Key, Qt::Key_Control);
    QCOMPARE(k.keyed(), u"   ."_s);
}

void TestKeyEmulator::keyHeldWhileFocusLeavesComesUp()
{
    Keyer k;
    k.showActive();
    k.switchOn();
    QTest::keyPress(k.w->Key, Qt::Key_Space);
    k.ticks(3);
    // The key-up now goes elsewhere: the key comes up when the focus leaves.
    k.w->txtWPM->setFocus();
    // Losing focus raises the key at once, since the key-up will now go to another widget.
    QVERIFY(!k.w->Key->isChecked());
    k.ticks(2);
    // Three held ticks gave one dash; the two ticks after the key came up gave two spaces.
    QCOMPARE(k.keyed(), u"-  "_s);
    QTest::keyRelease(k.w->txtWPM, Qt::Key_Space);
    // The late release in the rate box adds nothing.
    QCOMPARE(k.keyed(), u"-  "_s);
    // A click on the key keys and takes the focus back.
    QTest::mouseClick(k.w->Key, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
    QCOMPARE(k.keyed(), u"-  ."_s);
}

void TestKeyEmulator::pauseTypesTenSpaces()
{
    Keyer k;
    k.switchOn();
    // Ten ticks type ten spaces; the eleventh ends the pause.
    k.ticks(11); // the pause after switching on runs out
    QTest::mouseClick(k.w->Key, Qt::LeftButton);
    // A click right after the pause types no space before its dot.
    QCOMPARE(k.keyed(), QString(10, u' ') + u'.');
    QStringList captions;
    for (int i = 0; i < 12; ++i) {
        k.key->Tick();
        captions.append(k.w->Key->text());
    }
    // For ten ticks the caption alternates between "~~~~" and a blank while a space is typed at
    // each tick, then it settles on "[...]" and typing stops.
    QCOMPARE(captions, (QStringList{u"~~~~"_s, u" "_s, u"~~~~"_s, u" "_s, u"~~~~"_s, u" "_s, u"~~~~"_s, u" "_s,
                                    u"~~~~"_s, u" "_s, u"[...]"_s, u"[...]"_s}));
    QCOMPARE(k.keyed(), QString(10, u' ') + u'.' + QString(10, u' '));
    // The next press starts over.
    QTest::mousePress(k.w->Key, Qt::LeftButton);
    k.ticks(3);
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    k.ticks(1);
    // After the press, the pause starts again: the tick following the dash types a space.
    QVERIFY(k.keyed().endsWith(u"          - "_s));
}

void TestKeyEmulator::switchingOnAndOff()
{
    Keyer k;
    k.showActive();
    k.w->txtWPM->setText(u"20"_s);
    QVERIFY(!k.w->Key->isEnabled());
    QVERIFY(!k.w->tmrUnderstand->isActive());

    QTest::mouseClick(k.w->chkEnableKey, Qt::LeftButton);
    QVERIFY(k.w->Key->isEnabled());
    QVERIFY(k.w->tmrUnderstand->isActive());
    // The interval is the dot time, 1200 divided by the rate, so 20 gives 60 ms.
    QCOMPARE(k.w->tmrUnderstand->interval(), 60);
    QCOMPARE(k.w->tmrUnderstand->timerType(), Qt::PreciseTimer);
    k.w->tmrUnderstand->stop();
    QCOMPARE(k.w->Key->text(), kRest);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
    // The active pane's base colour comes from ActiveColor read as BGR, while the other pane keeps
    // the application palette.
    QCOMPARE(k.w->txtBottom->palette().color(QPalette::Base), frmMain::colorFromBgr(k.w->ActiveColor));
    QCOMPARE(k.w->txtTop->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // Switching on with the key up types ten spaces over the next ten ticks.
    k.ticks(10);
    QCOMPARE(k.keyed(), QString(10, u' '));
    k.ticks(1);
    // An eleventh tick adds no space; the caption shows "[...]".
    QCOMPARE(k.keyed(), QString(10, u' '));
    QCOMPARE(k.w->Key->text(), u"[...]"_s);

    QTest::mouseClick(k.w->chkEnableKey, Qt::LeftButton);
    QVERIFY(!k.w->Key->isEnabled());
    QVERIFY(!k.w->tmrUnderstand->isActive());
    QCOMPARE(k.w->Key->text(), kRest);
    QCOMPARE(k.w->txtBottom->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(k.f.messages.shown.isEmpty());

    // Each switching restarts the pause.
    k.switchOn();
    k.ticks(12);
    // Ten more spaces after switching on again bring the total to twenty, and the two extra ticks
    // add nothing.
    QCOMPARE(k.keyed(), QString(20, u' '));
}

void TestKeyEmulator::switchingOnWithoutProsignDictionary()
{
    Keyer k(false);
    // The prosign box is checked before switching on, so the missing dictionary is discovered only
    // at switch-on.
    QVERIFY(k.w->chkPros->isChecked());
    QVERIFY(k.f.messages.shown.isEmpty());
    k.w->chkEnableKey->click();
    QCOMPARE(k.f.messages.texts(), QStringList{kNoPros});
    QCOMPARE(k.f.messages.shown.first().icon, MessageService::Icon::Warning);
    // This warning carries the application title, unlike the rate warning, whose title is empty.
    QCOMPARE(k.f.messages.shown.first().title, frmMain::AppTitle);
    QVERIFY(!k.w->chkPros->isChecked());
    QVERIFY(!k.w->chkPros->isEnabled());
    QVERIFY(!k.w->mnuProsigns->isChecked());
    // The emulator is on all the same.
    QVERIFY(k.w->Key->isEnabled());
    QVERIFY(k.w->tmrUnderstand->isActive());

    // Off again: the pass is off, so nothing more is said.
    k.w->chkEnableKey->click();
    // Still one message, the warning shown at switch-on.
    QCOMPARE(k.f.messages.shown.size(), 1);
    QVERIFY(!k.w->Key->isEnabled());
}

void TestKeyEmulator::keyedMorseIsTranslatedAtTheCaret()
{
    Keyer k;
    k.switchOn();
    auto dot = [&] { QTest::mouseClick(k.w->Key, Qt::LeftButton); };
    auto dash = [&] {
        QTest::mousePress(k.w->Key, Qt::LeftButton);
        k.ticks(3);
        QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    };
    // The pause is run out and the pane and change flag reset, so only the keyed letters remain.
    k.ticks(11);
    k.w->txtBottom->clear();
    k.w->IsChanged = false;
    // A: dot, one dot length apart, dash; a letter gap; B.
    dot();
    // One tick with the key up between elements types a single space, the gap between the dot and
    // the dash.
    k.ticks(1);
    dash();
    QCOMPARE(k.keyed(), u". -"_s);
    // Each element retranslates the lower pane into the upper one and marks the document changed.
    QCOMPARE(k.w->txtTop->toPlainText(), u"A"_s);
    QVERIFY(k.w->IsChanged);
    // Three ticks of gap type three spaces, which separate letters.
    k.ticks(3);
    dash();
    for (int i = 0; i < 3; ++i) {
        k.ticks(1);
        dot();
    }
    QCOMPARE(k.keyed(), u". -   - . . ."_s);
    QCOMPARE(k.w->txtTop->toPlainText(), u"A   B"_s);

    // What is keyed replaces the selection, as typing would.
    k.w->txtBottom->setPlainText(u". -XYZ"_s);
    QTextCursor c = k.w->txtBottom->textCursor();
    c.setPosition(3);
    // The selection covers "XYZ", positions 3 to 6.
    c.setPosition(6, QTextCursor::KeepAnchor);
    k.w->txtBottom->setTextCursor(c);
    dash();
    QCOMPARE(k.keyed(), u". --"_s);
    QCOMPARE(k.w->txtTop->toPlainText(), u"A-"_s);
    // The dash replaces the selection and the caret ends after it at 4, with no selection left.
    QCOMPARE(k.w->txtBottom->textCursor().position(), 4);
    QVERIFY(!k.w->txtBottom->textCursor().hasSelection());

    // Or goes in at the caret.
    k.w->txtBottom->setPlainText(u"XY"_s);
    c = k.w->txtBottom->textCursor();
    c.setPosition(1);
    k.w->txtBottom->setTextCursor(c);
    dot();
    QCOMPARE(k.keyed(), u"X.Y"_s);
    // Inserted at position 1, the dot leaves the caret at 2, between the dot and "Y".
    QCOMPARE(k.w->txtBottom->textCursor().position(), 2);
}

void TestKeyEmulator::clickingAPaneReturnsTheFocusToTheKey()
{
    Keyer k;
    k.showActive();
    // As BGR, 0x00112233 has 0x33 as its red part, so the active pane must show QColor(0x33, 0x22,
    // 0x11).
    k.w->ActiveColor = 0x00112233;
    k.switchOn();
    QTest::mouseClick(k.w->txtTop->viewport(), Qt::LeftButton);
    QCOMPARE(k.w->ActiveBox, k.w->txtTop);
    QCOMPARE(k.w->txtTop->palette().color(QPalette::Base), QColor(0x33, 0x22, 0x11));
    QCOMPARE(k.w->txtBottom->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    // QTRY waits because the focus returns to the key only after the pane's click has been
    // handled.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
    // Keying now lands in the upper pane.
    QTest::keyClick(k.w->Key, Qt::Key_Space);
    QCOMPARE(k.w->txtTop->toPlainText(), u"."_s);

    QTest::mouseClick(k.w->txtBottom->viewport(), Qt::LeftButton);
    QCOMPARE(k.w->ActiveBox, k.w->txtBottom);
    QCOMPARE(k.w->txtBottom->palette().color(QPalette::Base), QColor(0x33, 0x22, 0x11));
    QCOMPARE(k.w->txtTop->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(k.w->Key));
}

void TestKeyEmulator::rates_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("dotTime");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("rejected");

    // Dot time in milliseconds is 1200 divided by the rate: 1 gives 1200 and 20 gives 60.
    QTest::newRow("1") << u"10"_s << u"1"_s << u"1"_s << 1200 << u"1"_s << false;
    QTest::newRow("20") << u"10"_s << u"20"_s << u"20"_s << 60 << u"20"_s << false;
    // 1200 / 32 is 37.5, which rounds to 38; 1200 / 96 is 12.5, which rounds to 12, so halves go
    // to the even number.
    QTest::newRow("32") << u"10"_s << u"32"_s << u"32"_s << 38 << u"32"_s << false;
    QTest::newRow("96") << u"10"_s << u"96"_s << u"96"_s << 12 << u"96"_s << false;
    QTest::newRow("300") << u"10"_s << u"300"_s << u"300"_s << 4 << u"300"_s << false;
    // Out-of-range, negative, non-numeric and too-large text is refused: the box returns to "10",
    // the dot time stays 120 and a warning is shown.
    QTest::newRow("0") << u"10"_s << u"0"_s << u"10"_s << 120 << u"10"_s << true;
    QTest::newRow("301") << u"10"_s << u"301"_s << u"10"_s << 120 << u"10"_s << true;
    QTest::newRow("-5") << u"10"_s << u"-5"_s << u"10"_s << 120 << u"10"_s << true;
    QTest::newRow("text") << u"10"_s << u"fast"_s << u"10"_s << 120 << u"10"_s << true;
    QTest::newRow("past 16 bits") << u"10"_s << u"40000"_s << u"10"_s << 120 << u"10"_s << true;
    // The scroll bar moves to 2 and writes "2" back before the outer run reads the box.
    QTest::newRow("2.5 at 10") << u"10"_s << u"2.5"_s << u"2"_s << 600 << u"2"_s << false;
    // With the scroll bar already at 2, nothing writes back, so the box keeps "2.5" while the rate
    // used and stored is 2.
    QTest::newRow("2.5 at 2: the box keeps it") << u"2"_s << u"2.5"_s << u"2.5"_s << 600 << u"2"_s << false;
    QTest::newRow("3.5 to even 4") << u"10"_s << u"3.5"_s << u"4"_s << 300 << u"4"_s << false;
    // An empty box means rate 1, with no warning.
    QTest::newRow("empty") << u"10"_s << QString() << u"1"_s << 1200 << u"1"_s << false;
    // The last accepted rate comes back whole, even where 1200 / dot time is another rate.
    QTest::newRow("250 restored") << u"250"_s << u"x"_s << u"250"_s << 5 << u"250"_s << true;
    QTest::newRow("32 restored") << u"32"_s << u"x"_s << u"32"_s << 38 << u"32"_s << true;
}

void TestKeyEmulator::rates()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, box);
    QFETCH(int, dotTime);
    QFETCH(QString, stored);
    QFETCH(bool, rejected);
    Keyer k;
    // The earlier rate is set first so a rejected text has something to fall back to.
    k.w->txtWPM->setText(before);
    QVERIFY(k.f.messages.shown.isEmpty());
    k.w->txtWPM->setText(text);
    QCOMPARE(k.w->txtWPM->text(), box);
    QCOMPARE(int(k.w->DotTime), dotTime);
    QCOMPARE(k.w->tmrUnderstand->interval(), dotTime);
    QCOMPARE(k.storedRate(), stored);
    // The scroll bar shows the box's value parsed with "." as the decimal sign, or 0 when it does
    // not parse.
    QCOMPARE(k.w->sbWPM->value(), WpmRate::parse(box, u"."_s).value_or(0));
    if (rejected) {
        QCOMPARE(k.f.messages.texts(), QStringList{kBadRate});
        QCOMPARE(k.f.messages.shown.first().icon, MessageService::Icon::Warning);
        // The rate warning has an empty title.
        QCOMPARE(k.f.messages.shown.first().title, QString());
    } else {
        QVERIFY(k.f.messages.shown.isEmpty());
    }
}

void TestKeyEmulator::rejectedBeforeAnyRate()
{
    MainWindowFixture f(language());
    frmMain& w = f.open();
    // No rate has been set yet, so DotTime is still 0 and no rate has been accepted.
    QCOMPARE(int(w.DotTime), 0);
    w.txtWPM->setText(u"abc"_s);
    QCOMPARE(f.messages.texts(), QStringList{kBadRate});
    // With nothing accepted before, a refused text falls back to 10, which is then used and
    // stored.
    QCOMPARE(w.txtWPM->text(), u"10"_s);
    QCOMPARE(int(w.DotTime), 120);
    QCOMPARE(f.settings->read(u"options"_s, u"WPM"_s, QString()), u"10"_s);
}

void TestKeyEmulator::typingIntoTheRateBox()
{
    Keyer k;
    k.showActive();
    k.w->txtWPM->setFocus();
    k.w->txtWPM->selectAll();
    QTest::keyClicks(k.w->txtWPM, u"25"_s);
    QCOMPARE(k.w->txtWPM->text(), u"25"_s);
    // 1200 / 25 gives a dot time of 48 ms.
    QCOMPARE(int(k.w->DotTime), 48);
    // Each keystroke is a change: "250" is taken, "2500" is refused and "250" comes back.
    QTest::keyClicks(k.w->txtWPM, u"00"_s);
    QCOMPARE(k.f.messages.texts(), QStringList{kBadRate});
    QCOMPARE(k.w->txtWPM->text(), u"250"_s);
    QCOMPARE(k.storedRate(), u"250"_s);
    // Clearing the box gives 1 without a word.
    k.f.messages.clear();
    k.w->txtWPM->selectAll();
    QTest::keyClick(k.w->txtWPM, Qt::Key_Delete);
    // An empty box is taken as 1 and written back as "1".
    QCOMPARE(k.w->txtWPM->text(), u"1"_s);
    QCOMPARE(int(k.w->DotTime), 1200);
    QVERIFY(k.f.messages.shown.isEmpty());
}

void TestKeyEmulator::newRateRetimesRunningTimer()
{
    Keyer k;
    k.w->chkEnableKey->click();
    QVERIFY(k.w->tmrUnderstand->isActive());
    k.w->txtWPM->setText(u"40"_s);
    QVERIFY(k.w->tmrUnderstand->isActive());
    // A new rate changes the interval of the running timer without stopping it: 1200 / 40 is 30.
    QCOMPARE(k.w->tmrUnderstand->interval(), 30);
    k.w->txtWPM->setText(u"nope"_s);
    QVERIFY(k.w->tmrUnderstand->isActive());
    // A refused rate keeps both the interval and the running timer.
    QCOMPARE(k.w->tmrUnderstand->interval(), 30);
    // The rate controls work with the emulator off, too.
    k.w->chkEnableKey->click();
    k.w->sbWPM->setValue(60);
    // 1200 / 60 is 20; the interval changes but the stopped timer stays stopped.
    QCOMPARE(k.w->tmrUnderstand->interval(), 20);
    QVERIFY(!k.w->tmrUnderstand->isActive());
}

void TestKeyEmulator::scrollBarWritesTheBox()
{
    Keyer k;
    k.w->sbWPM->setValue(25);
    // Moving the scroll bar writes the box, which then sets the dot time and stores the rate as
    // typing would.
    QCOMPARE(k.w->txtWPM->text(), u"25"_s);
    QCOMPARE(int(k.w->DotTime), 48);
    QCOMPARE(k.storedRate(), u"25"_s);
    k.w->sbWPM->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(k.w->txtWPM->text(), u"300"_s);
    QCOMPARE(int(k.w->DotTime), 4);
    QVERIFY(k.f.messages.shown.isEmpty());
}

void TestKeyEmulator::scrollBarUpRaisesTheRate()
{
    Keyer k;
    k.showActive();
    QScrollBar* sb = k.w->sbWPM;
    QCOMPARE(sb->value(), 10);
    // Arrows at the scroll bar's own size.
    QTest::mouseClick(sb, Qt::LeftButton, {}, centreOf(sb, QStyle::SC_ScrollBarSubLine));
    // The upper arrow raises the rate, from 10 to 11, and the box follows.
    QCOMPARE(sb->value(), 11);
    QCOMPARE(k.w->txtWPM->text(), u"11"_s);
    QTest::mouseClick(sb, Qt::LeftButton, {}, centreOf(sb, QStyle::SC_ScrollBarAddLine));
    QTest::mouseClick(sb, Qt::LeftButton, {}, centreOf(sb, QStyle::SC_ScrollBarAddLine));
    // Two clicks on the lower arrow bring 11 down to 9.
    QCOMPARE(sb->value(), 9);
    // The top end of the trough is the high end, and a trough click moves by one.
    QCOMPARE(centreOf(sb, QStyle::SC_ScrollBarSubLine).y() < centreOf(sb, QStyle::SC_ScrollBarAddLine).y(), true);
    sb->resize(sb->width(), 200);
    // At 9 the slider sits in the lower half, because the low end of the range is at the bottom.
    QVERIFY(centreOf(sb, QStyle::SC_ScrollBarSlider).y() > 100);
    QTest::mouseClick(sb, Qt::LeftButton, {}, centreOf(sb, QStyle::SC_ScrollBarSubPage));
    // Clicking the trough above the slider raises the rate by one; clicking below lowers it by
    // one.
    QCOMPARE(sb->value(), 10);
    QTest::mouseClick(sb, Qt::LeftButton, {}, centreOf(sb, QStyle::SC_ScrollBarAddPage));
    QCOMPARE(sb->value(), 9);
    // Keys and the wheel follow the same direction.
    sb->setFocus();
    QTest::keyClick(sb, Qt::Key_Up);
    // Up raises and Down lowers, as with the arrows.
    QCOMPARE(sb->value(), 10);
    QTest::keyClick(sb, Qt::Key_Down);
    QCOMPARE(sb->value(), 9);
    // A positive vertical angle delta is a wheel turn away from the user, which must raise the
    // rate, from 9 to 10.
    QWheelEvent up(QPointF(5, 5), sb->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(sb, &up);
    QCOMPARE(sb->value(), 10);
    QCOMPARE(k.w->txtWPM->text(), u"10"_s);
}

void TestKeyEmulator::timerKeysOnItsOwn()
{
    Keyer k;
    k.w->txtWPM->setText(u"300"_s);
    k.w->chkEnableKey->click();
    // Eleven dots of 4 ms: ten spaces, then silence.
    QTRY_COMPARE_WITH_TIMEOUT(k.w->Key->text(), u"[...]"_s, 5000);
    QCOMPARE(k.keyed(), QString(10, u' '));
}

void TestKeyEmulator::lateTimerCatchesUp()
{
    Keyer k;
    k.w->txtWPM->setText(u"300"_s);
    k.w->chkEnableKey->click();
    QTRY_COMPARE_WITH_TIMEOUT(k.w->Key->text(), u"[...]"_s, 5000);
    k.w->txtBottom->clear();
    QTest::mousePress(k.w->Key, Qt::LeftButton);
    // The window is busy for 25 dots; the ticks it missed still count.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    // One late timer event types all the dashes due: 25 ticks, the first two still a dot.
    QVERIFY2(k.keyed().size() >= 23, qPrintable(k.keyed()));
    QTest::mouseRelease(k.w->Key, Qt::LeftButton);
    QVERIFY(!k.keyed().contains(u'.'));
    // The late ticks leave only dashes, with no dot from the release.
    QCOMPARE(k.keyed(), QString(k.keyed().size(), u'-'));
}

QTEST_MAIN(TestKeyEmulator)
#include "tst_keyemulator.moc"
