#pragma once

#include <QByteArray>
#include <QString>

// How a text file's bytes become characters. A byte-order mark decides; otherwise strictly
// valid UTF-8 that holds a multi-byte sequence is UTF-8; anything else is Windows-1251, the
// single-byte code page the dictionaries and documents were written in.
enum class TextEncoding { Windows1251, Utf8, Utf8Bom, Utf16LE, Utf16BE };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Windows1251;
};

namespace TextCodec {
DecodedText decode(const QByteArray& bytes);
QByteArray encode(const QString& text, TextEncoding encoding);
// Every character has a place in Windows-1251.
bool fitsWindows1251(const QString& text);
// The encoding for a file written for the first time: Windows-1251 when nothing is lost,
// otherwise UTF-8.
TextEncoding encodingForNewFile(const QString& text);
// The encoding to keep when a file read in `original` is written again with `text`:
// the original one, unless Windows-1251 cannot hold the text.
TextEncoding encodingForRewrite(TextEncoding original, const QString& text);
QString decodeWindows1251(const QByteArray& bytes);
QByteArray encodeWindows1251(const QString& text); // characters that do not fit become '?'
} // namespace TextCodec
