#pragma once

#include "sound/MorseTiming.h"
#include "sound/ToneRender.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>

// Audio files of sounded Morse, through libsndfile: WAV always, FLAC and Ogg Vorbis where the
// installed library writes them.
namespace AudioFile
{

enum class Format { Wav, Flac, Ogg };

// Mono, 16-bit: a Morse tone needs no more, and a long text still fits a WAV file.
constexpr int SampleRate = 22050;

// The formats the library can write, WAV first.
QList<Format> available();
QString suffix(Format format); // "wav"

enum class Outcome { Written, Cancelled, Failed };
struct Result {
    Outcome outcome = Outcome::Failed;
    QString error; // the library's or the system's words for a failure
};

// Sounds the stretches (made at SampleRate) into the file, a block at a time; `progress` gets
// the share done (0 to 1) after each block, from the calling thread. The file is written
// under another name and takes its own only when complete, so a failure or a cancel leaves
// an older file of that name as it was.
Result write(const QString& path, Format format, const QList<MorseSound::Segment>& segments,
             const MorseSound::Tone& tone, const std::atomic<bool>& cancel,
             const std::function<void(double)>& progress);

struct Info {
    qint64 frames = 0;
    int sampleRate = 0;
    int channels = 0;
    bool ok = false;
};
// What the library reads of an audio file.
Info read(const QString& path, std::vector<qint16>* samples = nullptr);

} // namespace AudioFile
