#pragma once

#include "sound/MorseTiming.h"
#include "sound/SoundSettings.h"
#include "sound/ToneRender.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class MainWindowApi;
class QAction;
class QPlainTextEdit;
class QProgressDialog;
class QThread;
class QTimer;
class QToolButton;
class SoundOutput;

// The main window's sound: the key's tone while the key emulator is on, Play and Stop of the
// Morse in the pane that holds it, and File > Export audio. The Morse is read from the pane's
// text in the notation of the chosen dictionary. The sound output opens only when something
// is to be heard; without one the program stays silent and says so once.
class MorsePlayer : public QObject
{
    Q_OBJECT

public:
    // `rateWpm` gives the key emulator's rate at the time of playing.
    MorsePlayer(MainWindowApi& window, std::function<int()> rateWpm, QObject* parent = nullptr);
    ~MorsePlayer() override;

    // The commands, for the window's menus; their texts come with translateUI.
    QAction* actPlay = nullptr;   // mnuSoundPlay, F5
    QAction* actStop = nullptr;   // mnuSoundStop, Esc
    QAction* actExport = nullptr; // mnuFileExportAudio
    // The tool button for Play (Stop while playing), made on `parent`.
    QToolButton* makePlayButton(QWidget* parent);

    void translateUI();
    // Reads the sound settings again (after the settings window saved).
    void readSettings();
    const SoundSettings& settings() const { return m_settings; }

    // The key emulator went on or off, the key down or up.
    void keyEnabled(bool on);
    void keyMoved(bool down);

    void play();
    void stop();
    bool playing() const;
    void exportAudio();

    SoundOutput* output() const { return m_output.get(); }
    // The export running now, if any (tests wait for it).
    QThread* exportThread() const { return m_export; }

Q_SIGNALS:
    // A line for the window's status area.
    void statusMessage(const QString& text);
    void playingChanged(bool playing);

private:
    struct Morse {
        QPlainTextEdit* pane = nullptr;
        QList<MorseSound::Segment> segments;
        qint64 startSample = 0;
    };
    // The Morse to sound at `sampleRate`: from the caret or the selection of the pane that
    // holds Morse. Says in the status area why there is none.
    std::optional<Morse> prepare(int sampleRate, bool fromCaret);
    MorseSound::Timing timing() const;
    MorseSound::Tone tone(int sampleRate) const;
    bool startOutput();
    void releaseOutput();
    void outputUnavailable();
    void follow();
    void finishPlaying();
    void updateActions();
    QString text(const char* key) const;

    MainWindowApi& m_w;
    std::function<int()> m_rate;
    SoundSettings m_settings;
    std::unique_ptr<SoundOutput> m_output;
    bool m_keyOn = false;
    bool m_toldSilent = false;
    QPointer<QToolButton> m_playButton;
    QTimer* m_follow = nullptr;
    Morse m_playing;
    qsizetype m_shownSegment = -1;
    QThread* m_export = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_permille{0};
};
