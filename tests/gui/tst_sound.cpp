/*
 * Tests sound: SoundOutput playing to a PulseAudio server, MorsePlayer playback that marks the
 * Morse pane, stopping, audio export through AudioFile, the sound controls of the settings window,
 * the key tone, and quiet running when there is no server. Tests that need a server begin with
 * REQUIRE_SERVER, which skips them unless a probe SoundOutput hands frames within three seconds.
 * SoundWindow builds the main window the player tests use. MonitorRecording reads the default
 * monitor on its own thread, so a test can check that the tone really reached the sink.
 */
#include "common/FakeMainWindow.h"
#include "common/MainWindowFixture.h"
#include "key/gui/KeyEmulator.h"
#include "platform/gui/AudioFile.h"
#include "platform/gui/SoundOutput.h"
#include "sound/SoundSettings.h"
#include "sound/gui/MorsePlayer.h"
#include "ui/frmSetts.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <pulse/simple.h>
#include <thread>

using namespace Qt::StringLiterals;

namespace
{

// A main window with the shipped English texts and the key emulator's Morse dictionary; the
// upper pane holds `text`, so the lower one holds its Morse.
struct SoundWindow {
    // Declared first, so the fixture is built before the constructor body uses it.
    MainWindowFixture f{shippedFile(u"en.ini"_s)};
    frmMain* w = nullptr;
    MorsePlayer* player = nullptr;

    // Opens the window after installing pros.dic and the chosen dictionary, then sets the speed
    // and the upper text. The player is taken from the opened window.
    explicit SoundWindow(const QString& text = u"PARIS"_s, int wpm = 20, const QString& dictionary = u"MorseInt.dic"_s)
    {
        f.installShipped({u"pros.dic"_s});
        f.installDictionaries({{dictionary, shippedFile(dictionary)}});
        w = &f.open();
        w->TranslateUI();
        w->sbWPM->setValue(wpm);
        w->txtTop->setPlainText(text);
        player = w->player();
    }
};

// Records what the server's null sink plays, from its monitor, for `ms` milliseconds on a
// thread of its own.
struct MonitorRecording {
    // Stays null unless pa_simple_new succeeds; the destructor frees it only then.
    pa_simple* stream = nullptr;
    std::vector<qint16> samples;
    std::thread thread;

    bool start(int ms)
    {
        // Mono, signed 16-bit little-endian, at the same rate as SoundOutput.
        const pa_sample_spec spec{PA_SAMPLE_S16LE, SoundOutput::SampleRate, 1};
        // "@DEFAULT_MONITOR@" records the monitor of the default sink, which is what the output
        // plays to.
        stream = pa_simple_new(nullptr, "Tonvik test", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "monitor", &spec, nullptr,
                               nullptr, nullptr);
        if (!stream)
            return false;
        // One sample per frame, sized to the duration. At 22050 Hz, for example, 1500 ms gives
        // 33075 samples. The size_t casts keep the product out of int range.
        samples.resize(size_t(SoundOutput::SampleRate) * size_t(ms) / 1000);
        // pa_simple_read blocks until the whole buffer is filled, so the thread records for the
        // full duration while the test plays. Its result is not checked.
        thread =
            std::thread([this] { pa_simple_read(stream, samples.data(), samples.size() * sizeof(qint16), nullptr); });
        return true;
    }
    // Joins first, so it waits until the recording ends, then returns the largest absolute sample.
    qint16 loudest()
    {
        thread.join();
        qint16 most = 0;
        for (qint16 s : samples)
            most = std::max<qint16>(most, qint16(std::abs(s)));
        return most;
    }
    // Joins a thread that loudest() never joined before freeing the stream that thread reads from.
    ~MonitorRecording()
    {
        if (thread.joinable())
            thread.join();
        if (stream)
            pa_simple_free(stream);
    }
};

// Polls every 5 ms, for at most 3 s, until the probe has handed frames. It answers true only if
// the probe is still available and has handed at least one frame.
bool serverAnswers()
{
    SoundOutput probe;
    probe.start();
    QElapsedTimer t;
    t.start();
    while (probe.available() && probe.figures().framesHanded == 0 && t.elapsed() < 3000)
        QThread::msleep(5);
    return probe.available() && probe.figures().framesHanded > 0;
}

// Skips the current test when no server answers.
#define REQUIRE_SERVER()                                                                                               \
    if (!serverAnswers())                                                                                              \
    QSKIP("no sound server answers here; scripts/start-sound-server.sh starts one with a null sink")

} // namespace

class TestSoundWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void realOutputReachesTheServer();
    void playFollowsTheSoundAndEnds();
    void stopEndsAtOnce();
    void playNeedsAMorseDictionary();
    void exportWritesWhatPlays_data();
    void exportWritesWhatPlays();
    void exportCancelLeavesNoFile();
    void exportFailureIsReported();
    void settingsControlsStoreTheSound();
    void keyToneFollowsTheKey();
    void silentWithoutAServer();
};

void TestSoundWindow::realOutputReachesTheServer()
{
    REQUIRE_SERVER();
    SoundOutput out;
    // At half volume, the monitor check below still expects peaks above 0.3 of full scale.
    MorseSound::Tone tone;
    tone.volume = 0.5;
    out.setTone(tone);
    out.start();
    // A null sink wakes up late once when a stream first connects; the stream runs after it.
    QTRY_VERIFY_WITH_TIMEOUT(out.figures().framesHanded > 4800, 5000);
    MonitorRecording monitor;
    // 1500 ms of recording covers the one-second message started below.
    QVERIFY(monitor.start(1500));
    // "PARIS " at 60 words per minute: one second.
    const QList<MorseSound::Segment> segments = MorseSound::schedule(
        MorseSound::readElements(u".--. .- .-. .. ... / "_s, MorseSound::Notation::Written), MorseSound::Timing{60, 0},
        SoundOutput::SampleRate);
    // The spy is made before play(), so the finished signal cannot be missed.
    QSignalSpy finished(&out, &SoundOutput::playFinished);
    const quint64 before = out.figures().framesHanded;
    out.play(segments, 0);
    QVERIFY(out.playing());
    QVERIFY(finished.wait(5000));
    QVERIFY(!out.playing());
    // The output must have handed at least as many frames as the schedule holds samples.
    QVERIFY(out.figures().framesHanded - before >= quint64(MorseSound::totalSamples(segments)));
    // The null sink played it: its monitor heard the tone.
    const qint16 loudest = monitor.loudest();
    QVERIFY2(loudest > 0.3 * 32767, qPrintable(QString::number(loudest)));
}

void TestSoundWindow::playFollowsTheSoundAndEnds()
{
    REQUIRE_SERVER();
    SoundWindow s(u"PARIS"_s, 60);
    QCOMPARE(s.w->morsePane(), s.w->txtBottom);
    QAction* play = s.w->findChild<QAction*>(u"mnuSoundPlay"_s);
    QVERIFY(play);
    QCOMPARE(play->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(play->text(), u"&Play Morse"_s);
    auto* button = s.w->findChild<QToolButton*>(u"cmdPlay"_s);
    QVERIFY(button && !button->icon().isNull());
    QCOMPARE(button->accessibleName(), u"Play Morse"_s);

    // Expects two changes: one when playing starts and one when it ends.
    QSignalSpy changed(s.player, &MorsePlayer::playingChanged);
    play->trigger();
    QVERIFY(s.player->playing());
    QCOMPARE(button->accessibleName(), u"Stop playing"_s);
    QVERIFY(s.w->findChild<QAction*>(u"mnuSoundStop"_s)->isEnabled());
    // The mark and the caret walk over the signs as they sound.
    QList<int> carets;
    QTRY_VERIFY_WITH_TIMEOUT(!s.w->txtBottom->extraSelections().isEmpty(), 5000);
    const QString marked = s.w->txtBottom->extraSelections().constFirst().cursor.selectedText();
    QVERIFY2(marked == u"."_s || marked == u"-"_s, qPrintable(marked));
    // Samples the caret every 20 ms while playing. Sorted means it never moved back, and the last
    // value past 20 means it walked well into the Morse.
    while (s.player->playing()) {
        carets << s.w->txtBottom->textCursor().position();
        QTest::qWait(20);
    }
    QCOMPARE(changed.size(), 2);
    QVERIFY(std::is_sorted(carets.begin(), carets.end()));
    QVERIFY(carets.constLast() > 20);
    QVERIFY(s.w->txtBottom->extraSelections().isEmpty());
    QCOMPARE(button->accessibleName(), u"Play Morse"_s);
}

void TestSoundWindow::stopEndsAtOnce()
{
    REQUIRE_SERVER();
    SoundWindow s(u"PARIS PARIS PARIS PARIS"_s, 5);
    // From the caret: the second word on.
    QTextCursor c = s.w->txtBottom->textCursor();
    // Takes the first run of seven spaces as the gap after the first word, and the position 7 past
    // its start as the second word's first sign.
    const int second = int(s.w->txtBottom->toPlainText().indexOf(u"       "_s)) + 7;
    c.setPosition(second);
    s.w->txtBottom->setTextCursor(c);
    s.player->play();
    QTRY_VERIFY_WITH_TIMEOUT(!s.w->txtBottom->extraSelections().isEmpty(), 5000);
    // Playing starts at the caret, so the first mark begins there. The slow 5 wpm keeps the player
    // on it while it is checked.
    QCOMPARE(s.w->txtBottom->extraSelections().constFirst().cursor.selectionStart(), second);
    QAction* stop = s.w->findChild<QAction*>(u"mnuSoundStop"_s);
    QCOMPARE(stop->shortcut(), QKeySequence(Qt::Key_Escape));
    // The checks that follow expect everything to have stopped as soon as trigger() returns, with
    // no waiting.
    stop->trigger();
    QVERIFY(!s.player->playing());
    QVERIFY(!s.player->output()->playing());
    QVERIFY(s.w->txtBottom->extraSelections().isEmpty());
    QVERIFY(!stop->isEnabled());
    // Editing while playing stops as well: the text no longer matches the sound.
    s.player->play();
    QVERIFY(s.player->playing());
    // Changing the upper pane while playing stops playback.
    s.w->txtTop->appendPlainText(u"E"_s);
    QVERIFY(!s.player->playing());
}

void TestSoundWindow::playNeedsAMorseDictionary()
{
    // With this dictionary the lower pane holds no Morse, so play() refuses and reports it once,
    // on the signal and in the status bar.
    SoundWindow s(u"PRIVET"_s, 20, u"RuEnT.dic"_s);
    QSignalSpy status(s.player, &MorsePlayer::statusMessage);
    s.player->play();
    QVERIFY(!s.player->playing());
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.constFirst().constFirst().toString(), u"There is no Morse to play: choose a Morse dictionary."_s);
    QCOMPARE(s.w->statusBar()->currentMessage(), u"There is no Morse to play: choose a Morse dictionary."_s);
}

void TestSoundWindow::exportWritesWhatPlays_data()
{
    // The filter is an index into AudioFile::available(). A row skips when that index is past the
    // formats this libsndfile can write.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::newRow("wav") << u"paris.wav"_s << 0;
    QTest::newRow("flac") << u"paris.flac"_s << 1;
    QTest::newRow("ogg") << u"paris.ogg"_s << 2;
}

void TestSoundWindow::exportWritesWhatPlays()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    if (filter >= AudioFile::available().size())
        QSKIP("this libsndfile does not write the format");
    SoundWindow s(u"PARIS"_s, 20);
    const QString path = s.f.config.path(name);
    // The scripted save dialog answers with this path and filter.
    s.f.dialogs.answers << path;
    s.f.dialogs.filterAnswers << filter;
    s.w->findChild<QAction*>(u"mnuFileExportAudio"_s)->trigger();
    QCOMPARE(s.f.dialogs.requests.size(), 1);
    QCOMPARE(s.f.dialogs.requests.constFirst().title, u"Export Audio"_s);
    QVERIFY(s.f.dialogs.requests.constFirst().filters.constFirst().startsWith(u"WAV audio (*.wav)"_s));
    // Export runs on a thread of its own, and exportThread() is null again once it is done.
    QTRY_VERIFY_WITH_TIMEOUT(s.player->exportThread() == nullptr, 10000);
    QCOMPARE(s.w->statusBar()->currentMessage(), u"The audio file has been written."_s);

    std::vector<qint16> samples;
    const AudioFile::Info info = AudioFile::read(path, &samples);
    QVERIFY(info.ok);
    QCOMPARE(info.sampleRate, 22050);
    QCOMPARE(info.channels, 1);
    // ". - - .   . -   . - .   . .   . . .    ": PARIS without its word gap but with the
    // letter gap the dictionary ends on: 46 dots of 60 ms.
    QCOMPARE(info.frames, qint64(46 * 60 * 22050 / 1000));
    QVERIFY(*std::max_element(samples.begin(), samples.end()) > 0.3 * 32767);
}

void TestSoundWindow::exportCancelLeavesNoFile()
{
    // 20000 repeats make the export last long enough to cancel it partway.
    SoundWindow s(u"PARIS "_s.repeated(20000), 20);
    const QString path = s.f.config.path(u"long.wav"_s);
    s.f.dialogs.answers << path;
    s.player->exportAudio();
    QThread* running = s.player->exportThread();
    QVERIFY(running);
    QVERIFY(!s.player->actExport->isEnabled());
    auto* progress = s.w->findChild<QProgressDialog*>(u"dlgExportProgress"_s);
    QVERIFY(progress);
    // Waits for progress first, so the cancel falls while the file is being written.
    QTRY_VERIFY(progress->value() > 0);
    // The dialog's own Cancel button.
    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    // After a cancel there is no partial file, and the export action is enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(s.player->exportThread() == nullptr, 5000);
    QCOMPARE(s.w->statusBar()->currentMessage(), u"The export was cancelled; no file was written."_s);
    QVERIFY(!QFile::exists(path));
    QVERIFY(s.player->actExport->isEnabled());
}

void TestSoundWindow::exportFailureIsReported()
{
    SoundWindow s;
    // The path's folder does not exist, so writing fails and the failure must come as one message.
    s.f.dialogs.answers << s.f.config.path(u"no such folder/paris.wav"_s);
    s.player->exportAudio();
    QTRY_VERIFY_WITH_TIMEOUT(s.player->exportThread() == nullptr, 5000);
    QCOMPARE(s.f.messages.shown.size(), 1);
    QVERIFY(s.f.messages.shown.constFirst().text.startsWith(u"The audio file could not be written:"_s));
}

void TestSoundWindow::settingsControlsStoreTheSound()
{
    MainWindowFixture f{shippedFile(u"en.ini"_s)};
    FakeMainWindow main(f.context());
    {
        // The block destroys this window before the second one is built from what it stored.
        frmSetts window(main, frmSetts::Mode::Normal);
        // Defaults while nothing is stored.
        QCOMPARE(window.findChild<QSpinBox*>(u"spnPitch"_s)->value(), 700);
        QCOMPARE(window.findChild<QSlider*>(u"sldVolume"_s)->value(), 50);
        auto* farnsworth = window.findChild<QSpinBox*>(u"spnFarnsworth"_s);
        QCOMPARE(farnsworth->value(), 0);
        // Zero is shown as "off".
        QCOMPARE(farnsworth->text(), u"off"_s);
        QVERIFY(window.findChild<QCheckBox*>(u"chkSidetone"_s)->isChecked());
        QCOMPARE(window.findChild<QSlider*>(u"sldVolume"_s)->accessibleName(), u"Volume"_s);
        QCOMPARE(window.findChild<QCheckBox*>(u"chkSidetone"_s)->accessibleName(), u"Key tone"_s);

        window.findChild<QSpinBox*>(u"spnPitch"_s)->setValue(880);
        window.findChild<QSlider*>(u"sldVolume"_s)->setValue(30);
        farnsworth->setValue(12);
        window.findChild<QCheckBox*>(u"chkSidetone"_s)->setChecked(false);
        window.txtLang->setText(u"en"_s);
        // Set to a language the window accepts, so Save goes through, as the OkPressed check
        // confirms.
        window.cmdOk->click();
        QVERIFY(window.OkPressed);
    }
    QCOMPARE(f.settings->read(u"Sound"_s, u"Pitch"_s, {}), u"880"_s);
    QCOMPARE(f.settings->read(u"Sound"_s, u"Volume"_s, {}), u"30"_s);
    QCOMPARE(f.settings->read(u"Sound"_s, u"FarnsworthWPM"_s, {}), u"12"_s);
    QCOMPARE(f.settings->read(u"Sound"_s, u"Sidetone"_s, {}), u"0"_s);
    // Read back at the next start, out-of-range values brought into range.
    f.settings->write(u"Sound"_s, u"Pitch"_s, u"99999"_s);
    frmSetts again(main, frmSetts::Mode::Normal);
    QCOMPARE(again.findChild<QSpinBox*>(u"spnPitch"_s)->value(), SoundSettings::MaxPitch);
    QCOMPARE(again.findChild<QSpinBox*>(u"spnFarnsworth"_s)->value(), 12);
    QVERIFY(!again.findChild<QCheckBox*>(u"chkSidetone"_s)->isChecked());
    // Reading the store directly must give the same values as the window.
    const SoundSettings read = SoundSettings::read(*f.settings);
    QCOMPARE(read.volumePercent, 30);
    QVERIFY(!read.sidetone);
}

void TestSoundWindow::keyToneFollowsTheKey()
{
    REQUIRE_SERVER();
    SoundWindow s;
    // With the key tone on, switching the key on starts the player's output.
    s.w->chkEnableKey->click();
    SoundOutput* out = s.player->output();
    QVERIFY(out && out->started());
    // A null sink wakes up late once when a stream first connects; the stream runs after it.
    QTRY_VERIFY_WITH_TIMEOUT(out->figures().framesHanded > 4800, 5000);
    s.w->keyEmulator()->PressKey();
    QTRY_COMPARE_WITH_TIMEOUT(out->figures().keyDowns, quint64(1), 2000);
    // Generous for a busy test machine; bench_sound measures it.
    QVERIFY(out->figures().lastKeyLatencyNs < 50'000'000);
    s.w->keyEmulator()->ReleaseKey();
    s.w->chkEnableKey->click();
    QVERIFY(!out->started());

    // With the key's tone switched off in the settings, keying opens no output.
    s.f.settings->write(u"Sound"_s, u"Sidetone"_s, u"0"_s);
    // quiet has its own fixture and store. Its Sidetone write comes after its window opened and
    // before its key is switched on.
    SoundWindow quiet;
    quiet.f.settings->write(u"Sound"_s, u"Sidetone"_s, u"0"_s);
    quiet.w->chkEnableKey->click();
    // Passes whether the output was never created or was created but not started.
    QVERIFY(!quiet.player->output() || !quiet.player->output()->started());
}

void TestSoundWindow::silentWithoutAServer()
{
    // No server where the client looks: the program goes on silently and says so once.
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/tonvik-test-socket");
    auto restore = qScopeGuard([&] {
        if (saved.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", saved);
    });
    SoundWindow s;
    QSignalSpy status(s.player, &MorsePlayer::statusMessage);
    s.w->ActivatePane(s.w->txtBottom);
    QElapsedTimer t;
    t.start();
    s.w->chkEnableKey->click();
    // Switching the key on must return within 200 ms, so nothing may wait on the missing server.
    QVERIFY(t.elapsed() < 200);
    // From here on, the test alone drives the emulator's ticks.
    s.w->tmrUnderstand->stop();
    // The message arrives after the click returns, so the test waits for it.
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(s.w->statusBar()->currentMessage(), u"No sound device or sound server was found: Tonvik runs silently."_s);
    // Keying works as before: a dot is typed.
    const QString before = s.w->txtBottom->toPlainText();
    s.w->keyEmulator()->PressKey();
    s.w->keyEmulator()->ReleaseKey();
    // Ticks after the release. The check asks only that the pane's text changed.
    for (int i = 0; i < 4; ++i)
        s.w->keyEmulator()->Tick();
    QVERIFY(s.w->txtBottom->toPlainText() != before);
    // Once: switching the key again or playing says nothing more.
    s.w->chkEnableKey->click();
    s.w->chkEnableKey->click();
    s.player->play();
    QTest::qWait(100);
    // Switching the key twice more and trying to play added no further message.
    QCOMPARE(status.size(), 1);
    QVERIFY(!s.player->playing());
}

QTEST_MAIN(TestSoundWindow)
#include "tst_sound.moc"
