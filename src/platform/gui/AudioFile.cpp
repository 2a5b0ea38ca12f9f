/*
 * Writes sounded Morse to audio files and reads audio files back, through libsndfile. Every file
 * is mono at SampleRate, with 16-bit samples for WAV and FLAC and Vorbis for Ogg. available asks
 * the library which of the three it accepts. write renders the segments block by block straight
 * into a QSaveFile's descriptor, and only a complete, closed file is committed in place of the old
 * one.
 */
#include "AudioFile.h"

#include <QFile>
#include <QSaveFile>
#include <sndfile.h>
#include <vector>

namespace AudioFile
{

namespace
{

// The libsndfile format word for each Format, shared by the capability check and the writer so
// that both test the same settings.
int majorFormat(Format format)
{
    switch (format) {
    case Format::Wav:
        // RF64 that writes itself as plain WAV unless it outgrows WAV's 4 GB.
        return SF_FORMAT_RF64 | SF_FORMAT_PCM_16;
    case Format::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case Format::Ogg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return 0;
}

bool canWrite(Format format)
{
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = majorFormat(format);
    // The library accepts or rejects the whole combination, so FLAC and Ogg are listed only where
    // it supports them.
    return sf_format_check(&info) != 0;
}

} // namespace

QList<Format> available()
{
    QList<Format> out;
    for (Format f : {Format::Wav, Format::Flac, Format::Ogg}) {
        if (canWrite(f))
            out.append(f);
    }
    return out;
}

QString suffix(Format format)
{
    switch (format) {
    case Format::Wav:
        return QStringLiteral("wav");
    case Format::Flac:
        return QStringLiteral("flac");
    case Format::Ogg:
        return QStringLiteral("ogg");
    }
    return {};
}

Result write(const QString& path, Format format, const QList<MorseSound::Segment>& segments,
             const MorseSound::Tone& tone, const std::atomic<bool>& cancel, const std::function<void(double)>& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Outcome::Failed, file.errorString()};
    SF_INFO info{};
    info.samplerate = SampleRate;
    info.channels = 1;
    info.format = majorFormat(format);
    // libsndfile writes through the temporary file's descriptor and leaves it open.
    SNDFILE* sf = sf_open_fd(file.handle(), SFM_WRITE, &info, SF_FALSE);
    // The open failed before any handle existed, so the message comes from the library's global
    // error.
    if (!sf)
        return {Outcome::Failed, QString::fromUtf8(sf_strerror(nullptr))};
    if (format == Format::Wav)
        sf_command(sf, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);

    MorseSound::Tone t = tone;
    // The render must run at the file's rate, whatever rate the caller's tone had.
    t.sampleRate = SampleRate;
    const qint64 total = MorseSound::totalSamples(segments);
    constexpr qsizetype kBlock = 1 << 16;
    std::vector<qint16> block(kBlock);
    Result result{Outcome::Written, {}};
    // Example: 150000 samples make blocks of 65536, 65536 and 18928, with progress 0.44, 0.87 and
    // 1.0. Zero samples write no block and make no progress call.
    for (qint64 at = 0; at < total; at += kBlock) {
        // Cancel is seen only between blocks, so a block already being written is finished first.
        if (cancel.load(std::memory_order_relaxed)) {
            result = {Outcome::Cancelled, {}};
            break;
        }
        const qsizetype n = qsizetype(std::min<qint64>(kBlock, total - at));
        MorseSound::render(segments, t, at, n, block.data());
        if (sf_writef_short(sf, block.data(), n) != n) {
            result = {Outcome::Failed, QString::fromUtf8(sf_strerror(sf))};
            break;
        }
        if (progress)
            progress(double(at + n) / double(total));
    }
    // A close error replaces only a Written result, so the message of an earlier failure is kept.
    if (sf_close(sf) != 0 && result.outcome == Outcome::Written)
        result = {Outcome::Failed, QString::fromUtf8(sf_strerror(nullptr))};
    if (result.outcome != Outcome::Written) {
        // Cancelled and failed writes discard the temporary file.
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return {Outcome::Failed, file.errorString()};
    return result;
}

Info read(const QString& path, std::vector<qint16>* samples)
{
    SF_INFO info{};
    // The path goes through Qt's local 8-bit file name encoding, as the C interface expects.
    SNDFILE* sf = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!sf)
        return {};
    // Without a sample buffer, ok reports only that the file opened.
    Info out{info.frames, info.samplerate, info.channels, true};
    if (samples) {
        // Samples are interleaved, so the buffer holds frames times channels values.
        samples->resize(size_t(info.frames * info.channels));
        // A short read clears ok.
        out.ok = sf_readf_short(sf, samples->data(), info.frames) == info.frames;
    }
    sf_close(sf);
    return out;
}

} // namespace AudioFile
