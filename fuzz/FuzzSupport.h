#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

// Helpers the harnesses share. Files live in one temporary folder per process, rewritten for
// every input: a fresh file per input would cost more than the reading it tests.
namespace Fuzz
{

inline QString tempPath(const QString& name)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir.filePath(name);
}

inline QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = tempPath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
    return path;
}

inline QByteArray bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// A text from the input: UTF-8 (broken sequences become U+FFFD) or raw UTF-16 units, which
// can hold lone surrogates.
inline QString text(FuzzedDataProvider& in, size_t maxLength)
{
    const bool utf16 = in.ConsumeBool();
    const std::string raw = in.ConsumeRandomLengthString(maxLength);
    if (!utf16)
        return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    QString s;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        s.append(QChar(
            static_cast<char16_t>(static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8))));
    return s;
}

inline QString utf8Text(FuzzedDataProvider& in, size_t maxLength)
{
    const std::string raw = in.ConsumeRandomLengthString(maxLength);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// A name as the program gives its sections and keys: letters, digits and underscores.
inline QString name(FuzzedDataProvider& in, size_t maxLength)
{
    QString s = utf8Text(in, maxLength);
    s.removeIf([](QChar c) { return !c.isLetterOrNumber() && c != u'_'; });
    return s.isEmpty() ? QStringLiteral("k") : s;
}

inline QString restAsText(FuzzedDataProvider& in)
{
    const std::string raw = in.ConsumeRemainingBytesAsString();
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// A broken property: libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what)
{
    fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void require(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

} // namespace Fuzz
