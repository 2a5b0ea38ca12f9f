/*
 * Drives the main window's sound. Pane text becomes a schedule that a lazily made sound output
 * plays, while a 20 ms timer moves the caret and a highlight along. Key up and down go to the
 * output's sidetone, and export writes the schedule to an audio file on a worker thread. A set
 * m_playing.pane is the playing state; finishPlaying clears it and releaseOutput then stops the
 * stream unless the key tone still needs it. m_export allows one export at a time, and the cancel
 * flag and progress value are atomics shared with that thread.
 */
#include "MorsePlayer.h"

#include "app/MainWindowApi.h"
#include "platform/gui/AudioFile.h"
#include "platform/gui/FileDialogService.h"
#include "platform/gui/MessageService.h"
#include "platform/gui/SoundOutput.h"
#include "settings/SettingsStore.h"
#include "sound/MorseNotation.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace
{
const QString kMain = QStringLiteral("frmMain");
} // namespace

MorsePlayer::MorsePlayer(MainWindowApi& window, std::function<int()> rateWpm, QObject* parent)
    : QObject(parent), m_w(window), m_rate(std::move(rateWpm))
{
    setObjectName(QStringLiteral("morsePlayer"));
    // m_output is still null here, so readSettings only fills m_settings.
    readSettings();
    actPlay = new QAction(QStringLiteral("&Play Morse"), this);
    actPlay->setObjectName(QStringLiteral("mnuSoundPlay"));
    actPlay->setShortcut(QKeySequence(Qt::Key_F5));
    actStop = new QAction(QStringLiteral("&Stop"), this);
    actStop->setObjectName(QStringLiteral("mnuSoundStop"));
    actStop->setShortcut(QKeySequence(Qt::Key_Escape));
    actExport = new QAction(QStringLiteral("&Export audio..."), this);
    actExport->setObjectName(QStringLiteral("mnuFileExportAudio"));
    for (QAction* a : {actPlay, actStop, actExport})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(actPlay, &QAction::triggered, this, &MorsePlayer::play);
    connect(actStop, &QAction::triggered, this, &MorsePlayer::stop);
    connect(actExport, &QAction::triggered, this, &MorsePlayer::exportAudio);

    m_follow = new QTimer(this);
    m_follow->setInterval(20);
    connect(m_follow, &QTimer::timeout, this, &MorsePlayer::follow);
    // m_playButton is still null here, so only the actions' enabled states are set; makePlayButton
    // updates again.
    updateActions();
}

MorsePlayer::~MorsePlayer()
{
    // The running export reads m_cancel and posts calls back to this object, so the destructor
    // waits for the thread to end.
    if (m_export) {
        m_cancel = true;
        m_export->wait();
    }
}

QToolButton* MorsePlayer::makePlayButton(QWidget* parent)
{
    m_playButton = new QToolButton(parent);
    m_playButton->setObjectName(QStringLiteral("cmdPlay"));
    m_playButton->setFocusPolicy(Qt::TabFocus);
    connect(m_playButton, &QToolButton::clicked, this, [this] { playing() ? stop() : play(); });
    updateActions();
    return m_playButton;
}

QString MorsePlayer::text(const char* key) const
{
    try {
        // A lookup that throws gives an empty text; translateUI then keeps the built-in label.
        return m_w.GetUiStr(QString::fromLatin1(key), kMain);
    } catch (...) {
        return {};
    }
}

void MorsePlayer::translateUI()
{
    auto set = [this](QAction* a, const char* key) {
        const QString t = text(key);
        if (!t.isEmpty())
            a->setText(t);
    };
    set(actPlay, "mnuSoundPlay");
    set(actStop, "mnuSoundStop");
    set(actExport, "mnuFileExportAudio");
    updateActions();
}

void MorsePlayer::updateActions()
{
    const bool now = playing();
    actStop->setEnabled(now);
    actExport->setEnabled(m_export == nullptr);
    if (!m_playButton)
        return;
    // One button: Play, and Stop while playing.
    m_playButton->setIcon(QIcon(now ? QStringLiteral(":/icons/stop.svg") : QStringLiteral(":/icons/play.svg")));
    const char* tip = now ? "cmdStop" : "cmdPlay";
    const char* name = now ? "cmdStopName" : "cmdPlayName";
    const char* desc = now ? "cmdStopDesc" : "cmdPlayDesc";
    m_playButton->setToolTip(text(tip));
    m_playButton->setAccessibleName(text(name));
    m_playButton->setAccessibleDescription(text(desc));
}

void MorsePlayer::readSettings()
{
    m_settings = SoundSettings::read(*m_w.context().settings);
    if (m_output)
        m_output->setTone(tone(SoundOutput::SampleRate));
}

MorseSound::Timing MorsePlayer::timing() const
{
    // The rate is read on each call and floored at 1 wpm so unitMs never divides by zero. A
    // Farnsworth value of 0 keeps the standard spacing.
    return MorseSound::Timing{double(std::max(1, m_rate())), double(m_settings.farnsworthWpm)};
}

MorseSound::Tone MorsePlayer::tone(int sampleRate) const
{
    MorseSound::Tone t;
    t.sampleRate = sampleRate;
    t.pitchHz = m_settings.pitchHz;
    t.volume = m_settings.volumePercent / 100.0;
    return t;
}

bool MorsePlayer::startOutput()
{
    // The output is made on first need and kept, so its unavailable signal is connected only once.
    if (!m_output) {
        m_output = std::make_unique<SoundOutput>();
        connect(m_output.get(), &SoundOutput::unavailable, this, &MorsePlayer::outputUnavailable);
    }
    // m_toldSilent limits the status message to once per player, however often this fails.
    if (!m_output->available()) {
        outputUnavailable();
        return false;
    }
    m_output->setTone(tone(SoundOutput::SampleRate));
    m_output->start();
    return true;
}

void MorsePlayer::releaseOutput()
{
    // The stream stays open only while something may sound.
    if (m_output && !m_keyOn && !playing())
        m_output->stop();
}

void MorsePlayer::outputUnavailable()
{
    if (!m_toldSilent) {
        m_toldSilent = true;
        Q_EMIT statusMessage(text("NoSound"));
    }
    if (playing())
        stop();
}

void MorsePlayer::keyEnabled(bool on)
{
    readSettings();
    // Settings are read again here, so a changed sidetone setting takes effect at the next switch.
    m_keyOn = on && m_settings.sidetone;
    // The key is set up on every switch, so no tone held from before keeps sounding.
    if (m_output)
        m_output->setKeyDown(false);
    if (m_keyOn)
        startOutput();
    else
        releaseOutput();
}

void MorsePlayer::keyMoved(bool down)
{
    if (m_keyOn && m_output)
        m_output->setKeyDown(down);
}

std::optional<MorsePlayer::Morse> MorsePlayer::prepare(int sampleRate, bool fromCaret)
{
    QPlainTextEdit* pane = m_w.morsePane();
    const QString dictionary = m_w.dictionaryFile();
    const std::optional<MorseSound::Notation> notation =
        dictionary.isEmpty() ? std::nullopt : MorseSound::notationOfFile(dictionary);
    // No dictionary, an unreadable one, or one without Morse letters all give the same status
    // message.
    if (!pane || !notation) {
        Q_EMIT statusMessage(text("NoMorseDic"));
        return std::nullopt;
    }
    const QTextCursor cursor = pane->textCursor();
    QString all = pane->document()->toRawText();
    qsizetype from = 0, to = all.size();
    // A selection bounds both ends. Otherwise play starts at the caret, and export (fromCaret
    // false) takes the whole pane.
    if (cursor.hasSelection()) {
        from = cursor.selectionStart();
        to = cursor.selectionEnd();
    } else if (fromCaret) {
        from = cursor.position();
    }
    QList<MorseSound::Element> elements = MorseSound::readElements(QStringView(all).mid(from, to - from), *notation);
    if (elements.isEmpty() && !cursor.hasSelection() && from > 0) {
        // Nothing after the caret (where a translation leaves it): the whole pane.
        from = 0;
        elements = MorseSound::readElements(all, *notation);
    }
    // The elements' positions are relative to the slice, so they are moved into pane positions.
    // Example: with the caret at 10, an element at 0..1 becomes 10..11, which follow uses for the
    // caret and the mark.
    for (MorseSound::Element& e : elements) {
        e.from += from;
        e.to += from;
    }
    Morse m{pane, MorseSound::schedule(elements, timing(), sampleRate), 0};
    // Text with no dot or dash gives no element, because gaps before a first sign are dropped; so
    // empty Morse ends here.
    if (m.segments.isEmpty()) {
        Q_EMIT statusMessage(text("NoMorseText"));
        return std::nullopt;
    }
    return m;
}

bool MorsePlayer::playing() const
{
    return m_playing.pane != nullptr;
}

void MorsePlayer::play()
{
    // Play while playing restarts from the caret, which follow has moved to the sign that was
    // sounding.
    if (playing())
        stop();
    std::optional<Morse> morse = prepare(SoundOutput::SampleRate, true);
    if (!morse || !startOutput())
        return;
    m_playing = std::move(*morse);
    m_shownSegment = -1;
    m_output->play(m_playing.segments, 0);
    // A changed text no longer matches what sounds.
    connect(m_playing.pane, &QPlainTextEdit::textChanged, this, &MorsePlayer::stop, Qt::UniqueConnection);
    m_follow->start();
    updateActions();
    Q_EMIT playingChanged(true);
}

void MorsePlayer::stop()
{
    // The output is halted even when nothing is playing; finishPlaying returns early in that case.
    if (m_output)
        m_output->stopPlaying();
    finishPlaying();
}

void MorsePlayer::finishPlaying()
{
    if (!playing())
        return;
    m_follow->stop();
    QPlainTextEdit* pane = m_playing.pane;
    // The connection is removed so that a later edit does not call stop.
    disconnect(pane, &QPlainTextEdit::textChanged, this, &MorsePlayer::stop);
    pane->setExtraSelections({});
    m_playing = {};
    m_shownSegment = -1;
    releaseOutput();
    updateActions();
    Q_EMIT playingChanged(false);
}

void MorsePlayer::follow()
{
    // The natural end is also noticed here: once the output no longer plays, the run is finished.
    if (!m_output || !m_output->playing()) {
        finishPlaying();
        return;
    }
    const qsizetype index = MorseSound::segmentAt(m_playing.segments, m_output->playingSample());
    // Redrawing only when the segment index changes keeps the 20 ms ticks from resetting the caret
    // and the mark over and over.
    if (index < 0 || index == m_shownSegment)
        return;
    m_shownSegment = index;
    const MorseSound::Segment& s = m_playing.segments[index];
    QPlainTextEdit* pane = m_playing.pane;
    // The caret goes to what sounds, and the sign is marked.
    QTextCursor caret = pane->textCursor();
    caret.setPosition(int(s.from));
    pane->setTextCursor(caret);
    pane->ensureCursorVisible();
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(pane->document());
    mark.cursor.setPosition(int(s.from));
    mark.cursor.setPosition(int(s.to), QTextCursor::KeepAnchor);
    mark.format.setBackground(pane->palette().color(QPalette::Highlight));
    mark.format.setForeground(pane->palette().color(QPalette::HighlightedText));
    pane->setExtraSelections({mark});
}

void MorsePlayer::exportAudio()
{
    // A second export, or any export when no dialog service exists, is refused without a message.
    if (m_export || !m_w.context().dialogs)
        return;
    // Export ignores the caret: it takes the selection, or else the whole pane.
    std::optional<Morse> morse = prepare(AudioFile::SampleRate, false);
    if (!morse)
        return;
    QStringList filter;
    // The filter alternates a label and its pattern, and they are joined with '|' below.
    for (AudioFile::Format f : AudioFile::available()) {
        const char* key = f == AudioFile::Format::Wav    ? "ExportWav"
                          : f == AudioFile::Format::Flac ? "ExportFlac"
                                                         : "ExportOgg";
        filter << text(key) << QStringLiteral("*.") + AudioFile::suffix(f);
    }
    const QString path =
        m_w.context().dialogs->getSaveFileName(m_w.mainWidget(), text("ExportTitle"), filter.join(u'|'), QString());
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    AudioFile::Format format = AudioFile::Format::Wav;
    // A suffix that matches no available format falls back to WAV. Matching uses the lowered
    // suffix, so "out.FLAC" picks FLAC when that format is available.
    for (AudioFile::Format f : AudioFile::available()) {
        if (AudioFile::suffix(f) == suffix)
            format = f;
    }

    auto* progress = new QProgressDialog(text("ExportProgress"), text("ExportCancel"), 0, 1000, m_w.mainWidget());
    progress->setObjectName(QStringLiteral("dlgExportProgress"));
    progress->setWindowTitle(text("ExportTitle"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
    // With auto reset and auto close off, the dialog stays open until the finished handler deletes
    // it.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    progress->setValue(0);
    connect(progress, &QProgressDialog::canceled, this, [this] { m_cancel = true; });

    m_cancel = false;
    m_permille = 0;
    auto result = std::make_shared<AudioFile::Result>();
    // The segments and the result sit behind shared pointers, so both the thread's lambda and the
    // finished handler keep them alive.
    auto segments = std::make_shared<const QList<MorseSound::Segment>>(std::move(morse->segments));
    const MorseSound::Tone t = tone(AudioFile::SampleRate);
    // The QPointer lets the posted progress calls and the finished handler skip a dialog that is
    // already gone.
    QPointer<QProgressDialog> shown(progress);
    m_export = QThread::create([this, path, format, segments, t, result, shown] {
        *result = AudioFile::write(path, format, *segments, t, m_cancel, [this, shown](double done) {
            // Progress is posted to the GUI thread only when the per-mille value changes. Example:
            // done 0.4567 gives 456, and later calls that are still 456 post nothing.
            const int permille = int(done * 1000);
            if (m_permille.exchange(permille) != permille)
                QMetaObject::invokeMethod(this, [shown, permille] {
                    if (shown)
                        shown->setValue(permille);
                });
        });
    });
    m_export->setObjectName(QStringLiteral("audioExport"));
    // The handler runs in this object's thread after the worker ends. It clears m_export and the
    // dialog first, so a new export can start while the outcome is reported.
    connect(m_export, &QThread::finished, this, [this, result, shown] {
        m_export->deleteLater();
        m_export = nullptr;
        if (shown)
            shown->deleteLater();
        updateActions();
        switch (result->outcome) {
        case AudioFile::Outcome::Written:
            Q_EMIT statusMessage(text("ExportDone"));
            break;
        case AudioFile::Outcome::Cancelled:
            Q_EMIT statusMessage(text("ExportCancelled"));
            break;
        case AudioFile::Outcome::Failed:
            m_w.context().messages->show(m_w.mainWidget(), MessageService::Icon::Warning, MainWindowApi::AppTitle,
                                         text("ExportFailed") + QStringLiteral("\n") + result->error);
            break;
        }
    });
    // m_export is already set here, so the export action turns off before the thread starts.
    updateActions();
    m_export->start();
}
