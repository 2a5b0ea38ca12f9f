/*
 * Converts between file bytes and QString under the program's encoding rules. decode tries a
 * byte-order mark first, then a strict UTF-8 check, and otherwise reads the bytes as Windows-1251
 * through the kHigh table. It reports which rule applied, so that encode can write the same form
 * back. windows1251Byte is the reverse lookup shared by encodeWindows1251 and fitsWindows1251, and
 * the two encodingFor functions use that fit test to choose between Windows-1251 and UTF-8.
 */
#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

// Unicode code points of the bytes 0x80..0xFF in Windows-1251 (0x98 is unassigned and
// is mapped to U+0098 so that no byte is ever lost).
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Byte for a character, or -1 when Windows-1251 has none.
int windows1251Byte(char16_t c)
{
    // ASCII is the same in both, so anything below 0x80 is its own byte.
    if (c < 0x80)
        return c;
    // The 64 letters of this run sit in order, so arithmetic replaces the search: U+0410 gives
    // 0xC0 and U+044F gives 0xFF.
    if (c >= 0x0410 && c <= 0x044F)
        return c - 0x0410 + 0xC0;
    // Everything else is a linear search of the upper half, and the first matching slot gives the
    // byte.
    for (int i = 0; i < 128; ++i) {
        if (kHigh[static_cast<size_t>(i)] == c)
            return 0x80 + i;
    }
    // This -1 is what encodeWindows1251 turns into '?' and what fitsWindows1251 counts as a
    // misfit.
    return -1;
}

// Strictly valid UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF) that holds
// at least one multi-byte sequence.
bool looksLikeUtf8(const QByteArray& bytes)
{
    // Bytes are read as unsigned so that the lead-byte comparisons against 0x80 and above work.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    bool multiByte = false;
    // i advances by whole sequences, so each byte is checked once, either as a lead or as a
    // continuation.
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // 0xC0 and 0xC1 could only start overlong two-byte forms, so the else branch rejects them,
        // along with stray continuation bytes 0x80..0xBF and leads from 0xF5 up.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data fails the whole check.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char c = p[i + k];
            if ((c & 0xC0) != 0x80)
                return false;
            // Example: D0 90 starts with cp = 0x10, then (0x10 << 6) | 0x10 gives 0x410.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Three- and four-byte forms need this range check because their lead bytes alone cannot
        // rule out overlongs, surrogates or values past U+10FFFF.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multiByte = true;
        i += len;
    }
    // Pure ASCII, empty data included, returns false here and is left to Windows-1251, which reads
    // ASCII the same way.
    return multiByte;
}

} // namespace

namespace TextCodec {

QString decodeWindows1251(const QByteArray& bytes)
{
    // One UTF-16 unit per byte, so the output length equals the input's and no byte is dropped.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b < 0x80 ? char16_t(b) : kHigh[b - 0x80]);
    }
    return out;
}

QByteArray encodeWindows1251(const QString& text)
{
    // One byte per UTF-16 unit, so a character outside the BMP is two units, each looked up on its
    // own.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = windows1251Byte(text[i].unicode());
        d[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool fitsWindows1251(const QString& text)
{
    for (const QChar c : text) {
        if (windows1251Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

DecodedText decode(const QByteArray& bytes)
{
    // The mark is taken off here; Qt's decoders must not take off a second one, which is a
    // character of the text (a zero-width no-break space).
    auto decoded = [&bytes](QStringConverter::Encoding e, qsizetype mark) {
        QStringDecoder dec(e, QStringConverter::Flag::ConvertInitialBom);
        return QString(dec(QByteArrayView(bytes).sliced(mark)));
    };
    // The marks are tested in this order, and the three-byte UTF-8 mark cannot be mistaken for
    // either two-byte UTF-16 one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decoded(QStringConverter::Utf8, 3), TextEncoding::Utf8Bom};
    if (bytes.startsWith("\xFF\xFE"))
        return {decoded(QStringConverter::Utf16LE, 2), TextEncoding::Utf16LE};
    if (bytes.startsWith("\xFE\xFF"))
        return {decoded(QStringConverter::Utf16BE, 2), TextEncoding::Utf16BE};
    // Data that passed looksLikeUtf8 has no mark and no invalid sequence, so fromUtf8 has nothing
    // to replace.
    if (looksLikeUtf8(bytes))
        return {QString::fromUtf8(bytes), TextEncoding::Utf8};
    // Any other data, empty included, is taken as Windows-1251, and this branch cannot fail.
    return {decodeWindows1251(bytes), TextEncoding::Windows1251};
}

QByteArray encode(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1251:
        return encodeWindows1251(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        // The marks written here are the ones decode strips, so writing back with the reported
        // encoding restores the mark.
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(enc(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(enc(text));
    }
    }
    // Reached only for a value outside the enumeration.
    return text.toUtf8();
}

TextEncoding encodingForNewFile(const QString& text)
{
    // Pure ASCII fits, so such a file is written as Windows-1251, which is byte for byte the same
    // as UTF-8.
    return fitsWindows1251(text) ? TextEncoding::Windows1251 : TextEncoding::Utf8;
}

TextEncoding encodingForRewrite(TextEncoding original, const QString& text)
{
    // A UTF-8 or UTF-16 original is kept even when the text would now fit Windows-1251.
    if (original == TextEncoding::Windows1251 && !fitsWindows1251(text))
        return TextEncoding::Utf8;
    return original;
}

} // namespace TextCodec
