// Text file bytes to characters. What a file decodes to is written back in its own encoding,
// or any Unicode one, without losing a character.
#include "FuzzSupport.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedText d = TextCodec::decode(bytes);
    for (TextEncoding e : {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        // A UTF-16 file may hold lone surrogates, which only UTF-16 can write back.
        if (e != d.encoding && !d.text.isValidUtf16())
            continue;
        const DecodedText back = TextCodec::decode(TextCodec::encode(d.text, e));
        Fuzz::require(back.text == d.text, "a Unicode encoding keeps every character");
        Fuzz::require(back.encoding == e, "the encoding is recognised again");
    }
    if (d.encoding == TextEncoding::Windows1251) {
        Fuzz::require(TextCodec::fitsWindows1251(d.text), "a Windows-1251 text fits Windows-1251");
        Fuzz::require(TextCodec::encode(d.text, TextEncoding::Windows1251) == bytes, "Windows-1251 bytes come back");
    }
    const TextEncoding fresh = TextCodec::encodingForNewFile(d.text);
    if (fresh == TextEncoding::Windows1251)
        Fuzz::require(TextCodec::decodeWindows1251(TextCodec::encode(d.text, fresh)) == d.text, "nothing lost");
    return 0;
}
